/*
 * Turns the fields of one JSON object into typed values and reports bad ones with their place in
 * the scene. Each read looks its key up through find, which remembers it, and then passes the
 * value to a converter. Converters know nothing of the location and throw WrongKind, which
 * readWith turns into a SceneError at the field. An absent field gives false and leaves the output
 * as it was, so defaults survive. requireAllRead belongs after all the reads, as it rejects every
 * key not yet remembered.
 */
#include "engine/scene/JsonFieldReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/scene/FieldLimits.h"

namespace douse {
namespace {

using nlohmann::json;

// A value of the wrong kind; the reader adds where it was.
struct WrongKind {
    std::string problem;
};

bool toBool(const json& v) {
    if (!v.is_boolean()) throw WrongKind{"expected true or false"};
    return v.get<bool>();
}

// Every number of a file is finite and within the limits, so that no field can overflow what
// is done with it (a float conversion, a sum, a Box2D call).
double toNumber(const json& v) {
    if (!v.is_number()) throw WrongKind{"expected a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FieldLimits::kAnyNumber)
        throw WrongKind{"number out of range (at most 1e6 either way)"};
    return d;
}

int toInt(const json& v) {
    constexpr const char* kOutOfRange = "whole number out of range (at most 1e9 either way)";
    // Must come before the signed case, because the library's is_number_integer is true for
    // unsigned values too. Read as signed, 18446744073709551615 would become -1 and pass the range
    // test.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(FieldLimits::kAnyWholeNumber)) throw WrongKind{kOutOfRange};
        return static_cast<int>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        auto i = v.get<long long>();
        if (std::llabs(i) > static_cast<long long>(FieldLimits::kAnyWholeNumber)) throw WrongKind{kOutOfRange};
        return static_cast<int>(i);
    }
    if (!v.is_number()) throw WrongKind{"expected a number"};
    double d = v.get<double>();
    // 3.0 is fine; 3.5 is not an integer.
    if (!std::isfinite(d) || d != std::floor(d)) throw WrongKind{"expected an integer"};
    // Tested before the cast, since converting a double that does not fit an int is undefined.
    if (std::fabs(d) > FieldLimits::kAnyWholeNumber) throw WrongKind{kOutOfRange};
    return static_cast<int>(d);
}

// A reference: assigned into the field, it reuses the field's storage.
const std::string& toString(const json& v) {
    if (!v.is_string()) throw WrongKind{"expected a string"};
    return v.get_ref<const std::string&>();
}

Vec2 toVec2(const json& v) {
    // The kinds are tested here so that ["a", 1] reports the expected shape; toNumber is then left
    // to catch only values out of range.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw WrongKind{"expected [x, y]"};
    return {static_cast<float>(toNumber(v[0])), static_cast<float>(toNumber(v[1]))};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* kColorKinds = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";

Color hexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) throw WrongKind{kColorKinds};
    if (text[0] != '#') throw WrongKind{kColorKinds};
    // Alpha starts at 255, so the six-digit form is opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Each step takes two digits after the '#'. "#FF8000" is read at 1, 3 and 5 and gives 255,
    // 128, 0. The length is 7 or 9, so i + 1 stays inside the text.
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) throw WrongKind{kColorKinds};
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color toColor(const json& v) {
    if (v.is_string()) return hexColor(v.get<std::string>());
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) throw WrongKind{kColorKinds};
    // With three components the alpha stays 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) throw WrongKind{kColorKinds};
        const double d = v[i].get<double>();
        // Written as a negated test so that NaN, which fails every comparison, is rejected too.
        if (!(d >= 0.0 && d <= 1.0)) throw WrongKind{"colour components go from 0 to 1"};
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

// {"ref": "id"} or null.
std::optional<std::string> toRefId(const json& v) {
    // An explicit null is a valid reference to nothing, unlike an absent field, for which no
    // request is made.
    if (v.is_null()) return std::nullopt;
    // Extra keys beside "ref" and an empty id are errors, not ignored.
    if (!v.is_object() || v.size() != 1 || !v.contains("ref") || !v["ref"].is_string() ||
        v["ref"].get_ref<const std::string&>().empty())
        throw WrongKind{"expected {\"ref\": \"id\"} or null"};
    return v["ref"].get<std::string>();
}

// Converts each element in order and stops at the first bad one, putting its index before the
// message: [1, 2, "x"] read as numbers fails with "element 2: expected a number".
template <class T, class Convert>
std::vector<T> toList(const json& v, Convert convert) {
    if (!v.is_array()) throw WrongKind{"expected an array"};
    std::vector<T> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        try {
            out.push_back(convert(v[i]));
        } catch (const WrongKind& e) {
            throw WrongKind{"element " + std::to_string(i) + ": " + e.problem};
        }
    }
    return out;
}

}  // namespace

