// LevelConfig/sectionConfig: parsed, then the catalogue built from it as at start-up (star
// sums, scene names, unlock walk), with a broken file stopping the load instead of the process.
#include <stdexcept>

#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PackagingError.h"
#include "game/flow/SectionConfig.h"

namespace {

// Carries a packaging error out of LevelManager as an exception, up to the catch in the entry
// point.
struct Stopped {};

void exerciseCatalogue() {
    using douse::LevelManager;
    const int sections = LevelManager::getSectionCount();
    for (int s = 0; s < sections; ++s) {
        const douse::Section& section = LevelManager::getSection(s);
        for (int l = 0; l < section.levelCount(); ++l) (void)LevelManager::levelSceneName(section, l);
        (void)LevelManager::getLevelCountBeforeSection(s);
        (void)LevelManager::isSectionUnlocked(s);
        (void)LevelManager::isSectionCleared(s);
        LevelManager::onStarUpdate(s);
    }
    // The name calls below take no section, so the current one is chosen first.
    LevelManager::sectionIndex = LevelManager::getContinueSectionIndex();
    (void)LevelManager::getLevelName();
    (void)LevelManager::getAnalyticLevelName();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    // Done once per process; the handler and the resource root stay set for every later input.
    static const bool ready = [] {
        PackagingError::setHandlerForTests([](const std::string&) { throw Stopped{}; });
        Resources::setRoot(fuzz::scratchDirectory());
        Files::createDirectories(fuzz::scratchDirectory() / "LevelConfig");
        return true;
    }();
    (void)ready;
    const std::string_view text = fuzz::asText(data, size);
    // The result is ignored on purpose: a text the parser rejects must still go through the
    // start-up load below, which meets it as a file.
    std::string error;
    (void)SectionConfig::parse(text, "sectionConfig", error);

    // Overwrites the previous input's file, and has to come before init, which loads from the
    // resource root set above.
    Files::writeAllText(fuzz::scratchDirectory() / "LevelConfig" / "sectionConfig.txt", std::string(text));
    LevelManager::reset();
    try {
        LevelManager::init();
        exerciseCatalogue();
    } catch (const Stopped&) {
    }
    // Placed after the catch so that it also runs when a throw cut init or the walk short, leaving
    // no static state for the next input.
    LevelManager::reset();
    return 0;
}
