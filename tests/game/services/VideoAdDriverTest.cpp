/*
 * Starts the real game binary without a window and judges the video panel on the Home scene by
 * what the run leaves behind. runHome() writes a configuration, runs the program and collects two
 * screenshots and a state dump. The helpers above it find an object in the dump, load the pictures
 * and compare them pixel by pixel. The test itself runs "on" twice and "On" once, and compares the
 * three.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace douse::test {
namespace {

// Pixels are stored row after row, three bytes each and without padding, which at() relies on:
// with a width of 1080, pixel (2, 1) starts at byte (1080 + 2) * 3 = 3246. at() does no range
// check, so callers keep x and y inside the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

Picture loadPicture(const fs::path& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    // A file that cannot be loaded gives a picture of 0 x 0. The width check in the test catches
    // that before any pixel is read.
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows in a surface may be padded, so each start is found with pitch and only the w * 3
        // bytes of real pixels are copied.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        p.rgb.insert(p.rgb.end(), row, row + s->w * 3);
    }
    SDL_FreeSurface(s);
    return p;
}

// Both corners belong to the box, hence the + 1: x0 = 3 and x1 = 5 is 3 wide. It starts inside
// out, so the first point given to min and max sets all four sides, and a box without points still
// reports empty().
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// Where two pictures of one size differ.
Box differences(const Picture& a, const Picture& b) {
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y))) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

int differingPixels(const Picture& a, const Picture& b, const Box& inside) {
    int n = 0;
    // The bounds are inclusive, as in Box. For an empty box the loop does not run and the result
    // is 0.
    for (int y = inside.y0; y <= inside.y1; ++y)
        for (int x = inside.x0; x <= inside.x1; ++x) n += !std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y));
    return n;
}

// activeSelf of the object at this path in a --dump-state file; false when it is not there.
bool activeInDump(const fs::path& dump, const std::string& path) {
    // With exceptions turned off, text that does not parse comes back as a discarded value, and
    // the object then counts as not active.
    const nlohmann::json doc = nlohmann::json::parse(readFile(dump), nullptr, false);
    if (doc.is_discarded()) return false;
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<bool(const nlohmann::json&, const std::string&)> find = [&](const nlohmann::json& list,
                                                                              const std::string& rest) {
        // Takes the first part of the path: "Canvas/promotion" gives "Canvas". Without a '/'
        // find() returns npos and head is all of rest, which marks the last step below.
        const std::string head = rest.substr(0, rest.find('/'));
        for (const auto& o : list)
            if (o.value("name", "") == head) {
                if (head.size() == rest.size()) return o.value("active", false);
                // The + 1 skips the '/'. The search stays with the first object of that name, so a
                // later sibling with the same name is not tried.
                return find(o["children"], rest.substr(head.size() + 1));
            }
        return false;
    };
    return find(doc["objects"], path);
}

// Home with the remote switch set to `value`, through the headless driver: screenshots after 2
// frames (the panel's first picture) and 122 (two seconds later), and the dump.
int runHome(const TempDir& dir, const std::string& run, const std::string& value) {
    const fs::path data = dir / run;
    fs::create_directories(data);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the game starts.
    std::ofstream(data / "remote_config.json")
        << "{\"recommend_app_switch\": \"" << value << "\", \"recommend_video_url\": \"Video/promo.mp4\", "
        << "\"recommend_store_url\": \"https://douse.example.com/store/puddle\", \"recommend_app_name\": \"Puddle Jump\"}";
    // Single quotes keep paths with spaces in one piece for the shell. The error output goes to
    // err.txt, which the test prints when a run fails.
    const std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless --scene Home --frames 130 --data-dir '" +
                            data.string() + "' --screenshot 2:'" + (data / "first.png").string() + "' --screenshot 122:'" +
                            (data / "later.png").string() + "' --dump-state '" + (data / "dump.json").string() +
                            "' 2>'" + (data / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code. A run that was ended by a signal has no
    // exit code and gives -1, which fails the comparison with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VideoAdDriverTest, ThePanelAppearsAfterTheFetchWithOnAndItsVideoMovesOnRepeatably) {
    TempDir dir("videoad-driver");
    // Each run has a data directory of its own, so nothing saved by one can change the pictures of
    // the next.
    for (const char* run : {"a", "b"}) ASSERT_EQ(runHome(dir, run, "on"), 0) << readFile(dir / run / "err.txt");
    // Differs from "on" only in its capital letter and must leave the panel hidden: the switch is
    // compared exactly.
    ASSERT_EQ(runHome(dir, "hidden", "On"), 0) << readFile(dir / "hidden/err.txt");

    const std::string panel = "Canvas/promotion/VideoAd/panel";
    EXPECT_TRUE(activeInDump(dir / "a/dump.json", panel));
    EXPECT_FALSE(activeInDump(dir / "hidden/dump.json", panel));

    // The same input gives the same pictures.
    EXPECT_EQ(readFile(dir / "a/first.png"), readFile(dir / "b/first.png"));
    EXPECT_EQ(readFile(dir / "a/later.png"), readFile(dir / "b/later.png"));

    // The panel is where "on" and "On" differ; two seconds on, the video inside it has moved.
    const Picture first = loadPicture(dir / "a/first.png"), later = loadPicture(dir / "a/later.png");
    const Picture hidden = loadPicture(dir / "hidden/first.png");
    // Checks the sizes first, since differences() reads both pictures at the same coordinates.
    ASSERT_EQ(first.width, 1080);
    ASSERT_EQ(hidden.width, first.width);
    const Box box = differences(first, hidden);
    ASSERT_FALSE(box.empty());
    // A minimum size, so that a few stray pixels cannot pass for the panel.
    EXPECT_GT(box.width(), 200);
    EXPECT_GT(box.height(), 150);
    // More than a quarter of the box has to change: for a box of 400 x 300 that is over 30000
    // pixels.
    EXPECT_GT(differingPixels(first, later, box), box.width() * box.height() / 4);
}

}  // namespace
}  // namespace douse::test
