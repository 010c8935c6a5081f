// Paths as text, the way the tools name files to the user.
#pragma once

#include <string>

std::string JoinPath(const std::string& dir, const std::string& name);
// The directory part of a path: "." when it has none, "/" for the root.
std::string DirectoryOf(const std::string& path);
// The last part of a path.
std::string BaseNameOf(const std::string& path);
