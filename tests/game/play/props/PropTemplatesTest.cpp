#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

class PropTemplatesTest : public PropsTest {};

// Every prop a designer can place by name builds without a complaint and runs a second.
TEST_F(PropTemplatesTest, EveryPropTemplateInstantiatesCleanly) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(DOUSE_BUILT_CONTENT) / "Templates" / "Play" / "Props";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 15u);
    LogCapture log;
    float x = -4;
    for (const std::string& name : names) {
        EXPECT_NE(Templates::instantiate("Play/Props/" + name, {x, 0}, 0.0f), nullptr) << name;
        x += 0.5f;
    }
    run(1.0f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace douse::test
