/*
 * Makes a still picture of each level and, from the first level of a section, a section picture
 * too. A level is loaded and run for a few frames, then its world items alone are redrawn on the
 * target and read back as pixels. The bounds of the content and of the man, taken from the same
 * items, decide the crop, which is scaled, given rounded corners and written as PNG. One pixel
 * buffer is reused from level to level.
 */
#include "game/app/PreviewRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/app/PreviewImage.h"
#include "game/flow/LevelManager.h"
#include "game/play/Man.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough for resting bodies to settle on their supports, short enough that nothing the
// player is meant to start has happened yet.
constexpr int kSettleFrames = 10;
// Items wider or taller than this share of the screen are backdrop (sky, hills, ground), not
// what the level is about.
constexpr float kBackdropShare = 0.8f;
const Color kPanelEdge = Color::fromBytes(0xD9, 0xA5, 0x66);  // the entry panel's border

// The pixels covered by the level's own objects: world items that are not backdrop, drawn by
// the object at `path` or its children when a path is given.
PixelRect contentBounds(const std::vector<const DrawItem*>& items, const PixelRect& game, const std::string& path = "") {
    // The box starts inside out, so the first item that counts sets all four sides. If none does,
    // left stays greater than right and an empty rectangle is returned.
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (const DrawItem* item : items) {
        // The added slash keeps to real children: for the path "A/Man", "A/Man/Arm" is taken but
        // "A/Mantle" is not.
        if (!path.empty() && item->source != path && item->source.rfind(path + "/", 0) != 0) continue;
        float il = std::numeric_limits<float>::max(), it = il, ir = -il, ib = -il;
        for (const Vertex& v : item->vertices) {
            il = std::min(il, v.position.x), ir = std::max(ir, v.position.x);
            it = std::min(it, v.position.y), ib = std::max(ib, v.position.y);
        }
        // Size is tested before clipping, so a wide backdrop that is mostly off screen still
        // counts as backdrop. In a game area 1080 wide, items wider than 864 are left out.
        if (item->vertices.empty() || ir - il > kBackdropShare * game.w || ib - it > kBackdropShare * game.h) continue;
        il = std::max(il, float(game.x)), ir = std::min(ir, float(game.x + game.w));
        it = std::max(it, float(game.y)), ib = std::min(ib, float(game.y + game.h));
        if (il >= ir || it >= ib) continue;  // off screen
        left = std::min(left, il), right = std::max(right, ir), top = std::min(top, it), bottom = std::max(bottom, ib);
    }
    if (left > right) return {};
    return {int(left), int(top), int(right - left), int(bottom - top)};
}

bool writePicture(const fs::path& path, const std::vector<uint8_t>& frame, int frameWidth, int frameHeight,
                  const PixelRect& content, const PixelRect& subject, const PictureFormat& format) {
    // The cast keeps the aspect ratio from being an integer division: 300 by 400 must give 0.75,
    // not 0.
    PixelRect crop = framePicture(content, subject, Screen::gameRect(), float(format.width) / format.height);
    PreviewImage image = cropAndScale(frame, frameWidth, frameHeight, crop, format.width, format.height);
    roundCorners(image, format.cornerRadius, format.border, kPanelEdge);
    std::error_code ec;
    // An error here is not reported by itself; the result of the write below decides success.
    fs::create_directories(path.parent_path(), ec);
    return writePngFile(path.string(), image.rgba.data(), image.width, image.height, 4);
}

// Plays the level's first frames and draws what the world shows; false if it cannot be loaded.
bool renderLevel(Engine& engine, SdlRenderBackend& target, const std::string& scene, std::vector<uint8_t>& frame,
                 int& width, int& height, PixelRect& content, PixelRect& subject) {
    Input::reset();
    Time::setTimeScale(1);
    // Loading comes after the input and time scale resets, so the settling frames run the same way
    // for each level.
    if (!engine.scenes().loadSceneNow(scene)) return false;
    for (int i = 0; i < kSettleFrames; ++i) {
        Input::beginFrame();
        engine.frame(kFrameSeconds);
    }
    RenderSystem* render = RenderSystem::instance();
    if (!render) return false;
    std::vector<DrawItem> world;
    std::vector<const DrawItem*> worldItems;
    // Items are copied out of the last frame, which therefore has to come after the settling loop.
    for (const DrawItem& item : render->lastFrame().items())
        if (item.order.layer == 0) world.push_back(item);  // the interface and ads sit on higher layers
    // Pointers are taken only once world is complete, because growing the vector could move its
    // items and leave earlier pointers dangling.
    for (const DrawItem& item : world) worldItems.push_back(&item);
    Camera* camera = Camera::main();
    target.beginFrame(camera ? camera->backgroundColor : Color::black());
    target.draw(world);
    target.endFrame();
    content = contentBounds(worldItems, Screen::gameRect());
    Man* man = GameObject::findObjectOfType<Man>();
    // The man's bounds include his child objects. Without a man the subject is an empty rectangle.
    subject = man ? contentBounds(worldItems, Screen::gameRect(), man->gameObject()->path()) : PixelRect{};
    return target.readFrame(frame, width, height);
}

}  // namespace

int renderPreviews(Engine& engine, SdlRenderBackend& target, const fs::path& outDir, std::ostream& out) {
    auto started = std::chrono::steady_clock::now();  // only for the report line
    int rendered = 0, failed = 0;
    std::vector<uint8_t> frame;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        for (int l = 0; l < section.levelCount(); ++l) {
            LevelManager::sectionIndex = s;
            LevelManager::levelIndex = l;
            const std::string scene = LevelManager::levelSceneName(section, l);
            int w = 0, h = 0;
            PixelRect content, subject;
            if (!renderLevel(engine, target, scene, frame, w, h, content, subject)) {
                out << scene << ": FAILED: the scene could not be loaded or drawn\n";
                ++failed;
                continue;
            }
            fs::path preview = outDir / "LevelImg" / section.name / (std::to_string(section.sceneName[l]) + ".png");
            bool ok = writePicture(preview, frame, w, h, content, subject, kLevelPreviewFormat);
            // The section picture reuses the pixels already read for level 0, and is tried only if
            // the preview was written. Either failure counts the level once, so rendered and
            // failed add up to the number of levels.
            if (ok && l == 0)
                ok = writePicture(outDir / "SectionImg" / (section.name + ".png"), frame, w, h, content,
                                  subject, kSectionPictureFormat);
            if (!ok) {
                out << scene << ": FAILED: cannot write its pictures under " << outDir.string() << "\n";
                ++failed;
                continue;
            }
            ++rendered;
        }
    }
    Input::reset();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char line[120];
    // The newline is held back when something failed, so that the count joins the same line, as in
    // "rendered 47 previews in 3.10 s, 1 failed".
    std::snprintf(line, sizeof line, "rendered %d preview%s in %.2f s%s", rendered, rendered == 1 ? "" : "s", seconds,
                  failed ? "" : "\n");
    out << line;
    if (failed) out << ", " << failed << " failed\n";
    out.flush();
    return failed;
}

}  // namespace douse
