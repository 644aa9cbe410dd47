/*
 * Checks the SHA-1 code in three ways: known digests, comparison with OpenSSL, and the conversion
 * of text to bytes. The one-call digest, the piecewise update and finish, and the reuse of a
 * finished object must all agree.
 */
#include "framework/utils/Utils.h"

#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <string>

using namespace trelm::utils;

namespace {

// Writes the high half of each byte first in lower case, so 0xE9 becomes "e9".
std::string hexOf(const unsigned char* d, std::size_t n)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += hex[d[i] >> 4];
        s += hex[d[i] & 0xF];
    }
    return s;
}

} // namespace

TEST(Sha1, PublishedVectors)
{
    struct Case {
        std::string message;
        const char* digest;
    } cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // The message is cut to 60 characters so that a failure does not print a million letters.
    for (const Case& c : cases)
        EXPECT_EQ(DigestParaHex(SHA1Texto(QString::fromLatin1(c.message))).toStdString(), c.digest)
            << c.message.substr(0, 60);
}

// Every length around the padding boundaries (55, 56, 63, 64, 119, 120 ...), fed whole and in
// uneven pieces, against the system's crypto library.
TEST(Sha1, MatchesReferenceAtEveryLengthAndSplit)
{
    std::string message;
    for (int n = 0; n <= 200; ++n) {
        unsigned char expected[SHA_DIGEST_LENGTH];
        SHA1(reinterpret_cast<const unsigned char*>(message.data()), message.size(), expected);
        const Sha1Digest whole = Sha1::digest(message);
        EXPECT_EQ(hexOf(whole.data(), whole.size()), hexOf(expected, sizeof expected)) << "length " << n;

        // Piece sizes run 1, 4, 13, 40, 54, 29 and so on. The + 1 keeps each step above zero so
        // the loop ends, and substr shortens the last piece. At length 0 there is no update at all
        // before finish.
        Sha1 pieces;
        for (std::size_t at = 0, step = 1; at < message.size(); at += step, step = step * 3 % 67 + 1)
            pieces.update(std::string_view(message).substr(at, step));
        const Sha1Digest split = pieces.finish();
        EXPECT_EQ(split, whole) << "length " << n;
        // After finish the object digests anew.
        pieces.update(message);
        EXPECT_EQ(pieces.finish(), whole) << "length " << n;

        // The message grows after the checks, so its length equals n in each round. As 37 is odd,
        // the bytes do not repeat within 256 rounds.
        message.push_back(char(n * 37 + 11));
    }
}

TEST(Sha1, TextIsTakenOneBytePerCharacter)
{
    // "é" is the single byte 0xE9, not its two UTF-8 bytes.
    const unsigned char e9 = 0xE9;
    unsigned char expected[SHA_DIGEST_LENGTH];
    SHA1(&e9, 1, expected);
    EXPECT_EQ(DigestParaHex(SHA1Texto(QString::fromUtf8("é"))).toStdString(), hexOf(expected, sizeof expected));
}
