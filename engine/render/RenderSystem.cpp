/*
 * Turns the loaded scenes into one backend frame per render() call, or into none when skipping is
 * on and the picture has not changed. Each call first passes the backend's size to Screen, because
 * the view is derived from it, then refills one reused list from the renderers and the sources.
 * The list is compared with the remembered frame only after sorting, so the comparison sees the
 * items in the order they are drawn. Renderers, ids and damage keep their storage between frames.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace douse {

RenderSystem* RenderSystem::instance_ = nullptr;

RenderSystem::RenderSystem(RenderBackend& backend) : backend_(backend) {
    instance_ = this;
    // A system built before a Runtime exists is not registered with it, so something else has to
    // call its render().
    if (Runtime::exists()) {
        Runtime::current().addSystem(this);
        addedToRuntime_ = true;
    }
}

RenderSystem::~RenderSystem() {
    if (addedToRuntime_ && Runtime::exists()) Runtime::current().removeSystem(this);
    // Only the current holder clears the pointer: destroying an older system leaves a newer one
    // reachable.
    if (instance_ == this) instance_ = nullptr;
}

RenderSystem* RenderSystem::instance() { return instance_; }

void RenderSystem::addSource(DrawSource* source) {
    // An object added twice gets two entries and draws twice; removing it by pointer drops both.
    // Objects take an id too, because render() finds entries by id.
    if (source) sources_.push_back({nextSourceId_++, source, {}});
}

void RenderSystem::removeSource(DrawSource* source) {
    std::erase_if(sources_, [&](const Source& s) { return s.object == source; });
}

int RenderSystem::addSource(SourceFunction source) {
    int id = nextSourceId_++;
    sources_.push_back({id, nullptr, std::move(source)});
    return id;
}

void RenderSystem::removeSource(int id) {
    std::erase_if(sources_, [&](const Source& s) { return s.id == id; });
}

std::vector<Renderer*> RenderSystem::collectRenderers() {
    std::vector<Renderer*> out;
    collectRenderers(out);
    return out;
}

void RenderSystem::collectRenderers(std::vector<Renderer*>& out) {
    out.clear();
    if (!SceneManager::hasInstance()) return;
    GameObject::forEachLoadedRoot([&](GameObject& root) {
        root.walk([&](GameObject& go) {
            for (const auto& c : go.components())
                if (auto* r = componentCast<Renderer>(c.get()); r && r->isActiveAndEnabled()) out.push_back(r);
            return true;
        }, false);
        return true;
    });
}

void RenderSystem::render() {
    // The backend's output is the truth for the frame's size (the window may have resized).
    Screen::setOutputSize(backend_.outputWidth(), backend_.outputHeight());
    Camera* camera = SceneManager::hasInstance() ? Camera::main() : nullptr;
    view_.camera = camera;
    view_.world = camera ? camera->worldToPixels() : Camera::defaultWorldToPixels();
    view_.gameRect = Screen::gameRect();
    view_.viewRect = Screen::viewRect();
    view_.safeArea = Screen::safeArea();
    view_.outputWidth = Screen::outputWidth();
    view_.outputHeight = Screen::outputHeight();

    list_.clear();
    // Which renderers are active changes only with the scene's structure.
    if (!renderersValid_ || renderersVersion_ != SceneManager::structureVersion()) {
        // These raw pointers are reused until the structure version moves, so freeing a renderer
        // or switching one on or off has to raise that version.
        collectRenderers(renderers_);
        renderersVersion_ = SceneManager::structureVersion();
        renderersValid_ = true;
    }
    for (Renderer* r : renderers_) r->draw(list_, view_.world);
    // A source may add or remove sources while drawing: walk the ids and look each one up.
    std::vector<int>& ids = sourceIds_;
    ids.clear();
    for (const Source& s : sources_) ids.push_back(s.id);
    // With ids 1, 2, 3, if source 1 removes 2 and adds 4, this pass draws 1 and 3; source 4 first
    // draws in the next frame.
    for (int id : ids) {
        auto it = std::find_if(sources_.begin(), sources_.end(), [id](const Source& s) { return s.id == id; });
        if (it == sources_.end()) continue;
        // By value: the source may remove itself (and its entry) while it draws.
        if (DrawSource* object = it->object) object->addDrawItems(list_, view_);
        else if (it->function) SourceFunction(it->function)(list_, view_);
    }
    list_.sort();

    const Color clear = camera ? camera->backgroundColor : Color::black();
    const int64_t outputArea = int64_t(view_.outputWidth) * view_.outputHeight;
    double share = 1.0;
    if (skipsUnchanged_) {
        const bool partial = backend_.keepsPixels();
        FrameMemory::Change change = FrameMemory::Change::whole;
        // A backend that wants a frame skips the comparison, which leaves the change at whole.
        if (!backend_.wantsFrame()) {
            if (partial)
                change = memory_.compare(list_.items(), clear, view_.outputWidth, view_.outputHeight, damage_, &backend_);
            else if (memory_.matches(list_.items(), clear, view_.outputWidth, view_.outputHeight))
                change = FrameMemory::Change::none;
        }
        // Nothing is remembered on this path, so the next frame is still compared with the last
        // one drawn, the one on screen.
        if (change == FrameMemory::Change::none) {
            drewLast_ = false;
            ++framesSkipped_;
            return;
        }
        // Empty damage means the whole output to setDamage, so rectangles left from an earlier
        // frame must go.
        if (change == FrameMemory::Change::whole) damage_.clear();
        memory_.remember(list_.items(), clear, view_.outputWidth, view_.outputHeight, partial ? &backend_ : nullptr);
        if (partial) backend_.setDamage(damage_);
        if (!damage_.empty() && outputArea > 0) {
            int64_t damaged = 0;
            // One 100x100 rectangle on a 1000x1000 output gives a share of 0.01. Rectangles that
            // overlap are each counted in full.
            for (const PixelRect& r : damage_) damaged += int64_t(r.w) * r.h;
            share = double(damaged) / double(outputArea);
        }
    }
    damagedShare_ += share;
    backend_.beginFrame(clear);
    backend_.draw(list_.items());
    backend_.endFrame();
    drewLast_ = true;
    ++framesDrawn_;
}

void RenderSystem::setSkipsUnchangedFrames(bool skip) {
    skipsUnchanged_ = skip;
    // While skipping is off render() remembers nothing, so without this the first comparison after
    // switching it on could use a long outdated frame.
    memory_.forget();
}

}  // namespace douse
