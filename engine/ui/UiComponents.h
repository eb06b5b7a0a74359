#pragma once

namespace douse {

// Registers the UI component types and their scene-file fields.
void registerUiComponents();

}  // namespace douse
