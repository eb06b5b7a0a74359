#pragma once
#include <filesystem>
#include <ostream>

namespace douse {

class Engine;
class SdlRenderBackend;

// Sizes of the pictures, in pixels: those of the boxes the level and section entries show them in.
// Both sit in a rounded frame of the entry panel's edge colour, drawn over the picture's edge.
struct PictureFormat {
    int width;
    int height;
    float cornerRadius;
    float border;  // a band of the entry panel's edge colour inside the picture's edge; 0 for none
};
inline constexpr PictureFormat kLevelPreviewFormat{340, 340, 28, 6};
inline constexpr PictureFormat kSectionPictureFormat{384, 320, 28, 6};

// Loads every level of every section of the catalogue in `engine`, lets it run a few frames
// without input, draws its world (no interface) on `target` and writes
//   outDir/LevelImg/<section>/<scene number>.png  for each level, and
//   outDir/SectionImg/<section>.png               from the section's first level.
// The engine must draw through a backend that makes its textures on `target`. Reports failures
// and a summary line with the time taken to `out`; returns the number of levels that failed.
int renderPreviews(Engine& engine, SdlRenderBackend& target, const std::filesystem::path& outDir, std::ostream& out);

}  // namespace douse
