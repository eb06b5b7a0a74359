/*
 * Ties each component's scene type name to its class and to a reader that fills its key field, the
 * one value these two components take from scene data.
 */
#include "game/core/CoreComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/LocalizationImage.h"
#include "game/core/LocalizationText.h"

namespace douse {

void registerCoreComponents() {
    ComponentRegistry::add<LocalizationText>("LocalizationText",
                                             [](LocalizationText& t, FieldReader& f) { f.read("key", t.key); });
    ComponentRegistry::add<LocalizationImage>("LocalizationImage",
                                              [](LocalizationImage& i, FieldReader& f) { f.read("key", i.key); });
}

}  // namespace douse
