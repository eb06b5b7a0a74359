/*
 * Checks which texts a BackgroundFileWriter writes and what it reports back. RecordingWrite stands
 * in for the disk: it can hold a write until the test has queued more, or make it fail. The tests
 * read its records only after flush or after the writer is gone, when no write is running.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Files.h"
#include "tests/support/TestSupport.h"

using namespace douse;
using douse::test::TempDir;

namespace {

// A write that records the texts it is given and can be held at the first one.
struct RecordingWrite {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> written;
    // Set before the writer exists, then cleared under the mutex by release().
    bool holdFirst = false;
    bool firstStarted = false;
    bool fail = false;

    BackgroundFileWriter::WriteFunction function() {
        // The function keeps a pointer to this object, so the object has to be declared before the
        // writer and outlive it.
        return [this](const std::filesystem::path&, const std::string& text, std::string& problems) {
            std::unique_lock lock(mutex);
            firstStarted = true;
            changed.notify_all();
            // Waiting gives up the mutex, which lets waitForFirst() and release() in. Once
            // released, later writes pass straight through.
            changed.wait(lock, [&] { return !holdFirst; });
            // Recorded even when the write is then reported as failed.
            written.push_back(text);
            if (fail) problems = "cannot write the file: no space left";
            return !fail;
        };
    }
    void waitForFirst() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return firstStarted; });
    }
    void release() {
        std::lock_guard lock(mutex);
        holdFirst = false;
        changed.notify_all();
    }
};

TEST(BackgroundFileWriter, ANewerTextSupersedesOneNotYetWritten) {
    RecordingWrite write;
    write.holdFirst = true;
    BackgroundFileWriter writer("unused", write.function());
    writer.write("1");
    write.waitForFirst();  // "1" is being written: the next ones wait
    writer.write("2");
    writer.write("3");
    const uint64_t newest = writer.write("4");
    // Has to come before flush, which waits for the write held here.
    write.release();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(write.written, (std::vector<std::string>{"1", "4"}));
    auto outcome = writer.takeOutcome();
    ASSERT_TRUE(outcome);
    // Two writes took place but one outcome is left, that of the newest text.
    EXPECT_EQ(outcome->number, newest);
    EXPECT_TRUE(outcome->written);
    EXPECT_FALSE(writer.takeOutcome()) << "taken once";
}

TEST(BackgroundFileWriter, FailuresComeBackAndTheLastTextIsWrittenBeforeTheWriterGoes) {
    RecordingWrite write;
    {
        BackgroundFileWriter writer("unused", write.function());
        write.fail = true;
        writer.write("lost");
        EXPECT_FALSE(writer.flush());
        auto outcome = writer.takeOutcome();
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->written);
        EXPECT_EQ(outcome->problems, "cannot write the file: no space left");
        write.fail = false;
        // No flush: the end of the block alone has to get this text written.
        writer.write("last");
    }
    EXPECT_EQ(write.written.back(), "last");

    TempDir dir("writer");
    {
        BackgroundFileWriter real(dir / "save.json");
        real.write("{}\n");
    }
    EXPECT_EQ(Files::readAllText(dir / "save.json"), "{}\n");
    // The temporary file must not stay behind next to the finished one.
    EXPECT_FALSE(Files::exists(dir / "save.json.tmp"));
}

}  // namespace
