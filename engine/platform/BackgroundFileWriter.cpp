/*
 * Hands texts to one worker thread through a single slot, waiting_, guarded by mutex_. write()
 * fills the slot and numbers the text, run() empties it and does the disk work unlocked, and
 * flush() waits for the numbers to meet. One condition variable carries news both ways, hence
 * notify_all.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include "engine/platform/Files.h"

namespace douse {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path path, WriteFunction write)
    : path_(std::move(path)), write_(std::move(write)) {
    if (!write_)
        write_ = [](const std::filesystem::path& p, const std::string& text, std::string& problems) {
            return Files::writeAtomically(p, text, problems);
        };
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();  // writes what is waiting first
}

uint64_t BackgroundFileWriter::write(std::string text) {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(text);  // replaces a text the thread has not taken yet
        number = ++handedOver_;
        // Started under the lock, so two first calls cannot both create it.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
    return number;
}

bool BackgroundFileWriter::flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ == handedOver_; });
    // Still true if nothing was ever handed over.
    return newestWritten_;
}

std::optional<BackgroundFileWriter::Outcome> BackgroundFileWriter::takeOutcome() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
}

void BackgroundFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, nothing left to write
        std::string text = std::move(*waiting_);
        waiting_.reset();
        // The slot holds the newest text, so its number is handedOver_. If 2 and 3 arrive while 1
        // is written, finished_ goes from 1 to 3, which also settles the dropped 2.
        const uint64_t number = handedOver_;
        lock.unlock();
        std::string problems;
        const bool written = write_(path_, text, problems);
        lock.lock();
        finished_ = number;
        newestWritten_ = written;
        outcome_ = Outcome{number, written, std::move(problems)};
        changed_.notify_all();
    }
}

}  // namespace douse
