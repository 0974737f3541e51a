#pragma once
// The folder of the running program file: where a program keeps its settings and files when no
// --home is given.
#include <filesystem>

namespace zt {

// The folder of /proc/self/exe; the current folder when that cannot be read.
std::filesystem::path programFolder();

}  // namespace zt
