/*
 * Finds a font file for each language and keeps opened fonts by path, face and size. faceFor picks
 * candidate file names, findFile turns them into a path, and open() loads the font on first use
 * and sets its hinting, script and direction. All calls share one FontState for the whole process,
 * with no locking, so they must not run at the same time. Failures end in the Latin face, a null
 * font or a zero line box, and each is logged once.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/platform/Log.h"
#include "engine/ui/TextDirection.h"

namespace douse {
namespace {

// Orders (path, face, size) keys whether the path is held as a string or a view: clang 14 (the
// fuzz build's compiler) does not compare a tuple of a string with a tuple of a view.
struct FontKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        // Both keys are reduced to views for the comparison, so a lookup with a string_view builds
        // no string.
        return view(a) < view(b);
    }
    template <class K>
    static std::tuple<std::string_view, int, int> view(const K& k) {
        return {std::get<0>(k), std::get<1>(k), std::get<2>(k)};
    }
};

struct FontState {
    std::string language = "English";
    std::vector<std::string> directories;
    std::map<std::tuple<std::string, int, int>, TTF_Font*, FontKeyLess> open;  // looked up without a copy
    std::map<std::string, std::string> resolved;  // file name -> full path ("" when missing)
    std::set<std::string> reported;
};

FontState& state() {
    static FontState s;
    return s;
}

const std::vector<std::string>& systemDirectories() {
    static const std::vector<std::string> dirs{
        "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/noto", "/usr/share/fonts/TTF", "/usr/share/fonts/noto-cjk"};
    return dirs;
}

// The first of the candidate files found in the font folders.
std::string findFile(std::initializer_list<const char*> names) {
    auto& s = state();
    // Name order outranks folder order: the first name in a system folder beats the second name in
    // an added folder.
    for (const char* name : names) {
        auto cached = s.resolved.find(name);
        if (cached != s.resolved.end()) {
            // An empty path is a remembered miss, so the disk is not searched for that name again.
            if (!cached->second.empty()) return cached->second;
            continue;
        }
        std::string found;
        auto search = [&](const std::vector<std::string>& dirs) {
            for (const auto& dir : dirs) {
                std::error_code ec;
                std::filesystem::path p = std::filesystem::path(dir) / name;
                if (std::filesystem::exists(p, ec)) {
                    found = p.string();
                    return;
                }
            }
        };
        search(s.directories);
        if (found.empty()) search(systemDirectories());
        s.resolved[name] = found;
        if (!found.empty()) return found;
    }
    return {};
}

FontFace cjkFace(int index) {
    std::string path = findFile({"NotoSansCJK-Regular.ttc", "NotoSansCJKsc-Regular.otf"});
    if (path.empty()) return {};
    // The index picks a face within the .ttc collection; the .otf holds a single face, so every
    // CJK language then gets face 0.
    return {path, path.ends_with(".ttc") ? index : 0, "", false};
}

void reportOnce(const std::string& key, const std::string& message) {
    if (state().reported.insert(key).second) Log::error(message);
}

}  // namespace

void FontLibrary::setLanguage(std::string language) { state().language = std::move(language); }
const std::string& FontLibrary::language() { return state().language; }

void FontLibrary::addFontDirectory(std::string directory) {
    state().directories.push_back(std::move(directory));
    // Drops hits as well as misses: the new folder may hold a file that was missing, or one so far
    // taken from a system folder. Fonts already open stay open.
    state().resolved.clear();
}

FontFace FontLibrary::latinFace() {
    return {findFile({"NotoSans-Regular.ttf", "DejaVuSans.ttf"}), 0, "", false};
}

FontFace FontLibrary::faceFor(std::string_view language) {
    FontFace face;
    if (language == "Japanese") face = cjkFace(0);
    else if (language == "Korean") face = cjkFace(1);
    else if (language == "ChineseSimplified" || language == "Chinese") face = cjkFace(2);
    else if (language == "ChineseTraditional") face = cjkFace(3);
    else if (language == "Arabic")
        face = {findFile({"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf"}), 0, "Arab", languageReadsRightToLeft(language)};
    else if (language == "Thai") face = {findFile({"NotoSansThai-Regular.ttf", "NotoSerifThai-Regular.ttf"}), 0, "Thai", false};
    else return latinFace();
    if (!face.valid()) {
        // The key holds the language, so each one lacking a font is reported separately. Languages
        // not listed above take the Latin face without a message.
        reportOnce("face:" + std::string(language),
                   "FontLibrary: no font file for " + std::string(language) + "; using the Latin face");
        return latinFace();
    }
    return face;
}

const std::vector<std::string>& FontLibrary::gameLanguages() {
    static const std::vector<std::string> languages{
        "English", "ChineseSimplified", "ChineseTraditional", "Japanese", "Korean", "Russian", "German",
        "French", "Spanish", "Portuguese", "Arabic", "Thai", "Italian", "Turkish"};
    return languages;
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize) {
    if (!face.valid() || pixelSize <= 0) return nullptr;
    auto& s = state();
    if (auto it = s.open.find(std::tuple<std::string_view, int, int>(face.path, face.faceIndex, pixelSize));
        it != s.open.end())
        return it->second;
    // Runs at the first open. state() was built before the exit handler is registered, and exit
    // works in reverse order, so the handler still finds the font map alive.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            reportOnce("init", std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
            return nullptr;
        }
        // Fonts live until exit unless closed earlier.
        std::atexit([] {
            // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
            closeAll();
            if (TTF_WasInit()) TTF_Quit();
        });
    }
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.faceIndex);
    if (!font) {
        // A failure is not cached: later calls try again, but the message for this path is not
        // repeated.
        reportOnce("open:" + face.path, "FontLibrary: cannot open " + face.path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (!face.script.empty()) TTF_SetFontScriptName(font, face.script.c_str());
    if (face.rightToLeft) TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    // Script and direction are not in the key, so faces with the same path and index must agree on
    // both; the first one opened sets them.
    s.open[std::make_tuple(face.path, face.faceIndex, pixelSize)] = font;
    return font;
}

bool FontLibrary::provides(const FontFace& face, uint32_t codepoint) {
    // Coverage does not depend on size; one small instance answers for all.
    TTF_Font* font = open(face, 16);
    return font && TTF_GlyphIsProvided32(font, codepoint);
}

LineBox FontLibrary::lineBox(const FontFace& face, int pixelSize) {
    const FontFace latin = latinFace();
    TTF_Font* font = open(face.script == "Arab" && latin.valid() ? latin : face, pixelSize);
    // Matters when the Latin file was found but cannot be opened: the Arabic face then supplies
    // its own box.
    if (!font) font = open(face, pixelSize);
    if (!font) return {};
    return {TTF_FontAscent(font), TTF_FontLineSkip(font)};
}

// Pointers handed out by open() are dead after this; the next open() loads the font anew.
void FontLibrary::closeAll() {
    auto& s = state();
    for (auto& [key, font] : s.open) TTF_CloseFont(font);
    s.open.clear();
}

}  // namespace douse
