// Every text of every screen, in every language, laid out at the reference size, must fit its
// box: a translation that is longer than the English one is the usual way a label spills out of
// its button or loses its last line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Utf8.h"
#include "game/app/GameRegistration.h"
#include "game/core/LocalizationManager.h"
#include "game/core/LocalizationText.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/rewards/DialogLotteryTripple.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace douse;

namespace {

// The template files that hold a text, as template paths ("Dialogs/Loading").
std::vector<std::string> templatesWithText() {
    std::vector<std::string> out;
    fs::path root = fs::path(DOUSE_BUILT_CONTENT) / "Templates";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("\"type\": \"Text\"") == std::string::npos) continue;
        fs::path rel = fs::relative(entry.path(), root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The largest values a save holds in play: every level passed with three stars (the star
// counters at their longest, "189/189"), and the stocks of hints and coins at the limit the
// capped additions hold them to.
void fillTheSave() {
    LevelManager::reset();
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const int levels = LevelManager::getSection(s).levelCount();
        for (int l = 0; l < levels; ++l) PrefManager::setStar(s, l, 3);
        PrefManager::setUnlockLevel(s, levels);
    }
    PrefManager::setLevelPassed(LevelManager::getLevelCountBeforeSection(LevelManager::getSectionCount()));
    PrefManager::setCoin(PrefManager::kMaxCount);
    PrefManager::setHintCount(PrefManager::kMaxCount);
    LevelManager::reset();  // the catalogue sums the stars again on its next use
}

bool separatesWordsWithSpaces(const std::string& language) {
    return language != "Chinese" && language != "ChineseTraditional" && language != "Japanese" && language != "Thai";
}

// Why a text does not fit its rect at the reference scale, or empty when it does.
std::string overflow(Text& text) {
    if (text.text.empty() || !text.rectTransform()) return {};
    // Texts that are shown only in some states are checked too: refresh the localised ones.
    if (auto* loc = text.gameObject()->getComponent<LocalizationText>()) loc->refresh();
    // A box that grows with its text (a badge) is sized when it is drawn: size it now.
    if (Transform* parent = text.transform().parent())
        if (auto* fitter = parent->gameObject().getComponent<ContentSizeFitter>()) fitter->fit(1.0f);
    const UiRect rect = text.rectTransform()->rect();
    const ShapedText& s = text.shaped(1.0f);
    if (s.lines.empty()) return {};
    std::ostringstream why;
    if (s.width > std::ceil(rect.width) + 1) why << "width " << s.width << " > " << rect.width;
    // Wrapping breaks a word that is wider than the box in the middle; only scripts that
    // separate words with spaces can be judged so.
    if (separatesWordsWithSpaces(Text::language())) {
        const int pixelSize = text.resolvedFontSize(1.0f);
        std::istringstream words(text.text);
        for (std::string word; words >> word;) {
            const int w = TextShaper::measureLine(word, FontLibrary::currentFace(), pixelSize);
            if (w > std::ceil(rect.width) + 1) why << (why.tellp() ? ", " : "") << "word \"" << word << "\" " << w << " > " << rect.width;
        }
    }
    const float height = float(s.lines.size() * s.lineSkip);
    // A single line is centred on its box whatever the font's line gap (the Arabic and Thai
    // faces have tall ones); more lines than fit are lost (truncate) or drawn over what lies
    // below (overflow).
    const bool tooTall = s.lines.size() > 1 && height > rect.height + 1;
    if (tooTall) why << (why.tellp() ? ", " : "") << s.lines.size() << " line(s), height " << height << " > " << rect.height;
    return why.str();
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScreen::set(1080, 1920);
        Input::reset();
        registerGameComponents();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        engine.reset();
        LevelManager::reset();
        LocalizationManager::resetInstance();
        Time::setTimeScale(1.0f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(1.0 / 60.0);
        }
    }
    // Checks every text now loaded; each misfit is one line of `problems`.
    void checkLoaded(const std::string& screen, const std::string& language) {
        for (Text* text : GameObject::findObjectsOfType<Text>(true)) {
            std::string why = overflow(*text);
            if (!why.empty())
                problems << language << " " << screen << " " << text->gameObject()->path() << " \"" << text->text
                         << "\": " << why << "\n";
        }
    }
    void loadAndCheck(const std::string& scene, const std::string& screen, const std::string& language) {
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene)) << scene;
        frames(3);
        checkLoaded(screen, language);
    }

    test::TempDir data{"text-fit"};
    std::unique_ptr<Engine> engine;
    std::ostringstream problems;
};

}  // namespace

TEST_F(TextFitTest, EveryScreenTextFitsItsBoxInEveryLanguage) {
    const std::vector<std::string> templates = templatesWithText();
    ASSERT_FALSE(templates.empty());
    // Counters set by code grow with the save: a new player's and a full save's.
    for (const bool full : {false, true}) {
        if (full) fillTheSave();
        const std::string save = full ? "full save" : "new save";
        for (const auto& [language, name] : LocalizationManager::languages()) {
            LocalizationManager::Instance().setLanguage(language);
            const std::string where = language + " " + save;
            loadAndCheck("Home", "Home", where);
            for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
                LevelManager::sectionIndex = s;
                loadAndCheck("Section", "Section(" + LevelManager::getSection(s).name + ")", where);
                loadAndCheck("Level", "Level(" + LevelManager::getSection(s).name + ")", where);
            }
            LevelManager::sectionIndex = 0;
            LevelManager::levelIndex = 0;
            loadAndCheck(LevelManager::levelSceneName(LevelManager::getSection(0), 0), "Level 1", where);
            if (GameObject* retry = GameObject::find("GameController/hud/failTry")) {
                retry->setActive(true);  // the retry countdown writes its text when it starts
                frames(1);
                checkLoaded("Level 1 (retry countdown)", where);
            }
            // Dialogs and list items, each on the dialog canvas of the demo scene.
            ASSERT_TRUE(engine->scenes().loadSceneNow("DialogDemo"));
            GameObject* canvas = GameObject::find("Canvas");
            ASSERT_NE(canvas, nullptr);
            for (const std::string& path : templates) {
                GameObject* obj = Templates::instantiate(path, {0, 0}, 0, &canvas->transform());
                if (!obj) continue;  // a world-space template (an effect); nothing to lay out here
                frames(2);
                checkLoaded(path, where);
                GameObject::destroy(obj);
                frames(1);
            }
        }
    }
    EXPECT_EQ(problems.str(), "");
}