// Read keys are remembered by address, so the JSON object must not be changed while the reader is
// in use.
JsonFieldReader::JsonFieldReader(const json& fields, SceneLocation where, SceneRefs* refs, SceneRefs::Scope* scope)
    : fields_(fields), where_(std::move(where)), refs_(refs), scope_(scope) {
    if (!fields_.is_object()) throw SceneError(where_, "expected an object of fields");
}

const json* JsonFieldReader::find(std::string_view field) {
    auto it = fields_.find(field);
    if (it == fields_.end()) return nullptr;
    // Marked before any conversion, so the key counts as known whatever its value is.
    markKey(&it.key());
    return &*it;
}

// Accepts a field as known without looking at its value; an absent one is ignored.
void JsonFieldReader::markRead(std::string_view field) {
    auto it = fields_.find(field);
    if (it != fields_.end()) markKey(&it.key());
}

void JsonFieldReader::markKey(const std::string* key) {
    // Reading a field twice must not use up a second slot.
    if (wasRead(key)) return;
    // The first kInlineKeys keys go into a fixed array, and only objects with more read fields
    // make the vector grow.
    if (readCount_ < kInlineKeys) readKeys_[readCount_++] = key;
    else moreReadKeys_.push_back(key);
}

bool JsonFieldReader::wasRead(const std::string* key) const {
    // Comparing addresses is enough, because each key of the object is stored once and both find
    // and requireAllRead take its address from there.
    for (int i = 0; i < readCount_; ++i)
        if (readKeys_[i] == key) return true;
    for (const std::string* k : moreReadKeys_)
        if (k == key) return true;
    return false;
}

void JsonFieldReader::requireAllRead() const {
    // Keys come sorted, so the first unknown one is the same every run.
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (!wasRead(&it.key())) throw SceneError(where_.withField(it.key()), "unknown field");
}

// Never returns. The reference readers rely on this when they use refs_ and scope_ right after the
// check.
void JsonFieldReader::fail(std::string_view field, std::string_view problem) {
    throw SceneError(where_.withField(std::string(field)), problem);
}

namespace {

// Reads one field with a converter, turning a wrong kind into a SceneError at the field.
template <class T, class Convert>
bool readWith(JsonFieldReader& reader, const json* value, std::string_view field, T& out, Convert convert) {
    if (!value) return false;
    try {
        // The conversion finishes before the assignment, so when it throws, out keeps its old
        // value; a list is replaced whole or not at all.
        out = convert(*value);
    } catch (const WrongKind& e) {
        reader.fail(field, e.problem);
    }
    return true;
}

}  // namespace

