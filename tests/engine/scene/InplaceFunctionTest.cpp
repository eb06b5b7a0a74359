#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/InplaceFunction.h"
#include "engine/time/Timer.h"
#include "tests/engine/time/SchedulerFixture.h"

using namespace douse;

namespace {

class InplaceFunctionTest : public douse::testing::SchedulerTest {};

}  // namespace

TEST_F(InplaceFunctionTest, EmptyInIsEmptyOutAsWithStdFunction) {
    // A delayed call handed an empty std::function must still be refused, not run and throw.
    EXPECT_FALSE(InplaceFunction<void()>(std::function<void()>()));
    EXPECT_FALSE(InplaceFunction<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(Timer::delay(0, std::function<void()>()).valid());
    EXPECT_EQ(Timer::pendingCount(), 0);
    frames(2);
}

TEST_F(InplaceFunctionTest, CopiesAndMovesKeepTheirOwnCallables) {
    // Inside (a shared_ptr and a string) and on the heap (a large array): the same rules.
    auto counter = std::make_shared<int>(0);
    std::array<int, 64> big{};
    big[63] = 5;
    InplaceFunction<int()> small = [counter, text = std::string("a long string beyond sixteen chars")] {
        return ++*counter + static_cast<int>(text.size()) * 0;
    };
    InplaceFunction<int()> large = [big] { return big[63]; };
    InplaceFunction<int()> copy = small;
    EXPECT_EQ(small(), 1);
    EXPECT_EQ(copy(), 2);  // the same counter, shared by the copied capture
    EXPECT_EQ(counter.use_count(), 3);

    InplaceFunction<int()> moved = std::move(small);
    EXPECT_FALSE(small);  // NOLINT(bugprone-use-after-move): the moved-from one is empty
    EXPECT_EQ(moved(), 3);
    InplaceFunction<int()> largeCopy = large;
    large = nullptr;
    EXPECT_EQ(largeCopy(), 5);
    moved = largeCopy;
    EXPECT_EQ(moved(), 5);
    EXPECT_EQ(counter.use_count(), 2);  // the replaced callable let go of its capture
}
