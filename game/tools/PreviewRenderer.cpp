#include "game/tools/PreviewRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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
#include "game/tools/PreviewImage.h"
#include "game/flow/LevelManager.h"
#include "game/play/FirstUserGuideHand.h"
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

// A level's drawn world and where its objects are in it (output pixels).
struct LevelShot {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    PixelRect content;              // every object that is not backdrop
    PixelRect subject;              // the man
    std::vector<PixelRect> pieces;  // each item that is not backdrop, on screen
};

// The item's on-screen rectangle; empty for backdrop (sky, hills, ground) and off-screen items.
PixelRect pieceOf(const DrawItem& item, const PixelRect& game) {
    if (item.vertices.empty()) return {};
    float l = item.vertices[0].position.x, r = l, t = item.vertices[0].position.y, b = t;
    for (const Vertex& v : item.vertices) {
        l = std::min(l, v.position.x), r = std::max(r, v.position.x);
        t = std::min(t, v.position.y), b = std::max(b, v.position.y);
    }
    if (r - l > kBackdropShare * game.w || b - t > kBackdropShare * game.h) return {};
    l = std::max(l, float(game.x)), r = std::min(r, float(game.x + game.w));
    t = std::max(t, float(game.y)), b = std::min(b, float(game.y + game.h));
    if (l >= r || t >= b) return {};
    return {int(l), int(t), int(std::ceil(r - l)), int(std::ceil(b - t))};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, bottom - t};
}

bool drawnBy(const DrawItem& item, const std::string& path) {
    return !path.empty() && (item.source == path || item.source.rfind(path + "/", 0) == 0);
}

bool writePicture(const fs::path& path, const LevelShot& shot, const PictureFormat& format) {
    PixelRect crop =
        framePicture(shot.content, shot.subject, shot.pieces, Screen::gameRect(), float(format.width) / format.height);
    PreviewImage image = cropAndScale(shot.rgb, shot.width, shot.height, crop, format.width, format.height);
    roundCorners(image, format.cornerRadius, format.border, kPanelEdge);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return writePngFile(path.string(), image.rgba.data(), image.width, image.height, 4);
}

// Plays the level's first frames and draws what the world shows; false if it cannot be loaded.
bool renderLevel(Engine& engine, SdlRenderBackend& target, const std::string& scene, LevelShot& shot) {
    Input::reset();
    Time::setTimeScale(1);
    if (!engine.scenes().loadSceneNow(scene)) return false;
    // A guide hand teaches the first tap; the picture shows the level, not the lesson.
    for (auto* hand : GameObject::findObjectsOfType<FirstUserGuideHand>()) hand->gameObject()->setActive(false);
    for (int i = 0; i < kSettleFrames; ++i) {
        Input::beginFrame();
        engine.frame(kFrameSeconds);
    }
    RenderSystem* render = RenderSystem::instance();
    if (!render) return false;
    std::vector<DrawItem> world;
    for (const DrawItem& item : render->lastFrame().items())
        if (item.order.layer == 0) world.push_back(item);  // the interface and ads sit on higher layers
    Camera* camera = Camera::main();
    target.beginFrame(camera ? camera->backgroundColor : Color::black());
    target.draw(world);
    target.endFrame();

    Man* man = GameObject::findObjectOfType<Man>();
    const std::string manPath = man ? man->gameObject()->path() : "";
    shot.content = shot.subject = {};
    shot.pieces.clear();
    for (const DrawItem& item : world) {
        PixelRect piece = pieceOf(item, Screen::gameRect());
        if (piece.w <= 0) continue;
        shot.pieces.push_back(piece);
        shot.content = unite(shot.content, piece);
        if (drawnBy(item, manPath)) shot.subject = unite(shot.subject, piece);
    }
    return target.readFrame(shot.rgb, shot.width, shot.height);
}

}  // namespace

int renderPreviews(Engine& engine, SdlRenderBackend& target, const fs::path& outDir, std::ostream& out) {
    auto started = std::chrono::steady_clock::now();  // only for the report line
    int rendered = 0, failed = 0;
    LevelShot shot;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        for (int l = 0; l < section.levelCount(); ++l) {
            LevelManager::sectionIndex = s;
            LevelManager::levelIndex = l;
            const std::string scene = LevelManager::levelSceneName(section, l);
            if (!renderLevel(engine, target, scene, shot)) {
                out << scene << ": FAILED: the scene could not be loaded or drawn\n";
                ++failed;
                continue;
            }
            fs::path preview = outDir / "LevelImg" / section.name / (std::to_string(section.sceneName[l]) + ".png");
            bool ok = writePicture(preview, shot, kLevelPreviewFormat);
            if (ok && l == 0)
                ok = writePicture(outDir / "SectionImg" / (section.name + ".png"), shot, kSectionPictureFormat);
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
    std::snprintf(line, sizeof line, "rendered %d preview%s in %.2f s%s", rendered, rendered == 1 ? "" : "s", seconds,
                  failed ? "" : "\n");
    out << line;
    if (failed) out << ", " << failed << " failed\n";
    out.flush();
    return failed;
}

}  // namespace douse
