#pragma once
#include "engine/render/RenderBackend.h"

namespace douse {

// Makes textures on another backend and reports its size, but draws nothing: the engine keeps
// building its draw list every frame while the frames that nobody looks at cost no pixels.
class TextureOnlyBackend : public RenderBackend {
public:
    explicit TextureOnlyBackend(RenderBackend& target) : target_(target) {}
    TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) override {
        return target_.createTexture(rgba, width, height, std::move(name));
    }
    TexturePtr beginTexture(const uint8_t* rgba, int width, int height, std::string name,
                            std::optional<bool> opaque) override {
        return target_.beginTexture(rgba, width, height, std::move(name), opaque);
    }
    bool fillTextureRows(Texture& texture, const uint8_t* rgba, int firstRow, int rows) override {
        return target_.fillTextureRows(texture, rgba, firstRow, rows);
    }
    bool updateTexture(Texture& texture, const uint8_t* rgba) override { return target_.updateTexture(texture, rgba); }
    int outputWidth() const override { return target_.outputWidth(); }
    int outputHeight() const override { return target_.outputHeight(); }
    void beginFrame(Color) override {}
    void draw(const std::vector<DrawItem>&) override {}
    void endFrame() override {}

private:
    RenderBackend& target_;
};

}  // namespace douse