// The reward dialogs with the longest numbers they can show, stacked as the game stacks them:
// the daily reward's sixteen days, the wheel over it, the triple offer of the largest chest,
// the shop, the counting chest, and a balance at the int limit.
TEST_F(TextFitTest, RewardDialogsFitTheirLongestNumbersInEveryLanguage) {
    constexpr int kMost = std::numeric_limits<int32_t>::max();
    for (const auto& [language, name] : LocalizationManager::languages()) {
        LocalizationManager::Instance().setLanguage(language);
        PrefManager::setCoin(kMost);
        PrefManager::setHintCount(kMost);
        PrefManager::setDailyRewardClaimCount(0);
        PrefManager::setLastDailyRewardClaim(0);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
        frames(15);  // the daily reward opens after 0.2 s
        DialogController* dialogs = DialogController::instance.get();
        ASSERT_NE(dialogs, nullptr);
        ASSERT_TRUE(dialogs->IsDialogShowing(DialogType::dailyReward));
        dialogs->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "");
        auto* offer = dynamic_cast<DialogLotteryTripple*>(dialogs->GetDialog(DialogType::lotteryTripple, ""));
        ASSERT_NE(offer, nullptr);
        offer->coins = kMost;
        dialogs->ShowDialog(offer, DialogShow::OVER_CURRENT);
        dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "click");
        PrefManager::setTimeGoldBeginTime(0.5);  // a chest counting down from 02:00:00 at hour 0
        Templates::instantiate("Rewards/TimeGold", {0, 0}, 0, &GameObject::find("Canvas")->transform());
        frames(3);
        checkLoaded("Rewards", language);
    }
    EXPECT_EQ(problems.str(), "");
}

namespace {

constexpr int kPixelSize = 40;

// The lines of text wrapped at every width that ends a prefix of it, so a greedy wrap is made
// to consider every place it could break; each result goes to check. Widths below the widest
// piece that may not be broken (whose lines must break where they can) are skipped.
template <typename Check>
void wrapAtEveryPrefixWidth(const std::string& language, const std::string& text, const std::string& widestPiece,
                            Check check) {
    const FontFace face = FontLibrary::faceFor(language);
    const int minWidth = TextShaper::measureLine(widestPiece, face, kPixelSize);
    const auto chars = decodeUtf8(text);
    for (size_t n = 1; n < chars.size(); ++n) {
        const int width = TextShaper::measureLine(text.substr(0, chars[n].offset), face, kPixelSize);
        if (width >= minWidth) check(TextShaper::wrapParagraph(text, face, kPixelSize, width), width);
    }
}

}  // namespace

TEST(TextFitLineBreaks, JapaneseLinesNeverStartWithClosingMarksNorEndWithOpeningOnes) {
    const std::string text = "レベルをクリアしました。次は「ボーナス」ステージです、『スター』を集めよう……ちょっと待ってね〜！";
    const std::u32string noStart = U"、。」』）！？ーっゃゅょッャュョァィゥェォ…〜";
    const std::u32string noEnd = U"「『（";
    wrapAtEveryPrefixWidth("Japanese", text, "ちょっ", [&](const std::vector<std::string>& lines, int width) {
        std::string joined;
        for (const std::string& line : lines) {
            const auto cs = decodeUtf8(line);
            ASSERT_FALSE(cs.empty()) << width;
            EXPECT_EQ(noStart.find(char32_t(cs.front().codepoint)), std::u32string::npos) << width << " px: " << line;
            if (&line != &lines.back())
                EXPECT_EQ(noEnd.find(char32_t(cs.back().codepoint)), std::u32string::npos) << width << " px: " << line;
            joined += line;
        }
        EXPECT_EQ(joined, text) << width << " px: nothing lost";
    });
}

TEST(TextFitLineBreaks, ThaiBreaksOnlyBetweenWords) {
    const std::vector<std::string> words = {"ยินดี", "ด้วย", "คุณ", "ผ่าน", "ด่าน", "นี้", "แล้ว",
                                            "แตะ", "เพื่อ", "เล่น", "ด่าน", "ต่อ", "ไป"};
    std::string text;
    std::set<size_t> wordEnds;
    for (const std::string& word : words) wordEnds.insert((text += word).size());
    const FontFace thai = FontLibrary::faceFor("Thai");
    const std::string widestWord = *std::max_element(words.begin(), words.end(), [&](auto& a, auto& b) {
        return TextShaper::measureLine(a, thai, kPixelSize) < TextShaper::measureLine(b, thai, kPixelSize);
    });
    wrapAtEveryPrefixWidth("Thai", text, widestWord, [&](const std::vector<std::string>& lines, int width) {
        size_t at = 0;
        for (const std::string& line : lines) {
            at += line.size();
            EXPECT_TRUE(wordEnds.count(at)) << width << " px: the line \"" << line << "\" ends inside a word";
        }
        EXPECT_EQ(at, text.size()) << width << " px: nothing lost";
    });
}
