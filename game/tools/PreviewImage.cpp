#include "game/tools/PreviewImage.h"

#include <algorithm>
#include <cmath>

namespace douse {
namespace {

// For each output pixel along one axis: the source pixels it covers and how much of each.
struct Tap {
    int index;
    float weight;
};

std::vector<std::vector<Tap>> areaTaps(int sourceStart, int sourceLength, int outputLength) {
    std::vector<std::vector<Tap>> taps(outputLength);
    const double scale = double(sourceLength) / outputLength;
    for (int o = 0; o < outputLength; ++o) {
        double from = o * scale, to = (o + 1) * scale;
        for (int s = static_cast<int>(std::floor(from)); s < to && s < sourceLength; ++s) {
            double w = std::min<double>(to, s + 1) - std::max<double>(from, s);
            if (w > 1e-9) taps[o].push_back({sourceStart + s, static_cast<float>(w / scale)});
        }
    }
    return taps;
}

// How much of the pixel at (x, y) lies inside a rounded rectangle inset by `inset` from the
// image's edges, sampled 4 x 4 for smooth corners.
float coverage(int x, int y, int w, int h, float radius, float inset) {
    constexpr int kSamples = 4;
    const float left = inset, top = inset, right = w - inset, bottom = h - inset;
    const float r = std::max(0.0f, radius - inset);
    const bool within = x >= left && x + 1 <= right && y >= top && y + 1 <= bottom;
    if (within && ((x >= left + r && x + 1 <= right - r) || (y >= top + r && y + 1 <= bottom - r))) return 1;  // no corner
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            float px = x + (i + 0.5f) / kSamples, py = y + (j + 0.5f) / kSamples;
            if (px < left || px > right || py < top || py > bottom) continue;
            float cx = std::clamp(px, left + r, right - r), cy = std::clamp(py, top + r, bottom - r);
            float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy <= r * r) ++inside;
        }
    return float(inside) / (kSamples * kSamples);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

PixelRect framePicture(const PixelRect& content, const PixelRect& subject, const std::vector<PixelRect>& pieces,
                       const PixelRect& gameRect, float aspect) {
    PixelRect r = gameRect;
    if (aspect <= 0) return r;
    r.h = static_cast<int>(std::lround(gameRect.w / aspect));
    if (r.h > gameRect.h) {  // a picture taller than the screen: narrow it
        r.h = gameRect.h;
        r.w = std::min(gameRect.w, static_cast<int>(std::lround(gameRect.h * aspect)));
        r.x = gameRect.x + (gameRect.w - r.w) / 2;
        return r;
    }
    const int margin = gameRect.w / 30;
    if (content.h <= 0) r.y = gameRect.y + (gameRect.h - r.h) / 2;
    else if (content.h + 2 * margin <= r.h) r.y = content.y + content.h / 2 - r.h / 2;
    else r.y = content.y - margin;  // too tall: levels start at the top (water, taps), the ground can go
    if (subject.h > 0 && subject.y + subject.h + margin > r.y + r.h) r.y = subject.y + subject.h + margin - r.h;
    r.y = std::clamp(r.y, gameRect.y, gameRect.y + gameRect.h - r.h);
    // An object sliced by the top edge looks like a mistake: leave it out instead, while the man
    // stays whole and the picture stays on screen. Small bits (drops, sparks) may be sliced.
    const int minSize = gameRect.w / 25;
    for (bool moved = true; moved;) {
        moved = false;
        for (const PixelRect& p : pieces) {
            if (p.w < minSize || p.h < minSize || p.y >= r.y || p.y + p.h <= r.y) continue;
            int y = p.y + p.h + margin / 2;
            if (y + r.h > gameRect.y + gameRect.h || (subject.h > 0 && subject.y < y)) continue;
            r.y = y;
            moved = true;
        }
    }
    return r;
}

PreviewImage cropAndScale(const std::vector<uint8_t>& rgb, int frameWidth, int frameHeight, const PixelRect& crop,
                          int width, int height) {
    PreviewImage out{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0)};
    PixelRect c = crop;
    c.x = std::clamp(c.x, 0, frameWidth);
    c.y = std::clamp(c.y, 0, frameHeight);
    c.w = std::clamp(c.w, 0, frameWidth - c.x);
    c.h = std::clamp(c.h, 0, frameHeight - c.y);
    if (c.w == 0 || c.h == 0 || width <= 0 || height <= 0 || rgb.size() < size_t(frameWidth) * frameHeight * 3)
        return out;
    auto columns = areaTaps(c.x, c.w, width), rows = areaTaps(c.y, c.h, height);
    // Horizontal pass over the cropped rows, then vertical.
    std::vector<float> wide(size_t(width) * c.h * 3, 0.0f);
    for (int y = 0; y < c.h; ++y) {
        const uint8_t* src = &rgb[size_t(c.y + y) * frameWidth * 3];
        float* dst = &wide[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x)
            for (const Tap& t : columns[x])
                for (int k = 0; k < 3; ++k) dst[x * 3 + k] += t.weight * src[t.index * 3 + k];
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0, 0, 0};
            for (const Tap& t : rows[y])
                for (int k = 0; k < 3; ++k) sum[k] += t.weight * wide[(size_t(t.index - c.y) * width + x) * 3 + k];
            uint8_t* px = &out.rgba[(size_t(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k) px[k] = toByte(sum[k]);
            px[3] = 255;
        }
    return out;
}

void roundCorners(PreviewImage& image, float radius, float border, Color borderColor) {
    const float br[3] = {borderColor.r * 255, borderColor.g * 255, borderColor.b * 255};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            float outer = coverage(x, y, image.width, image.height, radius, 0);
            float inner = border > 0 ? coverage(x, y, image.width, image.height, radius, border) : outer;
            uint8_t* px = &image.rgba[(size_t(y) * image.width + x) * 4];
            float band = outer > 0 ? (outer - inner) / outer : 0;  // share of the visible part that is border
            for (int k = 0; k < 3; ++k) px[k] = toByte(px[k] + (br[k] - px[k]) * band);
            px[3] = toByte(px[3] * outer);
        }
}

}  // namespace douse
