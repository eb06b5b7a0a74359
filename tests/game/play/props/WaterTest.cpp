#include <gtest/gtest.h>

#include "game/play/Man.h"
#include "game/play/Water.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class WaterTest : public PropsTest {
protected:
    static int splashes() {
        int n = 0;
        GameObject::forEachLoadedRoot([&](GameObject& root) {
            n += root.name() == "Splash";
            return true;
        });
        return n;
    }
};

// Only the man completes; only his first body part in counts; after he exploded, nothing.
TEST_F(WaterTest, ManFallingInCompletesOnceAndNotAfterHeExploded) {
    for (bool exploded : {true, false}) {
        Water* water = spawn("Play/Props/Water", {0, -4})->getComponent<Water>();
        ball("stone", {0.5f, -2}, 0.2f);
        run(1.0f);
        EXPECT_FALSE(water->finish);  // a stone is not the man

        Man* man = spawn("Play/Man", {0, 0})->getComponent<Man>();
        if (exploded) water->onFail();
        int splashed = 0;
        for (int i = 0; i < 90; ++i) {  // the splash fades within 0.7 s: count as it goes
            frame();
            splashed = std::max(splashed, splashes());
        }
        EXPECT_EQ(water->finish, !exploded);
        EXPECT_EQ(played(Sound::jumpinwater), !exploded);
        EXPECT_EQ(splashed, exploded ? 0 : 1);  // several parts went in, one splash
        for (auto* obj : {water->gameObject(), man->gameObject()}) GameObject::destroy(obj);
        frame();
    }
}

}  // namespace
}  // namespace douse::test
