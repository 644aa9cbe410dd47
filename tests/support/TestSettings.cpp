#include "tests/support/TestSettings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace trelm::test {

namespace {
std::map<std::string, std::string> loadSettings()
{
    std::map<std::string, std::string> out;
    const char* file = std::getenv("TRELM_SETTINGS_FILE");
    std::ifstream in(file && *file ? std::string(file) : sourcePath("config/settings.env"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}
} // namespace

std::string setting(const std::string& key)
{
    if (const char* v = std::getenv(key.c_str()); v && *v)
        return v;
    static const auto settings = loadSettings();
    auto it = settings.find(key);
    if (it == settings.end())
        throw std::runtime_error("setting " + key + " missing from config/settings.env");
    return it->second;
}

std::string sourcePath(const std::string& relative) { return std::string(TRELM_SOURCE_DIR) + "/" + relative; }
std::string binaryPath(const std::string& relative) { return std::string(TRELM_BINARY_DIR) + "/" + relative; }

} // namespace trelm::test
