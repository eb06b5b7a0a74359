#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogFile.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

// Past its size the log moves to douse.log.1 (one old file, replaced each time) and a new one
// begins, also when it was already full at the start.
TEST(LogFileTest, RotatesAtItsSizeKeepingOneOldFile) {
    test::TempDir dir("logfile");
    const auto log = dir / "douse.log", old = dir / "douse.log.1";
    Files::writeAllText(log, std::string(300, 'x') + "\n");
    {
        LogFile file(log, 256);  // full already: rotated at once
        EXPECT_EQ(test::readFile(old).size(), 301u);
        for (int i = 0; i < 40; ++i) Log::warning("line " + std::to_string(i));
        Log::info("info lines stay out of the file");
    }
    const std::string newest = test::readFile(log), older = test::readFile(old);
    EXPECT_LE(newest.size(), 256u + 32u);
    EXPECT_NE(newest.find("[warning] line 39"), std::string::npos) << "the newest lines are in the log";
    EXPECT_EQ(older.find(std::string(300, 'x')), std::string::npos) << "only one old file is kept";
    EXPECT_EQ((newest + older).find("info lines"), std::string::npos);
    EXPECT_FALSE(Files::exists(dir / "douse.log.2"));
}

}  // namespace
