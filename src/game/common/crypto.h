// The password hash and the sign-in nonces. Never logs a password, a salt or a nonce, and never falls
// back to a weaker random source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ambrel {

/// Fills `out` with cryptographic random bytes; false when the source failed.
using RandomBytes = std::function<bool(std::span<uint8_t> out)>;

/// The operating system's cryptographic source.
bool SystemRandomBytes(std::span<uint8_t> out);

/// PBKDF2 with HMAC-SHA1 over the UTF-8 bytes of both texts, 10000 iterations, 20 bytes,
/// written as 40 upper-case hexadecimal digits.
std::string PBKDF2Hash(std::string_view text, std::string_view salt);

/// The alphabet of the nonces: 64 characters that are safe in a URL.
inline constexpr std::string_view kNonceAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

/// A nonce of `length` characters from kNonceAlphabet. Throws std::invalid_argument for a length of
/// 0 or less and std::runtime_error when the random source fails.
std::string GenerateRandomString(int length, const RandomBytes& source = SystemRandomBytes);

/// SHA-256 of the UTF-8 bytes of `rawNonce` as 64 lower-case hexadecimal digits.
std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

}  // namespace ambrel