bool JsonFieldReader::read(std::string_view field, bool& out) { return readWith(*this, find(field), field, out, toBool); }
// Accepts 3.0 as 3 but refuses 3.5, while the bool overload takes no numbers, not even 0 or 1.
bool JsonFieldReader::read(std::string_view field, int& out) { return readWith(*this, find(field), field, out, toInt); }
bool JsonFieldReader::read(std::string_view field, float& out) {
    // Narrowing comes after the range test in toNumber, so it cannot overflow a float.
    return readWith(*this, find(field), field, out, [](const json& v) { return static_cast<float>(toNumber(v)); });
}
bool JsonFieldReader::read(std::string_view field, double& out) { return readWith(*this, find(field), field, out, toNumber); }
bool JsonFieldReader::read(std::string_view field, std::string& out) { return readWith(*this, find(field), field, out, toString); }
bool JsonFieldReader::read(std::string_view field, Vec2& out) { return readWith(*this, find(field), field, out, toVec2); }
bool JsonFieldReader::read(std::string_view field, Color& out) { return readWith(*this, find(field), field, out, toColor); }

bool JsonFieldReader::read(std::string_view field, std::vector<int>& out) {
    return readWith(*this, find(field), field, out, [](const json& v) { return toList<int>(v, toInt); });
}
bool JsonFieldReader::read(std::string_view field, std::vector<float>& out) {
    return readWith(*this, find(field), field, out,
                    [](const json& v) { return toList<float>(v, [](const json& e) { return static_cast<float>(toNumber(e)); }); });
}
bool JsonFieldReader::read(std::string_view field, std::vector<std::string>& out) {
    return readWith(*this, find(field), field, out, [](const json& v) { return toList<std::string>(v, toString); });
}
bool JsonFieldReader::read(std::string_view field, std::vector<Vec2>& out) {
    return readWith(*this, find(field), field, out, [](const json& v) { return toList<Vec2>(v, toVec2); });
}

namespace {

// The first number anywhere in v that is not finite or beyond the limits, if any.
const json* numberOutOfRange(const json& v) {
    // Whole numbers obey the limit for any number here, not the wider one of toInt: 2000000 is
    // fine for an int field but is refused inside structured settings.
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= FieldLimits::kAnyNumber ? nullptr : &v;
    }
    if (v.is_array() || v.is_object())
        for (const json& e : v)
            if (const json* bad = numberOutOfRange(e)) return bad;
    return nullptr;
}

}  // namespace

// Hands the value on as JSON text written anew by dump, so spacing from the file is not kept. A
// number out of range at any depth fails the whole field.
bool JsonFieldReader::readJsonText(std::string_view field, std::string& out) {
    const json* value = find(field);
    if (!value) return false;
    // Structured settings are read by their component; their numbers obey the same limits.
    if (const json* bad = numberOutOfRange(*value))
        fail(field, bad->dump() + " is out of range (at most 1e6 either way)");
    out = value->dump();
    return true;
}

// Returns true once the request is made. The target reaches assign only when refs_ calls the
// wrapper, so it should not be expected on return.
bool JsonFieldReader::readObjectRef(std::string_view field, std::function<void(GameObject*)> assign) {
    const json* value = find(field);
    if (!value) return false;
    SceneRefs::Ids ids;
    // The list gets exactly one entry, even for null, and found.front() below counts on getting
    // one back.
    readWith(*this, value, field, ids, [](const json& v) { return SceneRefs::Ids{toRefId(v)}; });
    // Tested after the conversion, so a malformed reference is reported as such even where
    // references are not allowed.
    if (!refs_ || !scope_) fail(field, "object references are not allowed here");
    refs_->request(*scope_, std::move(ids),
                   [assign = std::move(assign)](std::vector<GameObject*> found) { assign(found.front()); },
                   where_.withField(std::string(field)));
    return true;
}

bool JsonFieldReader::readObjectRefs(std::string_view field, std::function<void(std::vector<GameObject*>)> assign) {
    const json* value = find(field);
    if (!value) return false;
    SceneRefs::Ids ids;
    // Null entries are kept in their places in the list, and an empty array still makes a request,
    // with no ids.
    readWith(*this, value, field, ids, [](const json& v) { return toList<std::optional<std::string>>(v, toRefId); });
    if (!refs_ || !scope_) fail(field, "object references are not allowed here");
    refs_->request(*scope_, std::move(ids), std::move(assign), where_.withField(std::string(field)));
    return true;
}

}  // namespace douse
