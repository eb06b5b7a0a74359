// Scenes/<name>.json and Templates/<path>.json: the input is a scene ({"objects": [...]}) or,
// if it has no "objects", a template. Either is built against the game's own templates, art
// and texts, woken (bodies, colliders and joints made) and run for a few frames, then thrown
// away with everything it left in the kept-across-loads scene.
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RecordingBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/GameRegistration.h"
#include "game/flow/PackagingError.h"

namespace {

namespace fs = std::filesystem;
using namespace douse;

constexpr int kFrames = 3;
constexpr const char* kSceneName = "FuzzScene";
constexpr const char* kEmptyScene = "FuzzEmpty";
constexpr const char* kTemplatePath = "Fuzz/Input";

struct Stopped {};

// The built content seen through links, with a Templates folder of our own so the input can
// sit among the game's templates as Templates/Fuzz/Input.json.
fs::path makeResources() {
    const fs::path content = fuzz::builtContent();
    const fs::path root = fuzz::scratchDirectory() / "content";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "Templates" / "Fuzz");
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "Templates") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "Templates"))
        fs::create_symlink(entry.path(), root / "Templates" / entry.path().filename());
    return root;
}

struct Harness {
    fs::path resources = makeResources();
    fs::path data = fuzz::scratchDirectory() / "data";
    fs::path sceneFile = fuzz::scratchDirectory() / "FuzzScene.json";
    RecordingBackend backend{1080, 1920};
    std::unique_ptr<Engine> engine;

    Harness() {
        fs::create_directories(data);
        PackagingError::setHandlerForTests([](const std::string&) { throw Stopped{}; });
        registerGameComponents();
        engine = std::make_unique<Engine>(EngineSettings{data, resources, true, &backend});
    }

    // Scene inputs come from the engine's own files (templates parsed once); template inputs
    // from fresh ones, since a template file is read only once per SceneFile.
    void useSource(const SceneFile& files, bool templateInput) {
        fs::path file = sceneFile;
        engine->scenes().setSceneSource([files, file, templateInput](const std::string& name) -> std::unique_ptr<Scene> {
            if (name == kEmptyScene || (name == kSceneName && templateInput)) return std::make_unique<Scene>(name);
            if (name == kSceneName) return files.loadSceneFile(file, name);
            return files.loadScene(name);
        });
    }

    void clear() {
        engine->scenes().setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
        engine->scenes().loadSceneNow(kEmptyScene);
        engine->scenes().persistentScene().unload();
        Time::setTimeScale(1);
    }
};

void runFrames(Engine& engine) {
    for (int i = 0; i < kFrames; ++i) engine.frame(1.0 / 60.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    static Harness harness;
    const std::string_view text = fuzz::asText(data, size);
    const bool templateInput = text.find("\"objects\"") == std::string_view::npos;
    try {
        if (!templateInput) {
            Files::writeAllText(harness.sceneFile, text);
            harness.useSource(harness.engine->sceneFiles(), false);
            if (harness.engine->scenes().loadSceneNow(kSceneName)) runFrames(*harness.engine);
        } else {
            Files::writeAllText(harness.resources / "Templates" / (std::string(kTemplatePath) + ".json"), text);
            SceneFile files(harness.resources);
            harness.useSource(files, true);
            harness.engine->scenes().loadSceneNow(kSceneName);
            try {
                files.instantiate(kTemplatePath, {0, 0}, 0);
                runFrames(*harness.engine);
            } catch (const SceneError&) {
            }
        }
    } catch (const Stopped&) {
    }
    harness.clear();
    return 0;
}
