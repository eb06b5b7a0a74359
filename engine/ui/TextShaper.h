#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace douse {

// A piece of one line drawn with one font in one direction. Widths in output pixels.
struct ShapedRun {
    std::string text;
    FontFace face;
    bool rightToLeft = false;
    int width = 0;
};

// Runs in visual order, left to right.
struct ShapedLine {
    std::vector<ShapedRun> runs;
    int width = 0;
};

struct ShapedText {
    std::vector<ShapedLine> lines;
    int lineSkip = 0;  // pixels from one line's top to the next
    int ascent = 0;    // of the primary font
    int width = 0;     // widest line
    int height() const { return int(lines.size()) * lineSkip; }
};

// Turns text into lines of runs for the renderer, in pixels at one font size. ICU segments,
// SDL_ttf with HarfBuzz shapes:
//  - runs: the bidirectional algorithm splits a line into directional runs (numbers and Latin
//    words inside Arabic read left to right in place); characters the language's face lacks
//    (Latin in a Thai or Arabic line) use the Latin face.
//  - lines: '\n' breaks; with a width, lines break where the line-break rules allow: at spaces,
//    between CJK characters but never before closing punctuation or small kana nor after an
//    opening bracket, between Thai words (by dictionary), Korean at spaces only. A word longer
//    than the line breaks at the last grapheme cluster that fits, so a mark never leaves its letter.
class TextShaper {
public:
    static std::vector<ShapedRun> shapeLine(std::string_view line, const FontFace& face, int pixelSize);
    static int measureLine(std::string_view line, const FontFace& face, int pixelSize);
    // maxWidth <= 0: no wrapping.
    static ShapedText layout(std::string_view text, const FontFace& face, int pixelSize, int maxWidth,
                             float lineSpacing = 1.0f);
    // Logical lines of one paragraph (no '\n') wrapped to maxWidth pixels.
    static std::vector<std::string> wrapParagraph(std::string_view paragraph, const FontFace& face, int pixelSize,
                                                  int maxWidth);

    // Readies a cached font for a run (direction and script are per font, shared by runs).
    static void prepareFont(TTF_Font* font, const FontFace& face, bool rightToLeft);
};

}  // namespace douse
