/*
 * Keeps one process-wide record of the output, window and inset sizes and works out the rectangles
 * and conversions from it on demand. No derived value is stored, so a new size takes effect at the
 * next call and a rectangle fetched before a resize is out of date. Window points reach the game
 * by way of output pixels: they are scaled first, then shifted and flipped to the game rectangle's
 * bottom left origin. Reference points need only the game rectangle's size and a flip.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace douse {
namespace {

struct ScreenState {
    int outputWidth = Screen::kReferenceWidth;
    int outputHeight = Screen::kReferenceHeight;
    int windowWidth = 0;  // 0: same as the output
    int windowHeight = 0;
    bool deviceInsetsSet = false;
    Screen::Insets deviceInsets;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

// Output pixels per window pixel on each axis (2 on a typical high-DPI display).
Vec2 windowScale() {
    auto& s = state();
    // Unless both window sizes are known the scale is 1 on both axes, which also keeps the
    // divisions here and in screenToWindow away from zero.
    if (s.windowWidth <= 0 || s.windowHeight <= 0) return {1, 1};
    return {static_cast<float>(s.outputWidth) / s.windowWidth, static_cast<float>(s.outputHeight) / s.windowHeight};
}

}  // namespace

PixelRect Screen::letterbox(int outputWidth, int outputHeight) {
    outputWidth = std::max(outputWidth, 1);
    outputHeight = std::max(outputHeight, 1);
    // Compare aspect ratios in integers: wider than 9:16 gets bars left and right.
    if (int64_t(outputWidth) * kReferenceHeight > int64_t(outputHeight) * kReferenceWidth) {
        // A 1920x1080 output gives 607.5, rounded to 608, with x at 656. The floor of 1 keeps very
        // flat outputs from an empty rectangle.
        int w = std::max(1, static_cast<int>(std::lround(double(outputHeight) * kReferenceWidth / kReferenceHeight)));
        return {(outputWidth - w) / 2, 0, w, outputHeight};
    }
    int h = std::max(1, static_cast<int>(std::lround(double(outputWidth) * kReferenceHeight / kReferenceWidth)));
    return {0, (outputHeight - h) / 2, outputWidth, h};
}

PixelRect Screen::viewFor(int outputWidth, int outputHeight) {
    outputWidth = std::max(outputWidth, 1);
    outputHeight = std::max(outputHeight, 1);
    // Wider than 3:4: bars left and right. Taller than 9:21: bars above and below.
    if (int64_t(outputWidth) * 4 > int64_t(outputHeight) * 3) {
        int w = std::max(1, static_cast<int>(std::lround(outputHeight * 3.0 / 4.0)));
        return {(outputWidth - w) / 2, 0, w, outputHeight};
    }
    if (int64_t(outputHeight) * 9 > int64_t(outputWidth) * 21) {
        // A 1080x2700 output is beyond 9:21: the view becomes 2520 high and starts at y 90.
        int h = std::max(1, static_cast<int>(std::lround(outputWidth * 21.0 / 9.0)));
        return {0, (outputHeight - h) / 2, outputWidth, h};
    }
    return {0, 0, outputWidth, outputHeight};
}

Screen::Insets Screen::tallPhoneInsets(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || int64_t(outputHeight) < 2 * int64_t(outputWidth)) return {};
    // The game rectangle's width sets the scale: 720x1600 gives 2/3, so the insets are 50 and 47.
    const double perReferencePixel = double(letterbox(outputWidth, outputHeight).w) / kReferenceWidth;
    return {static_cast<int>(std::lround(75 * perReferencePixel)), static_cast<int>(std::lround(70 * perReferencePixel))};
}

void Screen::setDeviceInsets(const Insets* insets) {
    state().deviceInsetsSet = insets != nullptr;
    state().deviceInsets = insets ? *insets : Insets{};
}

PixelRect Screen::viewRect() { return viewFor(state().outputWidth, state().outputHeight); }

PixelRect Screen::safeArea() {
    const auto& s = state();
    const Insets insets = s.deviceInsetsSet ? s.deviceInsets : tallPhoneInsets(s.outputWidth, s.outputHeight);
    // The bands are at the output's edges; bars outside the view may already cover them.
    const PixelRect view = viewRect();
    // The larger of bar and inset counts, not their sum. At 1080x2400 there are no bars, so the
    // area runs from 75 to 2330; at 1080x2700 the bars of 90 already cover both insets and the
    // whole view remains.
    const int top = std::max(view.y, std::max(insets.top, 0));
    const int bottom = std::min(view.y + view.h, s.outputHeight - std::max(insets.bottom, 0));
    return {view.x, top, view.w, std::max(bottom - top, 0)};
}

void Screen::setOutputSize(int width, int height) {
    // At least 1 on each axis, so the game rectangle is never empty and screenToReference can
    // divide by its sides.
    state().outputWidth = std::max(width, 1);
    state().outputHeight = std::max(height, 1);
}

void Screen::setWindowSize(int width, int height) {
    state().windowWidth = width;
    state().windowHeight = height;
}

int Screen::outputWidth() { return state().outputWidth; }
int Screen::outputHeight() { return state().outputHeight; }
int Screen::windowWidth() { return state().windowWidth > 0 ? state().windowWidth : state().outputWidth; }
int Screen::windowHeight() { return state().windowHeight > 0 ? state().windowHeight : state().outputHeight; }
PixelRect Screen::gameRect() { return letterbox(state().outputWidth, state().outputHeight); }
int Screen::width() { return gameRect().w; }
int Screen::height() { return gameRect().h; }

Vec2 Screen::outputToScreen(Vec2 output) {
    PixelRect r = gameRect();
    // The flip is measured from the rectangle's bottom edge: at 1080x2400 that edge is y 2160, so
    // output y 240 becomes screen y 1920. Points in the bars come out negative or beyond the size;
    // nothing is clamped.
    return {output.x - r.x, static_cast<float>(r.y + r.h) - output.y};
}

Vec2 Screen::screenToOutput(Vec2 screen) {
    PixelRect r = gameRect();
    return {screen.x + r.x, static_cast<float>(r.y + r.h) - screen.y};
}

Vec2 Screen::windowToScreen(Vec2 window) {
    Vec2 s = windowScale();
    return outputToScreen({window.x * s.x, window.y * s.y});
}

Vec2 Screen::screenToWindow(Vec2 screen) {
    Vec2 s = windowScale();
    Vec2 o = screenToOutput(screen);
    return {o.x / s.x, o.y / s.y};
}

Vec2 Screen::referenceToScreen(Vec2 reference) {
    PixelRect r = gameRect();
    float k = static_cast<float>(r.w) / kReferenceWidth;
    float ky = static_cast<float>(r.h) / kReferenceHeight;
    // Each axis has its own factor because the rectangle's sides are rounded separately. At
    // 720x1280, reference (540, 480) becomes screen (360, 960).
    return {reference.x * k, (kReferenceHeight - reference.y) * ky};
}

Vec2 Screen::screenToReference(Vec2 screen) {
    PixelRect r = gameRect();
    float k = static_cast<float>(kReferenceWidth) / r.w;
    float ky = static_cast<float>(kReferenceHeight) / r.h;
    return {screen.x * k, kReferenceHeight - screen.y * ky};
}

}  // namespace douse
