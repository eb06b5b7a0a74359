/*
 * Wraps the caller's tightly packed pixel rows in an SDL surface and has SDL_image encode them to
 * a PNG at the given path.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"

namespace douse {

bool writePngFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        Log::error("cannot write " + path + ": no pixels");
        return false;
    }
    // RGBA32 names a byte order, R first in memory on either endianness; rows have no padding, so
    // 10 RGB pixels take 30 bytes.
    Uint32 format = channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // SDL only reads the pixels here, whatever the pointer's constness says.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height,
                                                              8 * channels, width * channels, format);
    if (!surface) {
        Log::error("cannot make the surface for " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // Frees only the surface; the pixels stay the caller's.
    SDL_FreeSurface(surface);
    if (!ok) Log::error("cannot write " + path + ": " + IMG_GetError());
    return ok;
}

}  // namespace douse
