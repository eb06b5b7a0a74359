#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/runtime/RuntimeSystem.h"

namespace douse {

// One line of a state dump: kind is "int", "float" or "string"; value is printed so that it
// reads back to the same value (floats in their shortest exact form).
struct PreferenceEntry {
    std::string key;
    std::string kind;
    std::string value;
};

// The game's key -> value settings and progress: each key holds one 32-bit int, 32-bit float
// or string; setting another kind replaces the value. Reading a key as the wrong kind gives the
// default. Main thread only.
//
// Kept in <dataDirectory>/prefs.json. As a runtime system it saves at the end of any frame that
// changed something: the text is made there, on the main thread, and a thread of the store's
// own replaces the file (write, fsyncs, rename), a newer text superseding one not yet written.
// Going to the background and destroying the store (exit) save and wait until the file is on
// disk. Every save is an atomic replace, so a kill loses at most the last few milliseconds and
// never leaves a broken or mixed file. A file that does not load is moved aside as
// prefs.json.corrupt-N with an error line (only the newest few are kept), and prefs.json.bak
// (the last file that loaded) or an empty store is used instead.
class PreferenceStore : public RuntimeSystem {
public:
    explicit PreferenceStore(std::filesystem::path dataDirectory);
    // A store that never reads or writes a file and does not become instance() (tests, tools).
    struct MemoryOnly {};
    static constexpr MemoryOnly kMemoryOnly{};
    explicit PreferenceStore(MemoryOnly);
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The most recently constructed store. When none exists the call logs an error once and
    // hands out an in-memory store that never touches the disk.
    static PreferenceStore& instance();
    static bool exists();

    void setInt(std::string_view key, int32_t value);
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    void setFloat(std::string_view key, float value);
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    void setString(std::string_view key, std::string_view value);
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the file now if anything changed since the last save, and waits until every save
    // handed over before is on disk too. False when writing failed (the changes stay pending and
    // are tried again at the next save).
    bool save();
    bool hasUnsavedChanges() const { return dirty_; }
    // Waits until the saves frames handed over are on disk (or failed), without saving changes
    // made since: the file then holds what a kill would leave once those writes are done. False
    // when the newest of them failed.
    bool waitForSaves();

    // Every entry, sorted by key.
    std::vector<PreferenceEntry> entries() const;
    size_t size() const { return values_.size(); }

    const std::filesystem::path& filePath() const { return file_; }
    // The exact text save() writes: sorted keys, so equal stores give byte-identical files.
    std::string serialize() const;

    void endFrame() override;
    void applicationPause(bool paused) override;

    static constexpr const char* kFileName = "prefs.json";
    // prefs.json.corrupt-N files kept (the newest, highest N); older ones are removed.
    static constexpr size_t kCorruptCopiesKept = 3;

private:
    using Value = std::variant<int32_t, float, std::string>;

    void set(std::string_view key, Value value);
    void handOver();
    void collectOutcome();
    void load();
    bool loadFile(const std::filesystem::path& path, std::string* text, std::string* problem);
    void setAsideCorrupt(const std::string& problem);

    static PreferenceStore* instance_;
    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool persistent_ = true;
    bool dirty_ = false;
    bool lastSaveFailed_ = false;
    std::unique_ptr<BackgroundFileWriter> writer_;  // made at the first save
    uint64_t newestHandedOver_ = 0;
};

}  // namespace douse
