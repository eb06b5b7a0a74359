/*
 * Checks the components that fill a text or picture element from a localization key and refill it
 * when the language changes. The fixture writes a small content tree with three languages, points
 * the resource root at it and resets the localization manager, which the components subscribe to
 * through its language event. The tests switch languages, destroy elements and leave elements out,
 * then look at the elements and the number of subscribers.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationImage.h"
#include "game/core/LocalizationManager.h"
#include "game/core/LocalizationText.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

// Writes a plain white picture of the given size, creating its directory if needed. The assertions
// need a function returning void, and a failing one leaves only this helper, not the caller.
void writePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// English and German texts and pictures; French has texts but no pictures.
class LocalizationComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content.path() / "Localization/Text");
        std::ofstream(content / "Localization/Text/English.txt") << "TITLE|Hello\n";
        std::ofstream(content / "Localization/Text/German.txt") << "TITLE|Hallo\n";
        std::ofstream(content / "Localization/Text/French.txt") << "TITLE|Bonjour\n";
        // The sizes differ so that a test can tell which picture is shown: 40 by 20 for English,
        // 60 by 30 for German.
        writePng(content / "Localization/Image/English/logo.png", 40, 20);
        writePng(content / "Localization/Image/German/logo.png", 60, 30);
        Resources::setRoot(content.path());
        AppInfo::setLanguage("English");
        // Comes after the root and language are set, so a manager left from an earlier test cannot
        // go on serving that test's texts.
        LocalizationManager::resetInstance();
    }
    void TearDown() override {
        LocalizationManager::resetInstance();
        AppInfo::reset();
        Resources::setRoot("content");
    }

    // As a scene file does: fields first, then the object wakes.
    template <class Localized, class Element>
    Element* element(const std::string& name, const std::string& key) {
        // Builds an inactive object, adds the element ahead of its localizing component and sets
        // the key, then activates it. Activated any earlier, the component could wake with an
        // empty key.
        GameObject* go = GameObject::create(name);
        go->setActive(false);
        go->addComponent<RectTransform>();
        auto* e = go->addComponent<Element>();
        go->addComponent<Localized>()->key = key;
        go->setActive(true);
        return e;
    }

    test::TempDir content{"localized-ui"};
    test::TempDir data{"localized-ui-prefs"};
    // Members are built in this order and destroyed in reverse, so the directories come before the
    // preferences and sprite cache that use them, and the backend before the cache.
    PreferenceStore prefs{data.path()};
    Runtime runtime;
    RecordingBackend backend;
    SpriteCache sprites{backend, content.path().string()};
};

TEST_F(LocalizationComponentsTest, ElementsShowTheirKeyAndFollowLanguageChanges) {
    Text* title = element<LocalizationText, Text>("title", "TITLE");
    Image* logo = element<LocalizationImage, Image>("logo", "logo");
    // Has no localizing component, so its text is a plain copy of the English string. It must
    // still read "Hello" after the switch to German.
    Text* counter = GameObject::create("counter")->addComponent<Text>();
    counter->text = LocalizationManager::Instance().getLocalizeString("TITLE");  // set by code
    EXPECT_EQ(title->text, "Hello");
    ASSERT_NE(logo->overrideSprite, nullptr);
    EXPECT_EQ(logo->overrideSprite->width, 40);
    const Vec2 englishSize = logo->rectTransform()->sizeDelta();
    // The element takes the shape of its picture: 40 by 20 makes it twice as wide as it is high.
    EXPECT_FLOAT_EQ(englishSize.x, 2 * englishSize.y);
    EXPECT_EQ(Text::language(), "English");  // the font follows the language

    LocalizationManager::Instance().setLanguage("German");
    EXPECT_EQ(title->text, "Hallo");
    EXPECT_EQ(counter->text, "Hello");
    ASSERT_NE(logo->overrideSprite, nullptr);
    EXPECT_EQ(logo->overrideSprite->width, 60);
    // The German picture is 60 wide against 40, so the element grows by 60 / 40 = 1.5.
    EXPECT_FLOAT_EQ(logo->rectTransform()->sizeDelta().x, 1.5f * englishSize.x);
    EXPECT_EQ(Text::language(), "German");

    // Capturing starts just before the switch to French, whose missing picture must clear the
    // override without a warning.
    test::LogCapture log;
    LocalizationManager::Instance().setLanguage("French");  // no French picture: no override
    EXPECT_EQ(title->text, "Bonjour");
    EXPECT_EQ(logo->overrideSprite, nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(LocalizationComponentsTest, DestroyedElementsAreNoLongerRefreshed) {
    Text* title = element<LocalizationText, Text>("title", "TITLE");
    element<LocalizationImage, Image>("logo", "logo");
    // One subscription for each of the two localizing components.
    EXPECT_EQ(LocalizationManager::Instance().onLanguageChanged.size(), 2u);
    GameObject::destroy(title->gameObject());
    GameObject::destroy(GameObject::find("logo"));
    // The subscriptions are counted again only after a frame has run, which gives the requested
    // destruction time to be carried out.
    runtime.frame(0.02);
    EXPECT_EQ(LocalizationManager::Instance().onLanguageChanged.size(), 0u);
    LocalizationManager::Instance().setLanguage("German");  // would reach freed elements otherwise
}

// The object has neither a text nor an image. Waking and changing the language must both get by
// without one, and the text component must not add it by itself.
TEST_F(LocalizationComponentsTest, AnObjectWithoutTheElementIsLeftAlone) {
    GameObject* go = GameObject::create("bare");
    go->setActive(false);
    go->addComponent<LocalizationText>()->key = "TITLE";
    go->addComponent<LocalizationImage>()->key = "logo";
    go->setActive(true);
    LocalizationManager::Instance().setLanguage("German");
    EXPECT_EQ(go->getComponent<Text>(), nullptr);
}

}  // namespace
