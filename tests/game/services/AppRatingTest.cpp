/*
 * Checks how AppRating builds a store link and what its popup does with it. The first test calls
 * ratingUrlFor directly, with names that must fill the template and names that must give an empty
 * string and an error. The fixture then builds a real popup with two buttons, so that a click runs
 * through Button into AppRating, and AppInfo shows whether a link was opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/AppRating.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

TEST(AppRatingTest, TheStoreLinkIsTheTemplateFilledWithAPackageName) {
    EXPECT_EQ(AppRating::ratingUrlFor("games.douse.app"), "https://douse.example.com/store/apps/details?id=games.douse.app");
    EXPECT_EQ(AppRating::ratingUrlFor("A.b_2.c9"), "https://douse.example.com/store/apps/details?id=A.b_2.c9");
    // "A.b_2.c9" passes above while "games._app" and "9games.app" fail here: digits and
    // underscores may stand inside a part, but a part has to begin with a letter.
    for (const char* bad : {"", "games", "games.", ".games.app", "games..app", "9games.app", "games._app", "games.douse-app",
                            "games.douse.app&x=1", "games.douse.app;rm -rf ~", "games/douse", "gämes.app",
                            "games.douse.app\n", "games douse.app"}) {
        LogCapture log;
        EXPECT_EQ(AppRating::ratingUrlFor(bad), "") << bad;
        EXPECT_TRUE(log.has(LogLevel::Error, "is not a package name")) << bad;
    }
}

class AppRatingPopupTest : public ::testing::Test {
protected:
    AppRatingPopupTest() {
        popup = GameObject::create("rating");
        go = GameObject::create("go")->addComponent<Button>();
        close = GameObject::create("close")->addComponent<Button>();
        go->gameObject()->transform().setParent(&popup->transform());
        close->gameObject()->transform().setParent(&popup->transform());
        rating = popup->addComponent<AppRating>();
        // Both button references are set before awake() is called by hand, and the frame after it
        // fills in url, so each test starts with a finished popup.
        rating->buttonGo = go->refAs<Button>();
        rating->buttonClose = close->refAs<Button>();
        rating->awake();
        runtime.frame(1.0 / 60.0);  // start: the link is made
    }
    ~AppRatingPopupTest() override { AppInfo::reset(); }

    Runtime runtime;
    GameObject* popup = nullptr;
    Button* go = nullptr;
    Button* close = nullptr;
    AppRating* rating = nullptr;
};

TEST_F(AppRatingPopupTest, GoOpensThisGamesStorePageAndEitherButtonHidesThePopup) {
    EXPECT_EQ(rating->url, "https://douse.example.com/store/apps/details?id=" + AppInfo::identifier());
    // Compared with the count before the click, so the test does not depend on links opened
    // earlier.
    const int opened = AppInfo::openedURLCount();
    go->click();
    EXPECT_EQ(AppInfo::openedURLCount(), opened + 1);
    EXPECT_EQ(AppInfo::lastOpenedURL(), rating->url);
    EXPECT_FALSE(popup->activeSelf());

    // The first click hid the popup. Unless it is shown again, the check after close would pass
    // even if that button did nothing.
    popup->setActive(true);
    close->click();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(AppInfo::openedURLCount(), opened + 1);
}

TEST_F(AppRatingPopupTest, WithoutALinkGoOnlyWarnsAndHides) {
    // The fixture's frame has already made a link, so it is emptied here to reach the branch
    // without one.
    rating->url.clear();
    LogCapture log;
    const int opened = AppInfo::openedURLCount();
    go->click();
    EXPECT_TRUE(log.has(LogLevel::Warning, "Unable to open URL, invalid OS"));
    EXPECT_EQ(AppInfo::openedURLCount(), opened);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace douse::test
