/*
 * A plain RGBA value with constexpr helpers; nothing clamps, so keeping channels in range is up to
 * the caller.
 */
#pragma once
#include <cstdint>

namespace douse {

// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Dividing by 255 makes 255 exactly 1; 51 gives about 0.2.
    static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

}  // namespace douse
