#pragma once
#include <string>

// Where the scripts that play each level live: `solutions/` of the asset folder, beside the
// screens they play (kept out of the installed game). `level-NN.txt` wins level NN as a player
// would, from what its screen shows; `level-NN.wrong.txt`, where the puzzle has a wrong answer
// to give, gives it and must win nothing.
namespace LevelSolutions {
std::string folder(const std::string& assetsDir);
std::string winning(const std::string& assetsDir, int level);
std::string wrong(const std::string& assetsDir, int level);
}  // namespace LevelSolutions
