#pragma once
#include <iosfwd>
#include <string>

namespace douse {

// `douse --hint-from-log LOG [--scene SCENE] [--out FILE]`: turns the hint recorder's lines in
// a game log (test mode on, a level played by hand) into a recording file. It takes the last
// take of SCENE (of any level without --scene), writes {"hints": [...]} to FILE or standard
// output and says which take it used on `messages`. Exit code 1 when the log cannot be read,
// holds no take of the level, or the take has a step that names no object.
int hintFromLog(const std::string& logPath, const std::string& scene, const std::string& outPath, std::ostream& out,
                std::ostream& messages);

}  // namespace douse
