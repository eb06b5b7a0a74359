#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace douse {

// Replaces one file atomically (Files::writeAtomically) on a thread of its own, so that the
// write and its fsyncs never hold up a frame. Texts are written in the order they were handed
// over; a text still waiting when a newer one comes is dropped, as the newer one replaces it.
// The thread starts with the first text and ends with the writer, after the last one is written.
class BackgroundFileWriter {
public:
    // How a text reaches the disk; false with problems set when it did not.
    using WriteFunction = std::function<bool(const std::filesystem::path&, const std::string&, std::string& problems)>;

    explicit BackgroundFileWriter(std::filesystem::path path, WriteFunction write = {});
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Hands a text over and returns at once; its number for outcome().
    uint64_t write(std::string text);
    // Waits until every text handed over so far is written or dropped. True when the newest one
    // reached the disk.
    bool flush();

    // How the newest finished write went: its number, success and what went wrong.
    struct Outcome {
        uint64_t number = 0;
        bool written = false;
        std::string problems;
    };
    // The outcome not yet taken, if a write finished since the last call.
    std::optional<Outcome> takeOutcome();

private:
    void run();

    const std::filesystem::path path_;
    WriteFunction write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> waiting_;  // the newest text not yet taken by the thread
    uint64_t handedOver_ = 0;             // number of the newest text handed over
    uint64_t finished_ = 0;               // number of the newest text written, failed or dropped
    bool newestWritten_ = true;           // how the write of number finished_ went
    std::optional<Outcome> outcome_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace douse
