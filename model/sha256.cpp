/*
 * Computes a SHA-256 digest with OpenSSL's one-shot EVP call and writes it as lowercase
 * hexadecimal text.
 */
#include "model/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Sha256 {

std::string hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // On success EVP_Digest sets length to the digest size, 32 bytes for SHA-256, so the text
    // below has 64 digits; a failed call throws instead of returning a partial string.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high nibble goes first, so the byte 0x0A is written as "0a".
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 0xF];
    }
    return text;
}

} // namespace Sha256
