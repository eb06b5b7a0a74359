/*
 * Exercises reading, writing, replacing and removing files in temporary directories, with both the
 * results and the log checked. Failures come back as false or an empty optional.
 */
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "engine/platform/Files.h"

using namespace douse;
using douse::test::LogCapture;
using douse::test::TempDir;

namespace {

TEST(Files, WriteReadAndReplace) {
    TempDir dir("files");
    // The length is given because the text holds a zero byte, where the constructor would
    // otherwise stop. The \r\n and \xff show that nothing is translated.
    const std::string binary("a\0b\r\n\xff", 6);
    EXPECT_TRUE(Files::writeAllText(dir / "plain", binary));
    EXPECT_EQ(Files::readAllText(dir / "plain"), binary);
    EXPECT_TRUE(Files::writeAtomically(dir / "plain", "new"));
    EXPECT_EQ(Files::readAllText(dir / "plain"), "new");
    EXPECT_FALSE(Files::exists(dir / "plain.tmp"));
    EXPECT_TRUE(Files::writeAtomically(dir / "empty", ""));
    // An empty file gives an empty text, unlike a missing one, which gives no value.
    EXPECT_EQ(Files::readAllText(dir / "empty"), "");
    EXPECT_TRUE(Files::remove(dir / "plain"));
    EXPECT_FALSE(Files::exists(dir / "plain"));
    EXPECT_FALSE(Files::remove(dir / "plain"));
}

TEST(Files, FailuresLogAndReturn) {
    TempDir dir("files");
    LogCapture log;
    EXPECT_EQ(Files::readAllText(dir / "missing"), std::nullopt);
    EXPECT_FALSE(Files::writeAllText(dir / "no/such/dir/file", "x"));
    EXPECT_FALSE(Files::writeAtomically(dir / "no/such/dir/file", "x"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "missing"));
    // A missing file is only a warning, while each of the two failed writes is an error.
    EXPECT_EQ(log.count(LogLevel::Error), 2);

    // A failed atomic write leaves the old file untouched.
    Files::writeAllText(dir / "keep", "old");
    // A directory with a file in it takes the temporary name, so the new text cannot be put there.
    std::filesystem::create_directory(dir / "keep.tmp");
    Files::writeAllText(dir / "keep.tmp/blocker", "");
    EXPECT_FALSE(Files::writeAtomically(dir / "keep", "new"));
    EXPECT_EQ(Files::readAllText(dir / "keep"), "old");
}

TEST(Files, CreateDirectories) {
    TempDir dir("files");
    EXPECT_TRUE(Files::createDirectories(dir / "a/b/c"));
    EXPECT_TRUE(Files::createDirectories(dir / "a/b/c")) << "existing is fine";
    Files::writeAllText(dir / "file", "");
    LogCapture log;
    // "file" is a plain file, so nothing can be made below it.
    EXPECT_FALSE(Files::createDirectories(dir / "file/sub"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
