#include "engine/ui/TextShaper.h"

#include <SDL_ttf.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/ui/Utf8.h"

namespace douse {
namespace {

// ---- Unicode properties ----

bool isMark(uint32_t c) { return (U_GET_GC_MASK(UChar32(c)) & U_GC_M_MASK) != 0 || c == 0x200D; }

// No script of its own: spaces, punctuation, symbols (they take the font of the run they are in).
bool isNeutral(uint32_t c) { return (U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_N_MASK)) == 0; }

bool isHangul(uint32_t c) {
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(UChar32(c), &error) == USCRIPT_HANGUL;
}

// ---- ICU objects, one set per thread, opened on first use ----

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

UBreakIterator* openIterator(UBreakIteratorType type, const char* what) {
    UErrorCode error = U_ZERO_ERROR;
    // The root rules: no line starts with closing punctuation, small kana or a prolonged sound
    // mark, none ends with an opening bracket (the strict Japanese rules), and Thai, which has
    // no spaces, breaks between dictionary words.
    UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &error);
    if (U_FAILURE(error)) {
        Log::error(std::string("text: cannot open the ") + what + " break iterator: " + u_errorName(error) +
                   "; lines break at spaces only");
        return nullptr;
    }
    return it;
}

UBreakIterator* lineIterator() {
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(openIterator(UBRK_LINE, "line"));
    return it.get();
}

UBreakIterator* clusterIterator() {
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(openIterator(UBRK_CHARACTER, "character"));
    return it.get();
}

UBiDi* bidiObject() {
    thread_local std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    return bidi.get();
}

// Byte offsets inside text (neither 0 nor its end) that the iterator reports as boundaries.
std::vector<size_t> boundaries(UBreakIterator* it, std::string_view text) {
    std::vector<size_t> out;
    if (!it || text.empty()) return out;
    UErrorCode error = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &error);
    ubrk_setUText(it, ut, &error);
    if (U_SUCCESS(error))
        for (int32_t at = ubrk_next(it); at != UBRK_DONE; at = ubrk_next(it))
            if (size_t(at) < text.size()) out.push_back(size_t(at));
    // The iterator must not keep pointing into text.
    UText* empty = utext_openUTF8(nullptr, "", 0, &error);
    ubrk_setUText(it, empty, &error);
    utext_close(ut);
    utext_close(empty);
    return out;
}

// Where a line of the paragraph may end. Korean keeps its words whole and breaks at spaces, as
// its typesetting does; the root rules would break between any two syllables.
std::vector<size_t> lineBreaks(std::string_view paragraph, const std::vector<Utf8Char>& cs, const FontFace& face) {
    UBreakIterator* it = lineIterator();
    std::vector<size_t> out;
    if (!it) {
        for (size_t i = 1; i < cs.size(); ++i)
            if (cs[i - 1].codepoint == ' ' && cs[i].codepoint != ' ') out.push_back(cs[i].offset);
        return out;
    }
    out = boundaries(it, paragraph);
    if (face == FontLibrary::faceFor("Korean")) {
        std::erase_if(out, [&](size_t at) {
            auto next = std::lower_bound(cs.begin(), cs.end(), at, [](const Utf8Char& c, size_t o) { return c.offset < o; });
            return next != cs.begin() && next != cs.end() && isHangul(std::prev(next)->codepoint) &&
                   isHangul(next->codepoint);
        });
    }
    return out;
}

// Grapheme cluster boundaries: a line never splits a letter from its marks.
std::vector<size_t> clusterBoundaries(std::string_view paragraph, const std::vector<Utf8Char>& cs) {
    if (UBreakIterator* it = clusterIterator()) return boundaries(it, paragraph);
    std::vector<size_t> out;
    for (size_t i = 1; i < cs.size(); ++i) out.push_back(cs[i].offset);
    return out;
}

// ---- Runs ----

// A stretch of characters [first, last) of one direction, in logical order.
struct DirectionRun {
    size_t first, last;
    bool rightToLeft;
};

// The directional runs of a line in visual order (left to right), by the bidirectional
// algorithm with the face's direction as the paragraph's.
std::vector<DirectionRun> directionRuns(const std::vector<Utf8Char>& cs, bool paragraphRtl) {
    std::u16string units;
    std::vector<size_t> charOfUnit;
    units.reserve(cs.size());
    for (size_t i = 0; i < cs.size(); ++i) {
        const uint32_t c = cs[i].codepoint;
        if (c > 0xFFFF) {
            units.push_back(char16_t(0xD7C0 + (c >> 10)));
            units.push_back(char16_t(0xDC00 | (c & 0x3FF)));
            charOfUnit.insert(charOfUnit.end(), 2, i);
        } else {
            units.push_back(char16_t(c));
            charOfUnit.push_back(i);
        }
    }
    UBiDi* bidi = bidiObject();
    UErrorCode error = U_ZERO_ERROR;
    if (bidi)
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(units.data()), int32_t(units.size()),
                      paragraphRtl ? UBIDI_RTL : UBIDI_LTR, nullptr, &error);
    const int32_t count = bidi && U_SUCCESS(error) ? ubidi_countRuns(bidi, &error) : -1;
    if (!bidi || U_FAILURE(error) || count < 0) return {{0, cs.size(), paragraphRtl}};
    std::vector<DirectionRun> runs;
    for (int32_t i = 0; i < count; ++i) {
        int32_t start = 0, length = 0;
        const UBiDiDirection dir = ubidi_getVisualRun(bidi, i, &start, &length);
        if (length <= 0) continue;
        runs.push_back({charOfUnit[size_t(start)], charOfUnit[size_t(start + length - 1)] + 1, dir == UBIDI_RTL});
    }
    return runs;
}

