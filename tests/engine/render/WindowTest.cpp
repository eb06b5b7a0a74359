/*
 * Hands SDL events built by hand to Window::handleEvent and checks what comes out in Input, in
 * Screen and in the window's own flags and callback. The 600-pixel-wide window leaves a 30-pixel
 * bar on either side of the game rectangle, so positions lose 30 in x and are flipped in y, from
 * SDL's top-left origin to a bottom-left one. Input and Screen are static, so the fixture puts
 * them back around each test. Input::beginFrame starts a new frame of input and has to precede the
 * events whose press or release is being checked. The frame pacer's test needs no window and runs
 * on real time.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

using namespace douse;

namespace {

// A 600x960 window (dummy video driver): the 540x960 game rectangle starts at x = 30.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        window = Window::open({"test", 600, 960, false});
        ASSERT_NE(window, nullptr);
        window->setBackgroundCallback([this](bool background) { backgroundCalls.push_back(background); });
    }
    // Window size and input state are static and would otherwise carry this window's 600x960
    // layout into later tests.
    void TearDown() override {
        window.reset();
        Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
        Screen::setWindowSize(0, 0);
        Input::reset();
    }

    // SDL_Event is a union in which motion and button events keep x and y in different places, so
    // the type decides which member is filled.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        window->handleEvent(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window->handleEvent(e);
    }
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        window->handleEvent(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window->handleEvent(e);
    }

    std::unique_ptr<Window> window;
    std::vector<bool> backgroundCalls;
};

}  // namespace

TEST_F(WindowTest, OpensPortraitAndTellsScreenItsSize) {
    EXPECT_EQ(window->width(), 600);
    EXPECT_EQ(Screen::outputWidth(), window->drawableWidth());
    // The height of 960 limits the 9:16 rectangle to 960 * 9 / 16 = 540 wide; the 60 pixels left
    // over are split into 30 on each side.
    EXPECT_EQ(Screen::gameRect(), (PixelRect{30, 0, 540, 960}));
    // With no size asked for, the window is 9:16 and no larger than 540x960.
    auto fitted = Window::open();
    ASSERT_NE(fitted, nullptr);
    EXPECT_LE(fitted->height(), 960);
    EXPECT_EQ(fitted->width(), fitted->height() * 9 / 16);
    // A renderer on the window gives the drawable size as its output.
    auto backend = SdlRenderBackend::forWindow(window->sdlWindow(), true);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->outputWidth(), window->drawableWidth());
    EXPECT_FALSE(backend->isOffscreen());
}

TEST_F(WindowTest, MouseBecomesThePointerInScreenPixels) {
    Input::beginFrame();
    mouse(SDL_MOUSEBUTTONDOWN, 30, 960);  // the game rectangle's bottom left corner
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vec2{0, 0}));
    mouse(SDL_MOUSEMOTION, 300, 480);
    EXPECT_EQ(Input::mousePosition(), (Vec2{270, 480}));
    Input::beginFrame();
    // No motion event precedes the release, so the button event itself must move the pointer: x =
    // 570 - 30 = 540, y = 960 - 0 = 960.
    mouse(SDL_MOUSEBUTTONUP, 570, 0);
    EXPECT_TRUE(Input::getMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), (Vec2{540, 960}));
    // Other buttons are not the pointer.
    Input::beginFrame();
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(Input::getMouseButtonDown());
}

TEST_F(WindowTest, FirstFingerIsThePointerAndOthersAreIgnored) {
    Input::beginFrame();
    // Half of 600 is 300, less the bar's 30 gives 270. From here finger 7 owns the pointer until
    // it lifts: finger 8 neither moves it, counts as a touch nor releases it.
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vec2{270, 480}));
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    EXPECT_EQ(Input::mousePosition(), (Vec2{270, 480}));
    EXPECT_EQ(Input::touchCount(), 1);
    finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    EXPECT_TRUE(Input::getMouseButton());
    Input::beginFrame();
    // The lift carries a new position too: 0.55 * 600 - 30 = 300. It is compared with a tolerance
    // because 0.55 is not exact in a float.
    finger(SDL_FINGERUP, 7, 0.55f, 0.5f);
    EXPECT_TRUE(Input::getMouseButtonUp());
    EXPECT_NEAR(Input::mousePosition().x, 300, 1e-3f);
}

TEST_F(WindowTest, BackKeysFocusAndQuit) {
    Input::beginFrame();
    key(SDLK_ESCAPE);
    EXPECT_TRUE(Input::backKeyDown());
    Input::beginFrame();
    key(SDLK_AC_BACK);
    EXPECT_TRUE(Input::backKeyDown());

    // The callback reports changes, not events: losing focus gives true, minimizing adds nothing,
    // and restoring does not count as a return while focus is missing. Focus coming back gives the
    // single false.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);  // still without focus
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(backgroundCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window->inBackground());

    EXPECT_FALSE(window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->handleEvent(quit);
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowTest, UncoveringResizingOrRestoringAsksOnceForARedraw) {
    // Taking the request also clears it, so a second call returns false until another event asks
    // again.
    EXPECT_TRUE(window->takeRedrawRequest()) << "a new window has nothing on it yet";
    EXPECT_FALSE(window->takeRedrawRequest());
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED,
                       SDL_WINDOWEVENT_RESTORED}) {
        SCOPED_TRACE(int(what));
        windowEvent(what);
        EXPECT_TRUE(window->takeRedrawRequest());
        EXPECT_FALSE(window->takeRedrawRequest());
    }
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEMOTION, 100, 100);
    EXPECT_FALSE(window->takeRedrawRequest()) << "focus and pointer leave the picture as it is";
}

TEST(FramePacer, SleepsToSixtyFramesPerSecondWithoutVsync) {
    FramePacer pacer(false);
    EXPECT_NEAR(pacer.waitForNextFrame(), 1.0 / 60, 1e-9);  // the first frame has no history
    double total = 0;
    // Only a lower bound is checked, since a busy machine may sleep longer; 0.09 leaves 10 ms of
    // slack below the nominal 0.1 s.
    for (int i = 0; i < 6; ++i) total += pacer.waitForNextFrame();
    // Six frames take about 0.1 s (sleeping has a millisecond's grain each way).
    EXPECT_GT(total, 0.09);
    // Vsync that does not wait falls back to sleeping rather than spinning.
    FramePacer fake(true);
    // Nothing is presented between these waits, so the promised vsync never holds them back. The
    // pacer has to notice that within 40 frames.
    for (int i = 0; i < 40; ++i) fake.waitForNextFrame();
    EXPECT_TRUE(fake.pacesBySleeping());
}
