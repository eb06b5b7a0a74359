/*
 * Draws a video player's current picture as a single quad over the graphic's rect, looking the
 * player up again on each populate, with an assigned one taking precedence.
 */
#include "engine/ui/VideoImage.h"

#include "engine/render/VideoPlayer.h"
#include "engine/scene/GameObject.h"

namespace douse {

VideoPlayer* VideoImage::source() {
    if (player) return player.get();
    return gameObject() ? gameObject()->getComponent<VideoPlayer>() : nullptr;
}

void VideoImage::populate(UiDrawContext& ctx) {
    VideoPlayer* video = source();
    const Texture* picture = video && ctx.backend ? video->texture(*ctx.backend) : nullptr;
    if (!picture) return;
    UiMesh mesh(ctx, picture);
    mesh.addQuad(ctx.rect.min(), ctx.rect.max(), {0, 0}, {1, 1}, drawColor(ctx.alpha));
}

}  // namespace douse
