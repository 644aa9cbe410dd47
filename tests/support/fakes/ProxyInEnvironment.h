#pragma once

// A proxy named in the process environment for a test's length, as an installation behind a
// proxy has it: every client that reads the environment sends its requests there.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trelm::test {

// While it lives, the process environment names `proxy` for every plain and TLS request and no
// host goes around it; the variables are restored afterwards.
class ProxyInEnvironment {
public:
    explicit ProxyInEnvironment(const std::string& proxy)
    {
        for (const char* nome : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            define(nome, proxy.c_str());
        for (const char* nome : {"no_proxy", "NO_PROXY"})
            define(nome, nullptr);
    }
    ~ProxyInEnvironment()
    {
        for (const auto& [nome, valor] : antes_)
            valor ? ::setenv(nome.c_str(), valor->c_str(), 1) : ::unsetenv(nome.c_str());
    }
    ProxyInEnvironment(const ProxyInEnvironment&) = delete;
    ProxyInEnvironment& operator=(const ProxyInEnvironment&) = delete;

private:
    void define(const char* nome, const char* valor)
    {
        const char* anterior = std::getenv(nome);
        antes_.emplace_back(nome, anterior ? std::optional<std::string>(anterior) : std::nullopt);
        valor ? ::setenv(nome, valor, 1) : ::unsetenv(nome);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> antes_;
};

} // namespace trelm::test
