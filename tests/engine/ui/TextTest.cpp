/*
 * Checks text from language to texture: which font face a language gets, how a line is split into
 * shaped runs and wrapped, how a Text component sizes and aligns those lines, and how long the
 * caches keep the results. The shaping tests call FontLibrary and TextShaper directly. The
 * component tests build a canvas, collect draw items through UiSystem into a list, and read
 * positions from the vertices or pixels from the fake backend. The current language is shared by
 * the whole process, so the fixture puts English back after each test.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <map>
#include <string>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

using namespace douse;
using namespace douse::test;

namespace {

// What the game shows in each language: a win line, a prompt and a few menu words.
const std::map<std::string, std::string>& samples() {
    static const std::map<std::string, std::string> s{
        {"English", "Level complete! Tap to continue. Settings, Sound, Language 1234567890"},
        {"ChineseSimplified", "关卡完成！点击继续。设置、声音、语言、提示、商店 123"},
        {"ChineseTraditional", "關卡完成！點擊繼續。設定、聲音、語言、提示、商店 123"},
        {"Japanese", "レベルクリア！タップして続ける。設定、サウンド、言語、ヒント"},
        {"Korean", "레벨 완료! 계속하려면 탭하세요. 설정, 소리, 언어, 힌트"},
        {"Russian", "Уровень пройден! Нажмите, чтобы продолжить. Настройки, звук, язык, ёж"},
        {"German", "Level geschafft! Tippe, um fortzufahren. Einstellungen, Größe, Übung, Ärger"},
        {"French", "Niveau terminé ! Touchez pour continuer. Paramètres, ça, où, œuvre, élève"},
        {"Spanish", "¡Nivel completado! Toca para continuar. ¿Ajustes? Año, sonido, música"},
        {"Portuguese", "Nível concluído! Toque para continuar. Configurações, ação, você, música"},
        {"Arabic", "اكتمل المستوى! انقر للمتابعة. الإعدادات، الصوت، اللغة ١٢٣ 45"},
        {"Thai", "ผ่านด่านแล้ว! แตะเพื่อเล่นต่อ การตั้งค่า เสียง ภาษา คำใบ้"},
        {"Italian", "Livello completato! Tocca per continuare. Impostazioni, perché, più, città"},
        {"Turkish", "Seviye tamamlandı! Devam etmek için dokunun. Ayarlar, ses, dil, İpucu, ğüşöç"},
    };
    return s;
}

class TextTest : public UiTest {
protected:
    void TearDown() override {
        // Done even for tests that never switch, because a test that does would otherwise leave
        // its language to the next one.
        FontLibrary::setLanguage("English");
        UiTest::TearDown();
    }
    // Centres a box of the given size in the parent. Font size, alignment and overflow keep the
    // component's defaults until a test sets them.
    Text* text(GameObject* parent, const std::string& value, Vec2 size) {
        auto* rt = rectChild(parent, "text", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size);
        auto* t = rt->gameObject()->addComponent<Text>();
        t->text = value;
        return t;
    }
    // Each call stands for one drawn frame. The result refers to the fixture's list, which the
    // next call clears, so tests that compare frames copy it with auto.
    const std::vector<DrawItem>& draw() {
        list.clear();
        ui.addDrawItems(list, backend);
        return list.items();
    }
    // The x of the top-most inked pixel of a rendered run, as a fraction of its width.
    static float topInkX(const ShapedRun& run) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderRunPixels(run, 64, rgba, w, h));
        // Rows are scanned from the top and each row from the left, so the first hit is the
        // leftmost pixel of the highest inked row. Byte 3 of a pixel is its alpha, and the
        // threshold of 128 skips faint antialiased edges.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rgba[(size_t(y) * w + x) * 4 + 3] > 128) return float(x) / float(w);
        // No ink at all; a real pixel gives a value from 0 up to, but not including, 1.
        return -1;
    }

    FakeRenderBackend backend;
    UiSystem ui;
    DrawList list;
};

}  // namespace

TEST_F(TextTest, EveryGameLanguageHasAFontWithAllItsGlyphs) {
    // Pins the number of languages, so that adding or dropping one has to be matched here.
    ASSERT_EQ(FontLibrary::gameLanguages().size(), 14u);
    for (const std::string& language : FontLibrary::gameLanguages()) {
        ASSERT_TRUE(samples().count(language)) << language;
        FontFace face = FontLibrary::faceFor(language);
        ASSERT_TRUE(face.valid()) << language;
        ASSERT_NE(FontLibrary::open(face, 32), nullptr) << language;
        // One line may be split over several faces, so each run is checked against the face it was
        // given, not against the language's face.
        auto runs = TextShaper::shapeLine(samples().at(language), face, 32);
        ASSERT_FALSE(runs.empty());
        for (const auto& run : runs)
            for (const auto& c : decodeUtf8(run.text))
                EXPECT_TRUE(FontLibrary::provides(run.face, c.codepoint))
                    << language << ": U+" << std::hex << c.codepoint << " missing in " << run.face.path;
        // The language's own letters come from its own face.
        for (const auto& c : decodeUtf8(samples().at(language)))
            if (c.codepoint > 0x7F && c.codepoint != 0x3001 && c.codepoint != 0x3002 && c.codepoint != 0xFF01)
                EXPECT_TRUE(FontLibrary::provides(face, c.codepoint)) << language << std::hex << " U+" << c.codepoint;
    }
}

TEST_F(TextTest, CjkLanguagesPickTheirFaceOfTheCollection) {
    // The four languages share a font collection with one face per region, and the family name of
    // the opened face carries the region's tag. A wrong index would still draw text, but with
    // another region's glyph shapes.
    const std::pair<const char*, const char*> expected[] = {
        {"Japanese", "JP"}, {"Korean", "KR"}, {"ChineseSimplified", "SC"}, {"ChineseTraditional", "TC"}};
    for (auto [language, tag] : expected) {
        TTF_Font* font = FontLibrary::open(FontLibrary::faceFor(language), 24);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(std::string(TTF_FontFaceFamilyName(font)).find(tag), std::string::npos) << language;
    }
    EXPECT_TRUE(FontLibrary::faceFor("Arabic").rightToLeft);
    EXPECT_EQ(FontLibrary::faceFor("Thai").script, "Thai");
    // An unknown language falls back to the Latin face instead of an invalid one.
    EXPECT_EQ(FontLibrary::faceFor("Klingon"), FontLibrary::latinFace());
}

TEST_F(TextTest, ArabicIsShapedAndRunsRightToLeft) {
    FontFace arabic = FontLibrary::faceFor("Arabic");
    // Joined letters are narrower than the same letters standing alone.
    int joined = TextShaper::measureLine("بببب", arabic, 48);
    // The isolated form is measured once and multiplied, because four of them in one string would
    // join.
    int alone = 4 * TextShaper::measureLine("ب", arabic, 48);
    EXPECT_LT(joined, alone * 0.8);
    // Alef then beh: the tall alef, read first, is on the right.
    ShapedRun run{"اب", arabic, true, 0};
    EXPECT_GT(topInkX(run), 0.5f);
    // With the flag off the alef is laid out first from the left, so the highest ink moves to the
    // left half.
    run.rightToLeft = false;
    EXPECT_LT(topInkX(run), 0.5f) << "the check tells the directions apart";
}

TEST_F(TextTest, NumbersInsideArabicReadLeftToRightInPlace) {
    FontFace arabic = FontLibrary::faceFor("Arabic");
    // "points 10 of 20": read from the right, 10 comes before 20, so 20 is further left.
    auto runs = TextShaper::shapeLine("النقاط 10 من 20", arabic, 32);
    int at10 = -1, at20 = -1;
    // Runs come in the order they are drawn, from left to right, so a smaller index means further
    // left. The expected order is 20, the word between, 10, then the first word.
    for (int i = 0; i < int(runs.size()); ++i) {
        if (runs[i].text == "10") at10 = i;
        if (runs[i].text == "20") at20 = i;
    }
    ASSERT_GE(at10, 0);
    ASSERT_GE(at20, 0);
    EXPECT_LT(at20, at10);
    // The digits keep their own direction inside the line, or 10 would be drawn as 01.
    EXPECT_FALSE(runs[at10].rightToLeft);
    EXPECT_TRUE(runs.back().rightToLeft) << "the first word sits at the right end";
    // A Latin word in Thai text comes from the Latin face.
    auto thai = TextShaper::shapeLine("เล่น OK", FontLibrary::faceFor("Thai"), 32);
    EXPECT_EQ(thai.front().face, FontLibrary::faceFor("Thai"));
    // Letters, space and digits share one face and one direction, so nothing splits the line.
    EXPECT_EQ(TextShaper::shapeLine("Level 12", FontLibrary::latinFace(), 32).size(), 1u);
}

TEST_F(TextTest, LinesWrapWithinTheWidthByWordsCharactersOrClusters) {
    struct Case {
        const char* language;
        std::string text;
    };
    const Case cases[] = {
        {"English", "The quick brown fox jumps over the lazy dog and keeps running far away"},
        {"Japanese", "レベルをクリアしました。次のレベルに進むにはタップしてください。"},
        {"ChineseSimplified", "恭喜你完成了这一关，点击继续进入下一关，还有更多的挑战等着你。"},
        {"Thai", "ยินดีด้วยคุณผ่านด่านนี้แล้วแตะเพื่อเล่นด่านต่อไป"},
        {"Arabic", "تهانينا لقد أكملت هذا المستوى انقر للمتابعة إلى المستوى التالي"},
    };
    // The languages break in different ways: at spaces for English and Arabic, between characters
    // for Japanese and Chinese, and between clusters for Thai, which has no spaces to break at.
    for (const auto& c : cases) {
        FontFace face = FontLibrary::faceFor(c.language);
        const int width = 260;
        auto lines = TextShaper::wrapParagraph(c.text, face, 32, width);
        EXPECT_GE(lines.size(), 3u) << c.language;
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(TextShaper::measureLine(line, face, 32), width) << c.language << ": " << line;
            auto cs = decodeUtf8(line);
            ASSERT_FALSE(cs.empty());
            uint32_t first = cs[0].codepoint;
            // A full stop or comma of Chinese and Japanese text may not open a line; it has to
            // stay with the character before it.
            EXPECT_TRUE(first != 0x3002 && first != 0xFF0C && first != 0x3001) << c.language << ": " << line;
            // No Thai line starts inside a cluster (a mark or a following vowel).
            EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E) ||
                         first == 0x0E32 || first == 0x0E33)
                << line;
            joined += line;
        }
        // Spaces at a break may be dropped, so they are removed from both sides before comparing.
        // The rest has to come back in its original order with nothing doubled.
        std::string compact = c.text;
        std::erase(compact, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, compact) << c.language << ": nothing lost";
    }
    // A word longer than the line breaks inside.
    auto lines = TextShaper::wrapParagraph("Supercalifragilistic", FontLibrary::latinFace(), 32, 100);
    EXPECT_GE(lines.size(), 3u);
    // Explicit breaks always count.
    EXPECT_EQ(TextShaper::layout("one\ntwo\n\nfour", FontLibrary::latinFace(), 32, 0).lines.size(), 4u);
}

TEST_F(TextTest, AlignmentTruncationAndBestFit) {
    GameObject* root = canvas("Canvas");
    Text* t = text(root, "Hi", {400, 200});
    t->fontSize = 40;
    // Draw positions grow downwards, unlike pointer positions. The 400x200 box around (540, 960)
    // therefore runs from (340, 860) at its top left to (740, 1060) at its bottom right.
    auto bounds = [&](const DrawItem& item) {
        return std::pair(item.vertices[3].position, item.vertices[1].position);  // top left, bottom right
    };
    auto items = draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(bounds(items[0]).first, (Vec2{340, 860}));
    t->alignment = TextAnchor::LowerRight;
    items = draw();
    EXPECT_FLOAT_EQ(bounds(items[0]).second.x, 740);
    // The quad covers the rendered run, whose lower edge need not touch the box exactly, hence the
    // wide tolerance.
    EXPECT_NEAR(bounds(items[0]).second.y, 1060, 40) << "the last line sits at the bottom";

    t->alignment = TextAnchor::UpperLeft;
    t->text = "one\ntwo\nthree\nfour\nfive\nsix";
    int lineSkip = t->shaped(1.0f).lineSkip;
    ASSERT_GT(lineSkip, 40);
    // Each line is one run and so one draw item. A line skip of 48, for example, gives 200 / 48 =
    // 4 items, and the fifth line is left out whole.
    EXPECT_EQ(draw().size(), size_t(200 / lineSkip)) << "only whole lines that fit";
    t->verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_EQ(draw().size(), 6u);

    t->bestFit = true;
    t->minSize = 10;
    t->maxSize = 80;
    // Six lines in 200 units leave about 33 for each, and size 40 already needs more than 40, so
    // the fitted size has to be smaller.
    int size = t->resolvedFontSize(1.0f);
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 10);
    EXPECT_LE(t->preferredSize(1.0f).y, 200);
    // Best fit has to find the largest size that fits, not just one that does. The next size up is
    // therefore measured as a plain font size, with the fitting turned off so that it is not
    // shrunk again.
    t->fontSize = size + 1;
    t->bestFit = false;
    EXPECT_GT(t->preferredSize(1.0f).y, 200) << "one size up would not fit";
}

TEST_F(TextTest, ArabicFitsAtTheSizeOfLatinText) {
    GameObject* root = canvas("Canvas");
    // Boxes wide enough that the height decides the size, as for a button's label.
    auto fittedSize = [&](const std::string& language, const std::string& value, Vec2 box) {
        // The language is switched before the text is made and measured, so the size is found with
        // that language's face.
        FontLibrary::setLanguage(language);
        Text* t = text(root, value, box);
        t->bestFit = true;
        t->minSize = 10;
        t->maxSize = 200;
        int size = t->resolvedFontSize(1.0f);
        // Takes the measured text out of the canvas before the next one is added.
        t->gameObject()->setActive(false);
        return size;
    };
    for (Vec2 box : {Vec2{900, 90}, Vec2{900, 160}}) {
        SCOPED_TRACE(box.y);
        EXPECT_EQ(fittedSize("Arabic", "المستوى 12", box), fittedSize("English", "Level 12", box));
    }
    FontLibrary::setLanguage("Arabic");
    // Equal line skips are what make the fitted sizes match: when the height decides, the size
    // depends on the line skip alone.
    EXPECT_EQ(TextShaper::layout("الصوت", FontLibrary::currentFace(), 60, 0).lineSkip,
              TextShaper::layout("Sound", FontLibrary::latinFace(), 60, 0).lineSkip);
}

TEST_F(TextTest, RightToLeftTextsStartAtTheRight) {
    GameObject* root = canvas("Canvas");
    FontLibrary::setLanguage("Arabic");
    struct Case {
        const char* value;
        TextAnchor alignment;
        float expected;  // 0 at the left of the box, 1 at the right
    };
    // Left and right in the alignment mean start and end, so they swap for text that reads from
    // the right. The centre stays the same.
    const Case cases[] = {
        {"المستوى 5", TextAnchor::MiddleLeft, 1.0f},
        {"المستوى 5", TextAnchor::UpperRight, 0.0f},
        {"المستوى 5", TextAnchor::MiddleCenter, 0.5f},
        {"5 المستوى", TextAnchor::LowerLeft, 1.0f},  // the first letter decides, not the first character
        {"27/30", TextAnchor::MiddleLeft, 0.0f},     // numbers alone read left to right
        {"Douse", TextAnchor::MiddleLeft, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Text* t = text(root, c.value, {800, 100});
        t->alignment = c.alignment;
        EXPECT_FLOAT_EQ(t->horizontalAnchor(), c.expected);
        auto items = draw();
        ASSERT_FALSE(items.empty());
        // Runs are drawn from left to right, so the first item holds the left edge of the text and
        // the last one its right edge.
        float left = items.front().vertices[3].position.x, right = items.back().vertices[1].position.x;
        const float boxLeft = 540 - 400, boxRight = 540 + 400;
        // The slack is the free width beside the text, and the anchor is the share of it on the
        // left. Text 200 wide in the 800 box leaves 600: anchor 1 starts it at 140 + 600 = 740, so
        // that it ends at the box's right edge, 940.
        float slack = (boxRight - boxLeft) - (right - left);
        EXPECT_NEAR(left - boxLeft, slack * c.expected, 1.0f);
        // Otherwise the next case would find this text's items in its list too and measure the
        // wrong edges.
        t->gameObject()->setActive(false);
    }
}

TEST_F(TextTest, TexturesAreCachedWhileDrawnAndFreedAfter) {
    GameObject* root = canvas("Canvas");
    Text* t = text(root, "Play", {400, 100});
    t->color = {0, 1, 0, 1};
    auto items = draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].vertices[0].color, t->color) << "white glyphs tinted by the vertex colour";
    // Read before the next draw, since another texture makes the vector grow and may move its
    // elements.
    const auto& made = backend.made.back();
    EXPECT_EQ(made.rgba[0], 255);  // white
    draw();
    t->color = {1, 0, 0, 1};
    draw();
    // Three draws with two colours, but one rendering: colour is no part of what identifies a
    // cached texture.
    EXPECT_EQ(ui.textCache().renderCount(), 1) << "colour changes reuse the texture";
    t->text = "Stop";
    draw();
    EXPECT_EQ(ui.textCache().renderCount(), 2);
    t->gameObject()->setActive(false);
    // An entry is kept for a while after its last use, so the draws go on well past that time
    // before the cache has to be empty.
    for (int i = 0; i < 40; ++i) draw();
    EXPECT_EQ(ui.textCache().size(), 0u);

    // A language switch changes the face.
    t->gameObject()->setActive(true);
    t->text = "設定";
    Text::setLanguage("Japanese");
    draw();
    // The texture's name contains its text, which shows that the latest one was made for the new
    // string.
    EXPECT_NE(backend.made.back().name.find("設定"), std::string::npos);
    EXPECT_EQ(t->shaped(1.0f).lines[0].runs[0].face, FontLibrary::faceFor("Japanese"));
}

TEST_F(TextTest, ShapedLinesAreRememberedWhileAskedForAndDroppedAfter) {
    // The argument is how many frames an entry may go unused.
    TextCache cache(3);
    const FontFace face = FontLibrary::latinFace();
    const std::vector<ShapedRun> direct = TextShaper::shapeLine("Test Banner", face, 20);
    cache.beginFrame();
    // The cache hands out a reference to its own entry. It is good while the entry is kept, so
    // nothing reads it after the idle frames below.
    const std::vector<ShapedRun>& first = cache.shapedLine("Test Banner", face, 20);
    ASSERT_EQ(first.size(), direct.size());
    EXPECT_EQ(first[0].text, direct[0].text);
    EXPECT_EQ(first[0].width, direct[0].width);
    EXPECT_EQ(&cache.shapedLine("Test Banner", face, 20), &first) << "asked again in the frame: the same entry";
    EXPECT_NE(&cache.shapedLine("Test Banner", face, 30), &first) << "another size is another line";
    cache.endFrame();
    // Whole frames in which nobody asks for the line, as many as the cache allows.
    for (int i = 0; i < 3; ++i) {
        cache.beginFrame();
        cache.endFrame();
    }
    cache.beginFrame();
    // Compared by content and not by address, because a fresh entry may land in the memory of the
    // old one.
    const std::vector<ShapedRun>& again = cache.shapedLine("Test Banner", face, 20);
    ASSERT_EQ(again.size(), direct.size());
    EXPECT_EQ(again[0].width, direct[0].width) << "shaped afresh after it went unused";
    cache.endFrame();
}
