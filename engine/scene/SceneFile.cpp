/*
 * Loads scenes and makes run-time template instances from a resources folder, holding awake back
 * until an object tree and its references are complete. Scenes go through build with a fresh
 * SceneBuilder; instantiate borrows a kept one and wakes the result itself. Copies of a SceneFile
 * share one Shared, and with it the template cache and the spare builder. Both paths need a
 * SceneManager to exist.
 */
#include "engine/scene/SceneFile.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateCache.h"
#include "engine/scene/Templates.h"

namespace douse {
namespace {

// Errors name files from the root folder's own name: "content/Scenes/fall_3.json".
std::string shownRootOf(const std::filesystem::path& root) {
    // A trailing slash leaves an empty last part, so "content/" takes the parent path and still
    // gives "content".
    std::filesystem::path clean = root.lexically_normal();
    if (clean.filename().empty()) clean = clean.parent_path();
    return clean.filename().string();
}

SceneManager& requireManager() {
    if (!SceneManager::hasInstance()) throw SceneError({}, "no SceneManager: create a Runtime first");
    return SceneManager::instance();
}

// Awake stays deferred while a file is built, also when building throws.
class DeferredAwake {
public:
    explicit DeferredAwake(SceneManager& manager) : manager_(manager) { manager_.beginDeferredAwake(); }
    ~DeferredAwake() { end(); }
    void end() {
        // Ends the deferral once only: instantiate calls end() early, and the destructor then does
        // nothing.
        if (active_) manager_.endDeferredAwake();
        active_ = false;
    }

private:
    SceneManager& manager_;
    bool active_ = true;
};

// Drops a half-built object at once. Nothing in it has awoken, so no hook needs to run.
void discard(GameObject* object) {
    object->setActive(false);  // so leaving an inactive parent cannot wake it
    object->transform().setParent(nullptr, false);
    // release() finds root objects only, hence the detaching above. The owner it returns is
    // dropped at once, so object must not be used afterwards.
    if (Scene* scene = object->scene()) scene->release(object);
}

}  // namespace

struct SceneFile::Shared {
    std::filesystem::path root;
    std::string shownRoot;
    TemplateCache templates;
    // Run-time instances (a hopper's rocks) are built by one kept builder whose lists keep
    // their storage; a build inside a build gets a builder of its own.
    std::unique_ptr<SceneBuilder> spareBuilder;
    bool spareBuilderBusy = false;

    // The members are initialised in declaration order, so root has to stay declared before the
    // two made from it.
    explicit Shared(std::filesystem::path r)
        : root(std::move(r)), shownRoot(shownRootOf(root)), templates(root, shownRoot) {}
};

namespace {

class BorrowedBuilder {
public:
    BorrowedBuilder(std::unique_ptr<SceneBuilder>& spare, bool& busy, TemplateCache& templates) : busy_(busy) {
        // The spare is already building further up the call stack, and sharing it would mix the
        // two builds' references and top objects.
        if (busy_) {
            own_ = std::make_unique<SceneBuilder>(templates);
            builder_ = own_.get();
            return;
        }
        if (!spare) spare = std::make_unique<SceneBuilder>(templates);
        builder_ = spare.get();
        busy_ = true;
        borrowed_ = true;
    }
    ~BorrowedBuilder() {
        if (!borrowed_) return;
        // Also runs when a build throws, so the next borrower starts with no leftovers. A builder
        // in own_ is simply destroyed.
        builder_->reset();
        busy_ = false;
    }
    BorrowedBuilder(const BorrowedBuilder&) = delete;
    BorrowedBuilder& operator=(const BorrowedBuilder&) = delete;
    SceneBuilder& get() { return *builder_; }

private:
    bool& busy_;
    bool borrowed_ = false;
    std::unique_ptr<SceneBuilder> own_;
    SceneBuilder* builder_ = nullptr;
};

}  // namespace

SceneFile::SceneFile(std::filesystem::path resourcesRoot)
    : shared_(std::make_shared<Shared>(std::move(resourcesRoot))) {}

const std::filesystem::path& SceneFile::resourcesRoot() const { return shared_->root; }

int SceneFile::cachedTemplateCount() const { return shared_->templates.size(); }

std::unique_ptr<Scene> SceneFile::loadScene(const std::string& name) const {
    std::string relative = "Scenes/" + name + ".json";
    // Worked out before the name check because its error shows it too: root "content" and name
    // "fall_3" give "content/Scenes/fall_3.json".
    std::string shown = shared_->shownRoot.empty() ? relative : shared_->shownRoot + "/" + relative;
    if (!isPlainResourcePath(name)) throw SceneError({shown}, "bad scene name");
    return build(shared_->root / relative, shown, name);
}

std::unique_ptr<Scene> SceneFile::loadSceneFile(const std::filesystem::path& file, const std::string& name) const {
    return build(file, file.string(), name);
}

std::unique_ptr<Scene> SceneFile::build(const std::filesystem::path& file, const std::string& shown,
                                        const std::string& name) const {
    // Declared first so that it is destroyed last: locations made during the build hold views into
    // this JSON. If building throws, the scene is unloaded while awake is still deferred.
    auto json = readJsonFile(file, shown);
    DeferredAwake deferred(requireManager());
    auto scene = std::make_unique<Scene>(name);
    SceneBuilder builder(shared_->templates);
    builder.buildScene(*json, shown, *scene);
    builder.finish();
    return scene;
}

GameObject* SceneFile::instantiate(const std::string& path, Vec2 position, float rotation, Transform* parent) const {
    SceneManager& manager = requireManager();
    DeferredAwake deferred(manager);
    BorrowedBuilder borrowed(shared_->spareBuilder, shared_->spareBuilderBusy, shared_->templates);
    SceneBuilder& builder = borrowed.get();
    GameObject* root = nullptr;
    try {
        root = builder.buildTemplate(path, parent ? nullptr : &manager.activeScene(), parent);
        // Set after the build, so the caller's values replace those of the template's root.
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
        builder.finish();
    } catch (...) {
        // The borrowed builder is reset only after this handler, so its list is still valid here.
        for (GameObject* made : builder.topObjects()) discard(made);
        throw;
    }
    // The references are resolved by now. The spare builder stays busy until the return, so an
    // instantiate called from within these two calls gets its own.
    deferred.end();
    manager.activateLoaded(*root);
    return root;
}

void SceneFile::install(SceneManager& manager) const {
    SceneFile files = *this;
    // The stored function holds a copy of the SceneFile, which keeps the shared cache alive after
    // this object is gone.
    manager.setSceneSource([files](const std::string& name) { return files.loadScene(name); });
    Templates::use(files);
}

}  // namespace douse
