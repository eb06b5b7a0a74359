/*
 * Checks the built skin art on disk against the man's template. The part names are collected from
 * the template's JSON, and each of the 40 skin folders must then hold a PNG for every name, plus a
 * 128 by 128 thumbnail whose pixels no other skin shares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteCache.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

namespace fs = std::filesystem;

// The sprite names the man's template shows: the keys every skin folder must hold.
std::set<std::string> partKeys() {
    std::set<std::string> keys;
    // A lambda cannot name itself, so it receives itself as an argument to recurse.
    auto visit = [&](auto& self, const nlohmann::json& node) -> void {
        // Returning here skips the children of an inactive node as well.
        if (!node.value("active", true)) return;  // his moods' overlays, shown now and then
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SpriteRenderer") {
                std::string sprite = c.value("sprite", "");
                // Keeps what follows the last slash, "head" from "Art/Man/man0/head"; without a
                // slash, rfind gives npos, npos + 1 wraps to 0 and the whole name stays.
                keys.insert(sprite.substr(sprite.rfind('/') + 1));
            }
        for (const auto& child : node.value("children", nlohmann::json::array())) self(self, child);
    };
    visit(visit, nlohmann::json::parse(readFile(fs::path(DOUSE_BUILT_CONTENT) / "Templates/Play/Man.json")));
    return keys;
}

TEST(SkinArt, EverySkinHasEveryPartOfTheManAndAThumbnailOfItsOwn) {
    const std::set<std::string> keys = partKeys();
    ASSERT_EQ(keys, (std::set<std::string>{"arm", "fuse", "head", "leg", "spark", "torso"}));
    std::map<std::string, int> thumbnails;  // pixels -> skin
    for (int id = 0; id < 40; ++id) {
        const fs::path folder = fs::path(DOUSE_BUILT_CONTENT) / "Art/Man" / ("man" + std::to_string(id));
        for (const std::string& key : keys) EXPECT_TRUE(fs::exists(folder / (key + ".png"))) << folder << " " << key;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(loadPngPixels((folder / "shortcut.png").string(), rgba, w, h)) << id;
        EXPECT_EQ(w, 128);
        EXPECT_EQ(h, 128);
        // emplace leaves an existing entry alone, so on a duplicate at->second is the earlier skin
        // with the same pixels.
        auto [at, fresh] = thumbnails.emplace(std::string(rgba.begin(), rgba.end()), id);
        EXPECT_TRUE(fresh) << "skin " << id << " looks exactly like skin " << at->second;
    }
}

}  // namespace
}  // namespace douse::test
