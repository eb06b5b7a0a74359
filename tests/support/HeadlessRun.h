#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace douse::test {

// The game binary, headless on the save in `dataDir`, fed `script` (one JSON object a line);
// `args` adds flags. The state dump of its last frame, or null when the run failed (a test
// failure names the command).
inline nlohmann::json runHeadlessGame(const std::filesystem::path& dataDir, const std::string& script,
                                      const std::string& args) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path scriptFile = dataDir / "script.jsonl";
    const std::filesystem::path dump = dataDir / "dump.json";
    std::ofstream(scriptFile) << script;
    std::filesystem::remove(dump);
    const std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless --data-dir '" + dataDir.string() +
                            "' --script '" + scriptFile.string() + "' --dump-state '" + dump.string() + "' " + args +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dump);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

}  // namespace douse::test
