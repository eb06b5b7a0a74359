#pragma once

namespace douse {

// Registers the level result dialogs and the button behaviours their templates use.
void registerResultsComponents();

}  // namespace douse
