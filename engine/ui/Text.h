#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiGeometry.h"

namespace douse {

// A text drawn in the current language's font (FontLibrary), inside its rect. fontSize is in
// canvas units (pixels on the reference screen); the glyphs are rendered at the on-screen size
// so they stay sharp. Lines break at '\n' and, with horizontalOverflow Wrap, at the rect's
// width. verticalOverflow Truncate drops the lines that do not fit (the first line always
// shows); Overflow draws them past the rect. Left and right alignments are the start and the
// end of a line: mirrored for a text that reads right to left. bestFit picks the largest size in
// [minSize, maxSize] at which the text fits the rect.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1.0f;

    // The language every text is drawn in; the localization layer sets it.
    static void setLanguage(std::string language);
    static const std::string& language();

    void populate(UiDrawContext& ctx) override;

    // The layout at the current rect and scale (what populate draws), and its font size in
    // canvas units after bestFit.
    const ShapedText& shaped(float scaleFactor);
    int resolvedFontSize(float scaleFactor);
    // Size of the laid-out text in canvas units (width of the widest line, height of all lines).
    Vec2 preferredSize(float scaleFactor);
    // Where lines sit across the rect (0 left, 0.5 centre, 1 right). The alignment names the
    // start and the end of a line: a text that reads right to left starts at the right.
    float horizontalAnchor() const;

private:
    struct LayoutKey {
        std::string text, language;
        int pixelSize = 0, maxWidth = 0;
        float lineSpacing = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    const ShapedText& layoutAt(int pixelSize, int maxWidth);
    int fitFontSize(float scaleFactor, const UiRect& rect);

    struct FitKey {
        int minSize = 0, maxSize = 0;
        HorizontalOverflow overflow = HorizontalOverflow::Wrap;
        bool operator==(const FitKey&) const = default;
    };

    LayoutKey key_;
    ShapedText layout_;
    // The reading direction of the text last asked about.
    mutable std::string directionText_;
    mutable bool rightToLeft_ = false;
    mutable bool directionKnown_ = false;
    // bestFit is searched again only when the text, language, sizes, rect or scale change.
    std::string fitText_;
    std::string fitLanguage_;
    FitKey fitKey_{-1, -1};
    UiRect fitRect_;
    float fitScale_ = 0;
    int fitSize_ = 0;
};

}  // namespace douse
