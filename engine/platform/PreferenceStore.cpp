#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace douse {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// Shortest text that reads back to exactly this float ("0.1", not 0.100000001490116).
std::string floatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Floats are stored as the JSON number of their shortest text, so the file reads naturally.
// The fallback keeps the round trip exact should decimal -> double -> float ever round twice.
json floatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const std::string text = floatText(value);
    double number = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (std::bit_cast<uint32_t>(static_cast<float>(number)) != std::bit_cast<uint32_t>(value))
        number = static_cast<double>(value);
    return number;
}

bool floatFromJson(const json& j, float* out) {
    if (j.is_number()) {
        *out = static_cast<float>(j.get<double>());
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") *out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") *out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") *out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

bool sameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// The N of every "<file>.corrupt-N" beside file.
std::vector<int> corruptCopyNumbers(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int n = 0;
        const char* digits = name.c_str() + prefix.size();
        auto [end, err] = std::from_chars(digits, name.c_str() + name.size(), n);
        if (err == std::errc() && *end == '\0' && n > 0) numbers.push_back(n);
    }
    return numbers;
}

int newestCorruptCopy(const fs::path& file) {
    const std::vector<int> numbers = corruptCopyNumbers(file);
    return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

// Broken files are kept for a bug report, but a save broken at every start must not fill the
// folder: only the newest few stay.
void removeOldCorruptCopies(const fs::path& file) {
    std::vector<int> numbers = corruptCopyNumbers(file);
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    for (size_t i = PreferenceStore::kCorruptCopiesKept; i < numbers.size(); ++i)
        Files::remove(withSuffix(file, ".corrupt-" + std::to_string(numbers[i])));
}

}  // namespace

PreferenceStore* PreferenceStore::instance_ = nullptr;

PreferenceStore::PreferenceStore(fs::path dataDirectory)
    : directory_(std::move(dataDirectory)), file_(directory_ / kFileName) {
    load();
    instance_ = this;
}

PreferenceStore::PreferenceStore(MemoryOnly) : persistent_(false) {}

PreferenceStore::~PreferenceStore() {
    if (persistent_) save();  // and wait for what is still being written
    if (instance_ == this) instance_ = nullptr;
}

PreferenceStore& PreferenceStore::instance() {
    if (instance_) return *instance_;
    static PreferenceStore memoryOnly{MemoryOnly{}};
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::error("PreferenceStore used before one was created: values are kept in memory only");
    }
    return memoryOnly;
}

bool PreferenceStore::exists() { return instance_ != nullptr; }

// ---- values

void PreferenceStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    lastSaveFailed_ = false;
}

void PreferenceStore::setInt(std::string_view key, int32_t value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

int32_t PreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    lastSaveFailed_ = false;
}

void PreferenceStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    lastSaveFailed_ = false;
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
    std::vector<PreferenceEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int32_t>(&value)) out.push_back({key, "int", std::to_string(*i)});
        else if (auto* f = std::get_if<float>(&value)) out.push_back({key, "float", floatText(*f)});
        else out.push_back({key, "string", std::get<std::string>(value)});
    }
    return out;
}

// ---- persistence

std::string PreferenceStore::serialize() const {
    json entries = json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int32_t>(&value)) entries[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) entries[key] = {{"float", floatToJson(*f)}};
        else entries[key] = {{"string", std::get<std::string>(value)}};
    }
    const json root = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    // Invalid UTF-8 is written as U+FFFD rather than failing the whole save.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::save() {
    if (!persistent_) {
        dirty_ = false;
        return true;
    }
    if (dirty_) handOver();
    return waitForSaves();
}

bool PreferenceStore::waitForSaves() {
    if (!writer_) return true;
    const bool written = writer_->flush();
    collectOutcome();
    return written;
}

void PreferenceStore::endFrame() {
    collectOutcome();
    // After a failed write, wait for the next change instead of failing (and logging) every frame.
    if (persistent_ && dirty_ && !lastSaveFailed_) handOver();
}

void PreferenceStore::applicationPause(bool paused) {
    // The system may end a game in the background without another word.
    if (paused && persistent_) save();
}

// The text is made here, on the main thread (the values are not shared); the writer's thread
// only puts it on disk.
void PreferenceStore::handOver() {
    if (!writer_) writer_ = std::make_unique<BackgroundFileWriter>(file_);
    newestHandedOver_ = writer_->write(serialize());
    dirty_ = false;
}

