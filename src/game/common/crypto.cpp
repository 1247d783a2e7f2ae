/*
 * Derives password hashes and makes sign-in nonces with OpenSSL. Both digests pass through one hex
 * writer, upper case for the password hash and lower case for the nonce hash; the raw nonce is
 * drawn from a random source the caller may replace.
 */
#include "game/common/crypto.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace ambrel {

namespace {
constexpr int kPbkdf2Iterations = 10000;
// Both constants shape the result: changing either gives a different hash for the same text and
// salt.
constexpr size_t kPbkdf2Bytes = 20;
// Random bytes are drawn in blocks; only values below the alphabet size are kept, so no value is favoured.
constexpr size_t kNonceBlock = 16;

std::string Hex(std::span<const uint8_t> bytes, const char* digits) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High half first: 0x3F becomes 3, then F.
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}
}  // namespace

bool SystemRandomBytes(std::span<uint8_t> out) {
  // Compared with 1 because RAND_bytes can also report failure as -1, which would count as true.
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

std::string PBKDF2Hash(std::string_view text, std::string_view salt) {
  std::array<uint8_t, kPbkdf2Bytes> key{};
  int ok = PKCS5_PBKDF2_HMAC(
      text.data(), static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(salt.data()),
      static_cast<int>(salt.size()), kPbkdf2Iterations, EVP_sha1(), static_cast<int>(key.size()), key.data());
  if (ok != 1) throw std::runtime_error("PBKDF2 failed");
  return Hex(key, "0123456789ABCDEF");
}

std::string GenerateRandomString(int length, const RandomBytes& source) {
  if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
  static_assert(kNonceAlphabet.size() == 64);
  std::string out;
  out.reserve(static_cast<size_t>(length));
  std::array<uint8_t, kNonceBlock> block{};
  while (out.size() < static_cast<size_t>(length)) {
    if (!source(block)) throw std::runtime_error("the random source failed");
    for (uint8_t b : block) {
      // 64 of the 256 byte values pass, so a block of 16 yields about 4 characters on average and
      // the outer loop usually runs several times.
      if (b >= kNonceAlphabet.size()) continue;
      out.push_back(kNonceAlphabet[b]);
      // Stops inside the block; the rest of its bytes are discarded, or the text could outgrow the
      // requested length.
      if (out.size() == static_cast<size_t>(length)) break;
    }
  }
  return out;
}

std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) {
  std::array<uint8_t, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(rawNonce.data()), rawNonce.size(), digest.data());
  return Hex(digest, "0123456789abcdef");
}

}  // namespace ambrel
