#pragma once
#include <cstdint>

namespace douse {

// What DialogController::ShowDialog does with the dialog that is current when a new one comes.
enum class DialogShow : int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,  // the new one is destroyed unseen
    REPLACE_CURRENT = 1,              // the current one closes; the new one takes its sorting order
    STACK = 2,                        // the current one is hidden, stays open beneath
    SHOW_PREVIOUS = 3,                // a dialog already on the stack becomes current again
    OVER_CURRENT = 4,                 // the new one draws 20 sorting orders above the current one
};

}  // namespace douse