// Reports how the writer's thread fared. When the newest save failed, its changes count as
// unsaved again.
void PreferenceStore::collectOutcome() {
    if (!writer_) return;
    std::optional<BackgroundFileWriter::Outcome> outcome = writer_->takeOutcome();
    if (!outcome) return;
    const LogLevel level = outcome->written ? LogLevel::Warning : LogLevel::Error;
    for (size_t from = 0; from < outcome->problems.size();) {
        size_t end = std::min(outcome->problems.find('\n', from), outcome->problems.size());
        Log::write(level, std::string_view(outcome->problems).substr(from, end - from));
        from = end + 1;
    }
    if (outcome->number != newestHandedOver_) return;  // a newer save is on its way
    if (outcome->written) {
        lastSaveFailed_ = false;
        return;
    }
    if (!lastSaveFailed_) Log::error("preferences not saved to " + file_.string() + "; will retry on the next change");
    // A change made since the failed save is that next change: it is tried at once.
    lastSaveFailed_ = !dirty_;
    dirty_ = true;
}

// Reads path into values_; on failure values_ is untouched and problem says why.
bool PreferenceStore::loadFile(const fs::path& path, std::string* text, std::string* problem) {
    auto content = Files::readAllText(path);
    if (!content) {
        *problem = "unreadable";
        return false;
    }
    std::string why;
    const std::optional<json> parsed = JsonText::parse(*content, &why);
    if (!parsed) {
        *problem = content->empty() ? "empty" : "not valid JSON (" + why + ")";
        return false;
    }
    const json& root = *parsed;
    if (!root.is_object() || !root.contains("version") || root["version"] != kFormatVersion ||
        !root.contains("entries") || !root["entries"].is_object()) {
        *problem = "not a version " + std::to_string(kFormatVersion) + " preferences file";
        return false;
    }
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : root["entries"].items()) {
        bool ok = entry.is_object() && entry.size() == 1;
        if (ok && entry.contains("int")) {
            const json& v = entry["int"];
            ok = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                 v.get<int64_t>() <= std::numeric_limits<int32_t>::max() &&
                 !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()));
            if (ok) loaded.emplace(key, static_cast<int32_t>(v.get<int64_t>()));
        } else if (ok && entry.contains("float")) {
            float f = 0.0f;
            ok = floatFromJson(entry["float"], &f);
            if (ok) loaded.emplace(key, f);
        } else if (ok && entry.contains("string")) {
            ok = entry["string"].is_string();
            if (ok) loaded.emplace(key, entry["string"].get<std::string>());
        } else {
            ok = false;
        }
        if (!ok) {
            *problem = "bad entry '" + key + "'";
            return false;
        }
    }
    values_ = std::move(loaded);
    *text = std::move(*content);
    return true;
}

void PreferenceStore::load() {
    Files::createDirectories(directory_);
    const fs::path backup = withSuffix(file_, ".bak");
    // A temp file left by a kill mid-save is an unfinished write: the real file is still whole.
    std::error_code ec;
    fs::remove(withSuffix(file_, ".tmp"), ec);
    fs::remove(withSuffix(backup, ".tmp"), ec);

    std::string text, problem;
    if (Files::exists(file_)) {
        if (loadFile(file_, &text, &problem)) {
            auto previous = Files::exists(backup) ? Files::readAllText(backup) : std::nullopt;
            if (previous != text) Files::writeAtomically(backup, text);
            return;
        }
        setAsideCorrupt(problem);
        return;
    }
    // No file but a backup: a kill came between setting a broken file aside and rewriting it.
    if (Files::exists(backup) && loadFile(backup, &text, &problem)) {
        Log::warning("preferences file " + file_.string() + " missing; restored the last good copy " + backup.string());
        dirty_ = true;
    }
}

void PreferenceStore::setAsideCorrupt(const std::string& problem) {
    const fs::path aside = withSuffix(file_, ".corrupt-" + std::to_string(newestCorruptCopy(file_) + 1));
    std::string line = "preferences file " + file_.string() + " is corrupt (" + problem + ")";
    if (std::rename(file_.c_str(), aside.c_str()) == 0)
        line += "; moved aside to " + aside.string();
    else
        line += "; could not move it aside";
    removeOldCorruptCopies(file_);

    const fs::path backup = withSuffix(file_, ".bak");
    std::string backupText, backupProblem;
    if (Files::exists(backup) && loadFile(backup, &backupText, &backupProblem)) {
        line += "; using the last good copy " + backup.string();
        dirty_ = true;  // rewrite prefs.json from the good copy
    } else {
        values_.clear();
        line += "; starting with empty preferences";
    }
    Log::error(line);
}

}  // namespace douse
