#pragma once

#include <string>

namespace trelm::test {

// A setting of the project's settings file (config/settings.env), the environment winning.
std::string setting(const std::string& key);

// Paths of the source tree and build tree.
std::string sourcePath(const std::string& relative);
std::string binaryPath(const std::string& relative);

} // namespace trelm::test
