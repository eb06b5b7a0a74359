/*
 * Proves that redrawing only the damaged rectangles of a frame leaves the same pixels as redrawing
 * all of it. A checking backend sits between the engine and an offscreen SDL target: it holds a
 * frame's damage, clear colour and draw list until the frame ends, renders that frame twice and
 * compares the bytes read back. The fixture runs the real engine on this backend with a fixed
 * starting clock and a temporary data directory. A test loads or plays a scene, then has the
 * collected mismatches turned into failures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Resources.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/app/GameRegistration.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintBean.h"
#include "game/hints/HintHelpter.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelRunner.h"
#include "game/ui/DialogDailyReward.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

// Between the game and an offscreen backend that keeps its pixels, as the window's software
// drawing does: each frame is drawn only inside its damage, read back, then drawn whole over
// the same pixels and read again. Every frame must come out the same both ways.
class DamageCheck : public RenderBackend {
public:
    // The target must keep its pixels between frames, because a partial pass relies on the
    // previous drawing outside the damage.
    explicit DamageCheck(SdlRenderBackend& target) : target_(target) { target_.setKeepsPixels(true); }

    TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) override {
        return target_.createTexture(rgba, width, height, std::move(name));
    }
    bool updateTexture(Texture& texture, const uint8_t* rgba) override { return target_.updateTexture(texture, rgba); }
    int outputWidth() const override { return target_.outputWidth(); }
    int outputHeight() const override { return target_.outputHeight(); }
    bool keepsPixels() const override { return true; }
    // Copied, since it is needed again in both the comparison and the failure text. An empty list
    // stands for the whole frame.
    void setDamage(const std::vector<PixelRect>& rects) override { damage_ = rects; }
    void beginFrame(Color clear) override { clear_ = clear; }
    // Only the address is kept, so the caller's list must stay alive and unchanged until
    // endFrame() has drawn it twice. This has to be called before endFrame(), as the pointer
    // starts out null.
    void draw(const std::vector<DrawItem>& items) override { items_ = &items; }
    // The partial pass comes first, while the target still holds the previous frame as drawn
    // whole. The whole pass then overwrites it, so a wrong pixel in one frame is reported there
    // and does not carry over into the next frame's comparison.
    void endFrame() override {
        ++frames_;
        // With no damage both passes draw everything and cannot disagree, so only the other frames
        // count as evidence.
        if (!damage_.empty()) ++partialFrames_;
        drawFrame(damage_, inParts_);
        drawFrame({}, whole_);
        int w = target_.outputWidth(), h = target_.outputHeight();
        // Stops at three descriptions to keep a broken run readable. The text lists the damage, so
        // it is built before the damage is cleared.
        if (inParts_ != whole_ && mismatches_.size() < 3) mismatches_.push_back(describe(w, h, inParts_));
        damage_.clear();
    }

    int frames() const { return frames_; }
    int partialFrames() const { return partialFrames_; }
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    // Replays the stored draw list under the given damage and reads the result into out, replacing
    // what was there.
    void drawFrame(const std::vector<PixelRect>& damage, std::vector<uint8_t>& out) {
        target_.setDamage(damage);
        target_.beginFrame(clear_);
        target_.draw(*items_);
        target_.endFrame();
        int w = 0, h = 0;
        target_.readFrame(out, w, h);
    }
    // Where the two differ, and what was drawn at the first such pixel.
    std::string describe(int w, int h, const std::vector<uint8_t>& other) const {
        int count = 0, first = -1;
        for (size_t i = 0; i < whole_.size(); ++i)
            if (other[i] != whole_[i]) {
                ++count;
                // The read-back has three bytes a pixel. Byte 3700 is in pixel 1233, which at a
                // width of 540 is x = 1233 % 540 = 153, y = 1233 / 540 = 2.
                if (first < 0) first = static_cast<int>(i / 3);
            }
        std::ostringstream s;
        const int x = first % w, y = first / w;
        s << "frame " << frames_ << ": " << count << " bytes differ, the first at (" << x << ", " << y << "); damage";
        for (const PixelRect& r : damage_) s << " [" << r.x << " " << r.y << " " << r.w << "x" << r.h << "]";
        s << "; drawn there:";
        // A one-pixel rectangle at the first difference. Items whose drawn bounds touch it are
        // listed in draw order, including those that a later item covers.
        const PixelRect view = Screen::viewFor(w, h), at{x, y, 1, 1};
        for (const DrawItem& item : *items_)
            if (intersects(drawnBounds(item, view), at))
                s << " " << item.source << (item.texture ? " (" + item.texture->name + ")" : "");
        return s.str();
    }

    SdlRenderBackend& target_;
    std::vector<PixelRect> damage_;
    Color clear_;
    const std::vector<DrawItem>* items_ = nullptr;
    std::vector<uint8_t> inParts_, whole_;
    int frames_ = 0, partialFrames_ = 0;
    std::vector<std::string> mismatches_;
};

// The real game at the window's size, drawn as in the window: unchanged frames skipped, the
// rest drawn where they changed.
// The surface in the offscreen format and in a window's (no alpha), whose blitters differ.
class DamageRedrawTest : public ::testing::TestWithParam<uint32_t> {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        registerGameComponents();
        AppInfo::setDataDirectory(data.path());
        LevelManager::reset();
        HintHelpter::openEdit = false;
        Input::reset();
        EpochClock::setNow(1700000000);
        Screen::setOutputSize(kWidth, kHeight);
        target = SdlRenderBackend::offscreen(kWidth, kHeight, GetParam());
        ASSERT_NE(target, nullptr);
        check = std::make_unique<DamageCheck>(*target);
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, check.get()});
        ASSERT_NE(RenderSystem::instance(), nullptr);
        RenderSystem::instance()->setSkipsUnchangedFrames(true);
        // Puts the daily reward at its last step with the latest claim dated today, so both tests
        // start from the same claim state.
        PrefManager::setDailyRewardClaimCount(DialogDailyReward::kStepCount);
        PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());
        Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        // The engine was given a raw pointer to the checker, and the checker refers to the target,
        // so they go in this order. The static state is reset afterwards for the tests that follow
        // in the same process.
        engine.reset();
        check.reset();
        target.reset();
        Input::reset();
        LevelManager::reset();
        Time::reset();
        EpochClock::useSystemClock();
        AppInfo::reset();
        Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(kFrame);
            // The epoch clock moves by the same step as the engine, so 240 frames take both
            // forward by 4 seconds.
            EpochClock::advance(kFrame);
        }
    }
    void expectSameBothWays() {
        // Without enough partial frames the comparison would pass while proving nothing. The total
        // counts frames that reached the backend, which can be fewer than were stepped because
        // unchanged ones are skipped.
        EXPECT_GT(check->partialFrames(), 10) << "of " << check->frames() << " frames drawn";
        for (const std::string& m : check->mismatches()) ADD_FAILURE() << m;
    }

    static constexpr int kWidth = 540, kHeight = 960;
    TempDir data{"damage-redraw"};
    std::unique_ptr<SdlRenderBackend> target;
    std::unique_ptr<DamageCheck> check;
    std::unique_ptr<Engine> engine;
};

TEST_P(DamageRedrawTest, HomeDrawnInPartsIsHomeDrawnWhole) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
    frames(240);
    expectSameBothWays();
}

TEST_P(DamageRedrawTest, ALevelPlayedToItsWinDrawnInPartsIsTheLevelDrawnWhole) {
    const std::string section = "Section_1", scene = "Section_1_9";
    int sectionIndex = 0, levelIndex = 0;
    ASSERT_TRUE(findInCatalogue(scene, sectionIndex, levelIndex));
    LevelManager::sectionIndex = sectionIndex;
    LevelManager::levelIndex = levelIndex;
    auto text = Resources::loadText(hintResourcePath(section, scene));
    ASSERT_TRUE(text);
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    ASSERT_TRUE(recording) << error;
    // The runner steps the engine itself from the recorded hints, so frames() is not used here.
    LevelRunner runner(*engine);
    EXPECT_TRUE(runner.run(scene, recording->hints).won);
    expectSameBothWays();
}

INSTANTIATE_TEST_SUITE_P(Formats, DamageRedrawTest, ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return info.param == SDL_PIXELFORMAT_RGB888 ? std::string("WindowFormat")
                                                                         : std::string("OffscreenFormat");
                         });

}  // namespace
}  // namespace douse::test
