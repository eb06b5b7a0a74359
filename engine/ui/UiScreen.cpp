/*
 * Holds one process-wide output size and game rect, starting at the reference size, for the
 * UiScreen functions to share.
 */
#include "engine/ui/UiScreen.h"

namespace douse {
namespace {

struct ScreenState {
    int width = UiScreen::kReferenceWidth;
    int height = UiScreen::kReferenceHeight;
    UiRect game{0, 0, float(UiScreen::kReferenceWidth), float(UiScreen::kReferenceHeight)};
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

}  // namespace

// Sizes below 1 become 1, so 0 x 720 is stored as 1 x 720. The game rect is reset to the whole
// output, so setGameRect must come after this call.
void UiScreen::set(int width, int height) {
    auto& s = state();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    s.game = {0, 0, float(s.width), float(s.height)};
}

void UiScreen::setGameRect(float x, float y, float width, float height) {
    state().game = {x, y, width > 0 ? width : 1.0f, height > 0 ? height : 1.0f};
}

int UiScreen::width() { return state().width; }
int UiScreen::height() { return state().height; }
UiRect UiScreen::gameRect() { return state().game; }

}  // namespace douse
