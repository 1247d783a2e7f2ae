/*
 * Checks password hashing against fixed vectors, and drives nonce generation with a scripted byte
 * source so that the expected text can be worked out by hand. A nonce also has to fail loudly: a
 * length of zero or less and a byte source that reports failure both raise an exception.
 */
#include "game/common/crypto.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace ambrel {
namespace {

TEST(PasswordHash, MatchesAnIndependentPbkdf2) {
  // Vectors from an independent PBKDF2-HMAC-SHA1 implementation, 10000 iterations, 20 bytes.
  EXPECT_EQ(PBKDF2Hash("hunter2", "ann@example.org"), "076E3497AF9B203011B3F8705C153DFB468895BB");
  // The final a is written as \x61 because a plain a after \xB1 would be read as one more hex
  // digit.
  EXPECT_EQ(PBKDF2Hash("contrase\xC3\xB1\x61", "sal"), "302DE9F0A388A6EABE7A05E2752B46F10EDC23FD");
  EXPECT_NE(PBKDF2Hash("hunter2", "bob@example.org"), PBKDF2Hash("hunter2", "ann@example.org"));
}

TEST(Nonce, HashIsLowerCaseSha256) {
  EXPECT_EQ(GenerateSHA256NonceFromRawNonce("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Nonce, KeepsOnlyBytesBelowTheAlphabetSize) {
  // 200 and 64 are discarded; 0, 63 and 10 map to the alphabet; the second block finishes the nonce.
  int block = 0;
  RandomBytes source = [&](std::span<uint8_t> out) {
    std::fill(out.begin(), out.end(), uint8_t{200});
    // block counts calls to the source. The first block gives 0 and _, the second gives A, so
    // three characters take exactly two calls.
    if (block++ == 0) {
      out[0] = 0;
      out[1] = 64;
      out[2] = 63;
    } else {
      out[5] = 10;
    }
    return true;
  };
  EXPECT_EQ(GenerateRandomString(3, source), "0_A");
  EXPECT_EQ(block, 2);

  std::string nonce = GenerateRandomString(32);
  EXPECT_EQ(nonce.size(), 32u);
  EXPECT_EQ(nonce.find_first_not_of(kNonceAlphabet), std::string::npos);
}

TEST(Nonce, FailsInsteadOfWeakening) {
  EXPECT_THROW(GenerateRandomString(0), std::invalid_argument);
  EXPECT_THROW(GenerateRandomString(-4), std::invalid_argument);
  RandomBytes broken = [](std::span<uint8_t>) { return false; };
  EXPECT_THROW(GenerateRandomString(16, broken), std::runtime_error);
}

}  // namespace
}  // namespace ambrel