int runWidth(const std::string& text, const FontFace& face, bool rtl, int pixelSize) {
    TTF_Font* font = FontLibrary::open(face, pixelSize);
    if (!font || text.empty()) return 0;
    TextShaper::prepareFont(font, face, rtl);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits one directional run by font: the language's face, or the Latin face for what it lacks.
// Marks stay with their letter, neutrals with the run they are in when its font has them.
// Appends in visual order.
void appendFontRuns(std::string_view line, const std::vector<Utf8Char>& cs, const DirectionRun& dr,
                    const FontFace& face, const FontFace& latin, std::vector<ShapedRun>& out) {
    std::vector<ShapedRun> pieces;
    for (size_t i = dr.first; i < dr.last; ++i) {
        const uint32_t c = cs[i].codepoint;
        const FontFace* chosen = &face;
        if (!pieces.empty() && (isMark(c) || (isNeutral(c) && FontLibrary::provides(pieces.back().face, c))))
            chosen = &pieces.back().face;
        else if (!FontLibrary::provides(face, c) && latin.valid() && FontLibrary::provides(latin, c))
            chosen = &latin;
        if (pieces.empty() || !(pieces.back().face == *chosen)) pieces.push_back({std::string(), *chosen, dr.rightToLeft, 0});
        pieces.back().text.append(line.substr(cs[i].offset, cs[i].length));
    }
    if (dr.rightToLeft) std::reverse(pieces.begin(), pieces.end());
    for (auto& piece : pieces) out.push_back(std::move(piece));
}

std::string_view trimTrailingSpaces(std::string_view s) {
    for (;;) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        else if (s.size() >= 3 && s.substr(s.size() - 3) == "\u3000") s.remove_suffix(3);
        else return s;
    }
}

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

void TextShaper::prepareFont(TTF_Font* font, const FontFace& face, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Numbers inside an Arabic line are shaped as common script, left to right.
    if (!face.script.empty()) TTF_SetFontScriptName(font, rightToLeft || !face.rightToLeft ? face.script.c_str() : "Zyyy");
}

std::vector<ShapedRun> TextShaper::shapeLine(std::string_view line, const FontFace& face, int pixelSize) {
    const std::vector<Utf8Char> cs = decodeUtf8(line);
    std::vector<ShapedRun> runs;
    if (cs.empty()) return runs;
    const FontFace latin = FontLibrary::latinFace();
    for (const DirectionRun& dr : directionRuns(cs, face.rightToLeft)) appendFontRuns(line, cs, dr, face, latin, runs);
    for (auto& run : runs) run.width = runWidth(run.text, run.face, run.rightToLeft, pixelSize);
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
    const std::vector<Utf8Char> cs = decodeUtf8(paragraph);
    const std::vector<size_t> breaks = lineBreaks(paragraph, cs, face);
    const std::vector<size_t> clusters = clusterBoundaries(paragraph, cs);
    auto piece = [&](size_t from, size_t to) { return trimTrailingSpaces(paragraph.substr(from, to - from)); };
    auto fits = [&](size_t from, size_t to) { return measureLine(piece(from, to), face, pixelSize) <= maxWidth; };
    // The furthest of the offsets after `from` up to which the line still fits; 0 when none does.
    auto furthestFitting = [&](const std::vector<size_t>& offsets, size_t from) {
        size_t best = 0;
        for (auto it = std::upper_bound(offsets.begin(), offsets.end(), from); it != offsets.end(); ++it) {
            if (!fits(from, *it)) break;
            best = *it;
        }
        return best;
    };
    size_t start = 0;
    while (start < paragraph.size()) {
        if (fits(start, paragraph.size())) {
            lines.emplace_back(piece(start, paragraph.size()));
            break;
        }
        // The longest run of whole words that fits; for a word longer than the line, the longest
        // run of whole clusters, at least one.
        size_t end = furthestFitting(breaks, start);
        if (end == 0) end = furthestFitting(clusters, start);
        if (end == 0) {
            auto next = std::upper_bound(clusters.begin(), clusters.end(), start);
            end = next != clusters.end() ? *next : paragraph.size();
        }
        lines.emplace_back(piece(start, end));
        start = end;
        // Spaces stay at the end of the line they follow.
        for (auto it = std::lower_bound(cs.begin(), cs.end(), start, [](const Utf8Char& c, size_t o) { return c.offset < o; });
             it != cs.end() && isSpace(it->codepoint); ++it)
            start = it->offset + it->length;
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
