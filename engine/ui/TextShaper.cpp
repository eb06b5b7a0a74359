#include "engine/ui/TextShaper.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/TextDirection.h"
#include "engine/ui/Utf8.h"

namespace douse {
namespace {

bool isDigit(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

// Characters with no direction of their own: spaces and punctuation.
bool isNeutral(uint32_t c) {
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    return isSpace(c) || (c >= 0x2000 && c <= 0x206F) || c == 0x060C || c == 0x061B || c == 0x061F || c == 0x06D4;
}

bool isCombiningMark(uint32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool isThai(uint32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// Thai vowels written after the consonant, which stay with their syllable.
bool isThaiFollowingVowel(uint32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45; }

// Thai vowels written before the consonant they follow in speech.
bool isThaiLeadingVowel(uint32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

bool isCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}

// Not at the start of a line (closing punctuation, small kana, prolonged sound mark).
bool isNoBreakBefore(uint32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！）」』】〕〉》〗〙ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}%";
    return kClosing.find(char32_t(c)) != std::u32string_view::npos;
}

// Not at the end of a line (opening brackets).
bool isNoBreakAfter(uint32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〖〘([{";
    return kOpening.find(char32_t(c)) != std::u32string_view::npos;
}

// A line may not split inside a cluster: before a mark or a following vowel, after a leading vowel.
bool isClusterBoundary(const std::vector<Utf8Char>& cs, size_t i) {
    if (i == 0 || i >= cs.size()) return true;
    uint32_t c = cs[i].codepoint, prev = cs[i - 1].codepoint;
    return !isCombiningMark(c) && !isThaiFollowingVowel(c) && !isThaiLeadingVowel(prev);
}

// Where a line may break before character i.
bool isBreakOpportunity(const std::vector<Utf8Char>& cs, size_t i) {
    if (i == 0 || i >= cs.size()) return false;
    uint32_t c = cs[i].codepoint, prev = cs[i - 1].codepoint;
    if (isSpace(c)) return false;  // spaces stay at the end of the line they follow
    if (isSpace(prev)) return true;
    if (!isClusterBoundary(cs, i) || isNoBreakBefore(c) || isNoBreakAfter(prev)) return false;
    if (isCjk(c) || isCjk(prev)) return true;
    return isThai(c) && isThai(prev);
}

std::string_view trimTrailingSpaces(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.size() >= 3 && s.substr(s.size() - 3) == "\u3000") s.remove_suffix(3);
    return s;
}

int runWidth(const std::string& text, const FontFace& face, bool rtl, int pixelSize) {
    TTF_Font* font = FontLibrary::open(face, pixelSize);
    if (!font || text.empty()) return 0;
    TextShaper::prepareFont(font, face, rtl);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

void TextShaper::prepareFont(TTF_Font* font, const FontFace& face, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Numbers inside an Arabic line are shaped as common script, left to right.
    if (!face.script.empty()) TTF_SetFontScriptName(font, rightToLeft || !face.rightToLeft ? face.script.c_str() : "Zyyy");
}

std::vector<ShapedRun> TextShaper::shapeLine(std::string_view line, const FontFace& face, int pixelSize) {
    std::vector<Utf8Char> cs = decodeUtf8(line);
    std::vector<ShapedRun> runs;
    if (cs.empty()) return runs;
    FontFace latin = FontLibrary::latinFace();
    bool paragraphRtl = face.rightToLeft;

    // Direction per character: strong letters decide; neutrals between two left-to-right
    // neighbours go left to right, the rest follow the paragraph.
    std::vector<int> dir(cs.size(), 0);  // 1 rtl, -1 ltr, 0 neutral
    for (size_t i = 0; i < cs.size(); ++i) {
        uint32_t c = cs[i].codepoint;
        dir[i] = !paragraphRtl ? -1 : isRightToLeftLetter(c) && !isDigit(c) ? 1 : isNeutral(c) || isCombiningMark(c) ? 0 : -1;
    }
    if (paragraphRtl) {
        for (size_t i = 0; i < cs.size(); ++i) {
            if (dir[i] != 0) continue;
            if (isCombiningMark(cs[i].codepoint) && i > 0) {
                dir[i] = dir[i - 1];
                continue;
            }
            int before = 1, after = 1;
            for (size_t k = i; k-- > 0;)
                if (dir[k] != 0) { before = dir[k]; break; }
            for (size_t k = i + 1; k < cs.size(); ++k)
                if (dir[k] != 0) { after = dir[k]; break; }
            dir[i] = before == -1 && after == -1 ? -1 : 1;
        }
    }

    // Font per character: the language's face, or the Latin face for what it lacks. Neutrals
    // stay with the run they are in when its font has them.
    const FontFace* current = &face;
    for (size_t i = 0; i < cs.size(); ++i) {
        uint32_t c = cs[i].codepoint;
        const FontFace* chosen = &face;
        bool neutral = isNeutral(c) || isCombiningMark(c);
        if (neutral && !runs.empty() && FontLibrary::provides(*current, c)) chosen = current;
        else if (!FontLibrary::provides(face, c) && latin.valid() && FontLibrary::provides(latin, c)) chosen = &latin;
        bool rtl = dir[i] == 1;
        if (runs.empty() || !(runs.back().face == *chosen) || runs.back().rightToLeft != rtl)
            runs.push_back({std::string(), *chosen, rtl, 0});
        runs.back().text.append(line.substr(cs[i].offset, cs[i].length));
        current = &runs.back().face;
    }
    for (auto& run : runs) run.width = runWidth(run.text, run.face, run.rightToLeft, pixelSize);

    if (paragraphRtl) {
        // Reverse for the right-to-left paragraph, then put each left-to-right island back in order.
        std::reverse(runs.begin(), runs.end());
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].rightToLeft) { ++i; continue; }
            size_t j = i;
            while (j < runs.size() && !runs[j].rightToLeft) ++j;
            std::reverse(runs.begin() + i, runs.begin() + j);
            i = j;
        }
    }
    return runs;
}

int TextShaper::measureLine(std::string_view line, const FontFace& face, int pixelSize) {
    int width = 0;
    for (const auto& run : shapeLine(line, face, pixelSize)) width += run.width;
    return width;
}

std::vector<std::string> TextShaper::wrapParagraph(std::string_view paragraph, const FontFace& face, int pixelSize,
                                                   int maxWidth) {
    std::vector<std::string> lines;
    std::vector<Utf8Char> cs = decodeUtf8(paragraph);
    auto fits = [&](size_t from, size_t to) {
        size_t end = to < cs.size() ? cs[to].offset : paragraph.size();
        std::string_view piece = trimTrailingSpaces(paragraph.substr(cs[from].offset, end - cs[from].offset));
        return measureLine(piece, face, pixelSize) <= maxWidth;
    };
    auto emit = [&](size_t from, size_t to) {
        size_t end = to < cs.size() ? cs[to].offset : paragraph.size();
        lines.emplace_back(trimTrailingSpaces(paragraph.substr(cs[from].offset, end - cs[from].offset)));
    };
    size_t start = 0;
    while (start < cs.size()) {
        if (fits(start, cs.size())) {
            emit(start, cs.size());
            break;
        }
        // The longest run of whole words that fits.
        size_t best = 0;
        for (size_t i = start + 1; i < cs.size(); ++i) {
            if (!isBreakOpportunity(cs, i)) continue;
            if (!fits(start, i)) break;
            best = i;
        }
        // A word longer than the line: the longest run of clusters that fits, at least one.
        if (best == 0) {
            size_t i = start + 1;
            while (i < cs.size() && !isClusterBoundary(cs, i)) ++i;
            best = i;
            for (size_t k = i + 1; k < cs.size(); ++k) {
                if (!isClusterBoundary(cs, k)) continue;
                if (!fits(start, k)) break;
                best = k;
            }
        }
        emit(start, best);
        start = best;
        while (start < cs.size() && isSpace(cs[start].codepoint)) ++start;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

ShapedText TextShaper::layout(std::string_view text, const FontFace& face, int pixelSize, int maxWidth,
                              float lineSpacing) {
    ShapedText out;
    TTF_Font* font = FontLibrary::open(face, pixelSize);
    if (!font) return out;
    const LineBox box = FontLibrary::lineBox(face, pixelSize);
    out.ascent = box.ascent;
    out.lineSkip = std::max(1, int(std::lround(box.lineSkip * lineSpacing)));
    size_t start = 0;
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::vector<std::string> logical;
        if (maxWidth > 0) logical = wrapParagraph(paragraph, face, pixelSize, maxWidth);
        else logical.emplace_back(paragraph);
        for (const auto& l : logical) {
            ShapedLine line;
            line.runs = shapeLine(l, face, pixelSize);
            for (const auto& run : line.runs) line.width += run.width;
            out.width = std::max(out.width, line.width);
            out.lines.push_back(std::move(line));
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return out;
}

}  // namespace douse
