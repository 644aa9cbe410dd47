#pragma once

#include <map>
#include <optional>
#include <string>

namespace trelm::platform {

// Installation settings: passwords of database roles, keys and other values that must not be
// built into the code. They are read from a file of KEY=VALUE lines ('#' starts a comment);
// the environment overrides the file. The file is the one named by TRELM_SETTINGS_FILE, else
// "trelm.conf" beside the host program.
class Settings {
public:
    static Settings& instance();

    // Reads the file again (tests and the host call this after changing the environment).
    void reload();
    void loadFile(const std::string& path);

    std::optional<std::string> value(const std::string& key) const;
    std::string value(const std::string& key, const std::string& fallback) const;

    // For tests: a value that wins over the file and the environment until cleared.
    void setOverride(const std::string& key, const std::string& value);
    void clearOverrides();

    static std::map<std::string, std::string> parse(const std::string& text);

private:
    Settings();
    std::map<std::string, std::string> file_;
    std::map<std::string, std::string> overrides_;
};

} // namespace trelm::platform
