#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trelm::utils {

using Sha1Digest = std::array<std::uint8_t, 20>;

// SHA-1 through the system's crypto library (OpenSSL's EVP interface), incremental. Used where a
// peer demands this digest of a text; it is not for protecting secrets.
class Sha1 {
public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything given; the object then starts again, empty.
    Sha1Digest finish();

    static Sha1Digest digest(std::string_view bytes);

private:
    struct Context;
    Context* ctx_;
};

} // namespace trelm::utils
