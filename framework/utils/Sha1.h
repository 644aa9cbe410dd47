#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trelm::utils {

using Sha1Digest = std::array<std::uint8_t, 20>;

// SHA-1 (FIPS 180-4), incremental. Used where a peer demands this digest of a text; it is not
// for protecting secrets.
class Sha1 {
public:
    Sha1();
    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    Sha1Digest finish();

    static Sha1Digest digest(std::string_view bytes);

private:
    void block(const std::uint8_t* p);

    std::uint32_t h_[5];
    std::uint8_t buffer_[64];
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0; // bytes
};

} // namespace trelm::utils
