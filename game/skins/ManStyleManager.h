#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/skins/ManConfig.h"

namespace douse {

// The skin catalogue and the limited-time promoted skin. For now only what start-up and the
// home screen need: the catalogue, the promoted skin's swap and whether the promotion runs.
class ManStyleManager {
public:
    static constexpr int32_t timePromote = 259200;  // seconds the promotion runs

    static ManStyleManager& instance();
    // A fresh catalogue at the next instance() (tests; the swap lives only in memory).
    static void resetInstance();

    std::string manID;                  // the worn skin
    std::vector<ManConfig> typeConfig;  // the catalogue
    std::vector<std::string> order;     // gallery order

    ManConfig* getManByID(const std::string& id);
    ManConfig* getPromoteMan();
    // Makes skin id the promoted skin: it swaps ids (and gallery places) with the current one.
    void changePromoteMan(const std::string& id);
    // The promotion is running (at most timePromote seconds since the first start) and its
    // skin is not owned yet.
    static bool isHaveManPromote();

private:
    ManStyleManager();
};

}  // namespace douse
