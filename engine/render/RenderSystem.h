#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/RuntimeSystem.h"

namespace douse {

class Renderer;

// Draws the frame: the main camera's view of every active renderer of the loaded scenes (the
// active scene, then the kept objects, each in scene order), then the draw sources; sorts the
// list and hands it to the backend. Constructing it adds it to the current Runtime (if one
// exists); destroying it removes it. Neither owns the other.
class RenderSystem : public RuntimeSystem {
public:
    explicit RenderSystem(RenderBackend& backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The live render system, or null.
    static RenderSystem* instance();

    RenderBackend& backend() { return backend_; }

    // Extension point: sources are not owned and must be removed before they die.
    void addSource(DrawSource* source);
    void removeSource(DrawSource* source);
    // A source from a function; returns an id for removeSource.
    using SourceFunction = std::function<void(DrawList&, const FrameView&)>;
    int addSource(SourceFunction source);
    void removeSource(int id);

    void render() override;

    // In a window, a frame exactly like the one on screen (same items, texts, animations,
    // particles and overlays, same clear colour and size) is neither drawn nor presented, and
    // with a backend that keeps its pixels, a frame that differs in some items is drawn only
    // where they were and are. Off by default: headless runs and screenshots draw every frame.
    void setSkipsUnchangedFrames(bool skip);
    // The next frame is drawn whatever it holds (the window was uncovered or resized).
    void invalidate() { memory_.forget(); }
    bool drewLastFrame() const { return drewLast_; }
    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t framesSkipped() const { return framesSkipped_; }
    // The drawn frames' damaged shares of the output, summed (1 per frame drawn whole): a
    // backend that keeps its pixels redraws only the parts of a frame that changed.
    double damagedShare() const { return damagedShare_; }

    // The sorted list and view of the last frame drawn.
    const DrawList& lastFrame() const { return list_; }
    const FrameView& lastView() const { return view_; }

    // Active renderers in drawing (scene) order, as render() gathers them.
    static std::vector<Renderer*> collectRenderers();
    static void collectRenderers(std::vector<Renderer*>& out);  // into out, keeping its storage

private:
    struct Source {
        int id = 0;
        DrawSource* object = nullptr;
        SourceFunction function;
    };

    static RenderSystem* instance_;
    RenderBackend& backend_;
    std::vector<Source> sources_;
    int nextSourceId_ = 1;
    DrawList list_;
    FrameView view_;
    std::vector<Renderer*> renderers_;  // at renderersVersion_ of the scene structure
    uint64_t renderersVersion_ = 0;
    bool renderersValid_ = false;
    std::vector<int> sourceIds_;
    bool skipsUnchanged_ = false;
    FrameMemory memory_;
    std::vector<PixelRect> damage_;
    double damagedShare_ = 0;
    bool drewLast_ = false;
    int64_t framesDrawn_ = 0;
    int64_t framesSkipped_ = 0;
    bool addedToRuntime_ = false;
};

}  // namespace douse
