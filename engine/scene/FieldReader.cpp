/*
 * Reads numbers, points and lists of points that must lie within given bounds, both ends included.
 * Each overload reads into a local through the virtual read(), checks it, and only then writes to
 * the caller's field; an absent field returns false before any check.
 */
#include "engine/scene/FieldReader.h"

#include <cstdio>

namespace douse {
namespace {

std::string numberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

// NaN fails both comparisons, so it counts as outside.
bool inside(double value, double min, double max) { return value >= min && value <= max; }

std::string outOfRange(double value, double min, double max) {
    return numberText(value) + " is out of range (" + numberText(min) + " to " + numberText(max) + ")";
}

// A number field of type T, kept only when inside [min, max].
template <class T>
bool readNumber(FieldReader& reader, std::string_view field, T& out, double min, double max) {
    T value{};
    if (!reader.read(field, value)) return false;
    // fail() throws, so the assignment below is reached only with a good value. Reading 12 against
    // 1 to 10 reports "12 is out of range (1 to 10)".
    if (!inside(value, min, max)) reader.fail(field, outOfRange(value, min, max));
    out = value;
    return true;
}

}  // namespace

bool FieldReader::readInRange(std::string_view field, int& out, double min, double max) {
    return readNumber(*this, field, out, min, max);
}

bool FieldReader::readInRange(std::string_view field, float& out, double min, double max) {
    return readNumber(*this, field, out, min, max);
}

bool FieldReader::readInRange(std::string_view field, Vec2& out, double min, double max) {
    Vec2 value;
    if (!read(field, value)) return false;
    for (float c : {value.x, value.y})
        if (!inside(c, min, max)) fail(field, outOfRange(c, min, max));
    out = value;
    return true;
}

bool FieldReader::readInRange(std::string_view field, std::vector<Vec2>& out, double min, double max) {
    std::vector<Vec2> value;
    if (!read(field, value)) return false;
    // The whole list is checked before the move, so one bad coordinate leaves the caller's list as
    // it was.
    for (Vec2 v : value)
        for (float c : {v.x, v.y})
            if (!inside(c, min, max)) fail(field, outOfRange(c, min, max));
    out = std::move(value);
    return true;
}

}  // namespace douse
