/*
 * Looks up installation values by key in three places, in this order: overrides set by code, the
 * process environment, and the pairs read from a KEY=VALUE file. The one shared object reads its
 * file when instance() is first called, and lookups then use the pairs held in file_, so a change
 * to the file shows only after reload() or loadFile().
 */
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace trelm::platform {

namespace {
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
} // namespace

Settings& Settings::instance()
{
    static Settings s;
    return s;
}

Settings::Settings() { reload(); }

// Splits at the first '=', so "K=a=b" gives "a=b"; a line without '=' is skipped and a repeated
// key keeps its last value. "export A = 'x y'" gives key A and value x y.
std::map<std::string, std::string> Settings::parse(const std::string& text)
{
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(line.substr(0, eq));
        std::string val = trim(line.substr(eq + 1));
        if (val.size() >= 2 && ((val.front() == '"' && val.back() == '"') || (val.front() == '\'' && val.back() == '\'')))
            val = val.substr(1, val.size() - 2);
        if (key.rfind("export ", 0) == 0)
            key = trim(key.substr(7));
        out[key] = val;
    }
    return out;
}

void Settings::loadFile(const std::string& path)
{
    std::ifstream f(path);
    if (!f)
        return;
    std::stringstream ss;
    ss << f.rdbuf();
    for (auto& [k, v] : parse(ss.str()))
        file_[k] = v;
}

// Overrides survive a reload. With neither the variable nor an application object there is no path
// to try, and file_ stays empty.
void Settings::reload()
{
    file_.clear();
    if (const char* p = std::getenv("TRELM_SETTINGS_FILE"); p && *p) {
        loadFile(p);
    } else if (QCoreApplication::instance()) {
        loadFile(QDir(QCoreApplication::applicationDirPath()).filePath("trelm.conf").toStdString());
    }
}

std::optional<std::string> Settings::value(const std::string& key) const
{
    if (auto it = overrides_.find(key); it != overrides_.end())
        return it->second;
    // A variable that is set but empty still counts and hides the file's value.
    if (const char* e = std::getenv(key.c_str()))
        return std::string(e);
    if (auto it = file_.find(key); it != file_.end())
        return it->second;
    return std::nullopt;
}

std::string Settings::value(const std::string& key, const std::string& fallback) const
{
    return value(key).value_or(fallback);
}

void Settings::setOverride(const std::string& key, const std::string& v) { overrides_[key] = v; }
void Settings::clearOverrides() { overrides_.clear(); }

} // namespace trelm::platform
