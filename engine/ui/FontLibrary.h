#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace douse {

// One face of a font file, with how its text is shaped.
struct FontFace {
    std::string path;
    int faceIndex = 0;        // face in a .ttc collection
    std::string script;       // ISO 15924 tag for shaping ("Arab", "Thai"), empty for the default
    bool rightToLeft = false;

    bool operator==(const FontFace&) const = default;
    bool valid() const { return !path.empty(); }
};

// The height of a line of text and where its baseline sits, in pixels from the line's top.
struct LineBox {
    int ascent = 0;
    int lineSkip = 0;
};

// Fonts per language. There is no glyph fallback in the text renderer, so each language gets a
// face that covers it: Noto Sans (or DejaVu Sans) for Latin, Cyrillic and Greek scripts, Noto
// Sans Arabic (right to left) and Noto Sans Thai, and the Noto Sans CJK collection by face
// (0 Japanese, 1 Korean, 2 Simplified, 3 Traditional Chinese). Latin text inside another
// script's line falls back to the Latin face run by run (see TextShaper).
//
// Languages are named as the localization layer names them: "English", "ChineseSimplified",
// "ChineseTraditional", "Japanese", "Korean", "Russian", "German", "French", "Spanish",
// "Portuguese", "Arabic", "Thai", "Italian", "Turkish", and more Latin-script ones.
class FontLibrary {
public:
    // The language texts are drawn in (set by the localization layer).
    static void setLanguage(std::string language);
    static const std::string& language();

    static FontFace faceFor(std::string_view language);
    static FontFace currentFace() { return faceFor(language()); }
    static FontFace latinFace();
    static const std::vector<std::string>& gameLanguages();

    // Folders searched before the system font folders (a packaged game's own fonts).
    static void addFontDirectory(std::string directory);

    // An open font at a pixel size, cached; null (and an error line once) when it cannot open.
    static TTF_Font* open(const FontFace& face, int pixelSize);
    static bool provides(const FontFace& face, uint32_t codepoint);
    // The line box text of this face is laid out in: the font's own, except for Arabic, whose
    // face reserves room for stacked marks and is half again as tall as the Latin face. Laid
    // out in that box, Arabic would fit fewer lines and best-fit texts would come out smaller
    // than Latin ones; in the Latin box it gets the size Latin text gets.
    static LineBox lineBox(const FontFace& face, int pixelSize);
    // Closes every open font (at exit, or in tests).
    static void closeAll();
};

}  // namespace douse
