#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace douse::test {

struct CommandResult {
    std::string out;
    int exitCode = -1;
};

// Runs the game binary with `args` (a shell fragment: quote paths) and collects what it prints;
// `redirect` decides what that is ("2>&1": both streams).
inline CommandResult runDouse(const std::string& args, const std::string& redirect = "2>&1") {
    std::string cmd = std::string("'") + DOUSE_BINARY + "' " + args + " " + redirect;
    CommandResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.out += buf;
    r.exitCode = WEXITSTATUS(pclose(pipe));
    return r;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The built content with another section list: every entry is linked, the list is written.
inline std::filesystem::path contentWithSections(const TempDir& dir, const std::string& sectionList) {
    namespace fs = std::filesystem;
    fs::path built(DOUSE_BUILT_CONTENT), root = dir.path() / "content";
    fs::create_directories(root / "LevelConfig");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "LevelConfig") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "LevelConfig"))
        if (entry.path().filename() != "sectionConfig.txt")
            fs::create_symlink(entry.path(), root / "LevelConfig" / entry.path().filename());
    std::ofstream(root / "LevelConfig" / "sectionConfig.txt") << sectionList;
    return root;
}

}  // namespace douse::test
