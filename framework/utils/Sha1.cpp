#include "framework/utils/Sha1.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

namespace trelm::utils {

namespace {

// A failure here means the crypto library itself is unusable (out of memory, SHA-1 disabled by
// the system's policy): nothing the caller can mend, so it is reported as such.
void check(int ok, const char* step)
{
    if (ok != 1)
        throw std::runtime_error(std::string("SHA-1: ") + step + " falhou na biblioteca de criptografia");
}

} // namespace

struct Sha1::Context {
    EVP_MD_CTX* md = nullptr;
};

Sha1::Sha1() : ctx_(new Context)
{
    ctx_->md = EVP_MD_CTX_new();
    if (!ctx_->md) {
        delete ctx_;
        throw std::runtime_error("SHA-1: sem memória para o contexto");
    }
    check(EVP_DigestInit_ex(ctx_->md, EVP_sha1(), nullptr), "início");
}

Sha1::~Sha1()
{
    EVP_MD_CTX_free(ctx_->md);
    delete ctx_;
}

void Sha1::update(const void* data, std::size_t size)
{
    if (size > 0)
        check(EVP_DigestUpdate(ctx_->md, data, size), "atualização");
}

Sha1Digest Sha1::finish()
{
    Sha1Digest out{};
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(ctx_->md, out.data(), &length), "conclusão");
    check(EVP_DigestInit_ex(ctx_->md, EVP_sha1(), nullptr), "reinício");
    return out;
}

Sha1Digest Sha1::digest(std::string_view bytes)
{
    Sha1Digest out{};
    unsigned int length = 0;
    check(EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha1(), nullptr), "resumo");
    return out;
}

} // namespace trelm::utils
