// The primitive encodings, byte for byte, and their readers taking the same bytes back.
#include <gtest/gtest.h>

#include <limits>

#include "replication/wire/serializers.h"
#include "replication/wire_bytes.h"

namespace ambrel {
namespace {

using testing::Encoded;
using testing::Hex;
using testing::ToHex;

// Reads one T from hex text and expects the reader to end without error and with no byte left
// over. An encoding that is read correctly but too short is caught by the second check. The
// expectations don't stop the test, so the value is returned and compared even after a failure.
template <typename T>
T Decoded(const std::string& hex, size_t* left = nullptr) {
  auto bytes = Hex(hex);
  NetworkReader reader(bytes);
  T value = Read<T>(reader);
  EXPECT_TRUE(reader.ok()) << reader.error();
  EXPECT_EQ(reader.remaining(), 0u) << hex;
  return value;
}

// Each pair of neighbouring rows sits on either side of a change of form. Up to 240 the byte is
// the value itself. Up to 2287 the excess over 240 is split between the first byte and the second:
// 2287 - 240 = 0x7FF gives F1 + 7 = F8, then FF. Up to 67823 the excess over 2288 follows F9, high
// byte first. From there on the first byte tells how many bytes follow, FA for three up to FF for
// eight, and those hold the value itself, low byte first.
TEST(VarUInt, TakesTheShortestFormAtEachBoundary) {
  const struct {
    uint64_t value;
    const char* bytes;
  } cases[] = {
      {0, "00"},
      {240, "F0"},
      {241, "F1 01"},
      {2287, "F8 FF"},
      {2288, "F9 00 00"},
      {67823, "F9 FF FF"},
      {67824, "FA F0 08 01"},
      {(1ull << 24) - 1, "FA FF FF FF"},
      {1ull << 24, "FB 00 00 00 01"},
      {(1ull << 32) - 1, "FB FF FF FF FF"},
      {1ull << 32, "FC 00 00 00 00 01"},
      {1ull << 40, "FD 00 00 00 00 00 01"},
      {1ull << 48, "FE 00 00 00 00 00 00 01"},
      {1ull << 56, "FF 00 00 00 00 00 00 00 01"},
      {std::numeric_limits<uint64_t>::max(), "FF FF FF FF FF FF FF FF FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encoded(c.value), c.bytes) << c.value;
    EXPECT_EQ(Decoded<uint64_t>(c.bytes), c.value) << c.bytes;
  }
}

TEST(VarUInt, A32BitFieldKeepsTheLowBits) {
  // The five bytes after FC hold 2^32 + 5, more than the field can take. The read still succeeds
  // and drops the upper part, leaving 5.
  EXPECT_EQ(Decoded<uint32_t>("FC 05 00 00 00 01"), 5u);
  EXPECT_EQ(Decoded<int32_t>("FC 02 00 00 00 02"), 1);  // 2^32 + 1 zig-zagged
}

// A value n from zero up becomes 2n and a negative one -2n - 1, which is then written as a
// var-uint. So 120 becomes 240, the last one-byte value, while -121 becomes 241 and needs two
// bytes.
TEST(VarInt, ZigZagsSoSmallValuesOfEitherSignTakeOneByte) {
  const struct {
    int64_t value;
    const char* bytes;
  } cases[] = {
      {0, "00"},
      {-1, "01"},
      {1, "02"},
      {-2, "03"},
      {120, "F0"},
      {-121, "F1 01"},
      {std::numeric_limits<int32_t>::max(), "FB FE FF FF FF"},
      {std::numeric_limits<int32_t>::min(), "FB FF FF FF FF"},
      {std::numeric_limits<int64_t>::min(), "FF FF FF FF FF FF FF FF FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encoded(c.value), c.bytes) << c.value;
    EXPECT_EQ(Decoded<int64_t>(c.bytes), c.value) << c.bytes;
  }
  // The 32-bit overload must give the same bytes as the 64-bit one, so the width of a field
  // doesn't show on the wire.
  EXPECT_EQ(Encoded(int32_t{-121}), "F1 01");
  EXPECT_EQ(Decoded<int32_t>("FB FF FF FF FF"), std::numeric_limits<int32_t>::min());
}

TEST(FixedWidth, IsLittleEndian) {
  EXPECT_EQ(Encoded(int16_t{-2}), "FE FF");
  // 40000 is 0x9C40, and its low byte 40 goes first. As a signed 16-bit value it would be
  // negative, so this also covers the upper half of the unsigned range.
  EXPECT_EQ(Encoded(uint16_t{40000}), "40 9C");
  EXPECT_EQ(Encoded(1.0f), "00 00 80 3F");
  EXPECT_EQ(Encoded(-2.0), "00 00 00 00 00 00 00 C0");
  EXPECT_EQ(Encoded(Vec2(1.0f, -2.0f)), "00 00 80 3F 00 00 00 C0");
  EXPECT_EQ(Encoded(true), "01");
  EXPECT_TRUE(Decoded<bool>("7F"));  // any non-zero byte is true
  EXPECT_EQ(Decoded<Vec2>("00 00 80 3F 00 00 00 C0"), Vec2(1.0f, -2.0f));
}

// The two-byte prefix is the length in bytes plus one, low byte first, which frees 0 to mean null.
// "abc" has 3 bytes and so starts 04 00.
TEST(Strings, KeepNullApartFromEmpty) {
  const struct {
    std::optional<std::string> text;
    const char* bytes;
  } cases[] = {
      {std::nullopt, "00 00"},
      {"", "01 00"},
      {"abc", "04 00 61 62 63"},
      {"\xC3\xA9", "03 00 C3 A9"},  // one letter, two UTF-8 bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encoded(c.text), c.bytes);
    EXPECT_EQ(Decoded<std::optional<std::string>>(c.bytes), c.text) << c.bytes;
  }
  EXPECT_EQ(Encoded(std::string()), "01 00");    // a plain string is never null
  EXPECT_EQ(Decoded<std::string>("00 00"), "");  // and reads null as empty
}

// The count is a var-uint, again raised by one so that 0 can mean null. Three integers start with
// 04, and each is zig-zagged: 1, 2, 3 become 02 04 06.
TEST(Arrays, CountPlusOneThenTheElements) {
  using Ints = std::optional<std::vector<int32_t>>;
  EXPECT_EQ(Encoded(Ints()), "00");
  EXPECT_EQ(Encoded(Ints(std::vector<int32_t>{})), "01");
  EXPECT_EQ(Encoded(Ints(std::vector<int32_t>{1, 2, 3})), "04 02 04 06");
  EXPECT_EQ(Decoded<Ints>("00"), std::nullopt);
  EXPECT_EQ(Decoded<Ints>("01"), std::vector<int32_t>{});
  EXPECT_EQ(Decoded<Ints>("04 02 04 06"), (std::vector<int32_t>{1, 2, 3}));

  // Bytes are copied as they are, without a var-uint for each; strings and vectors keep their own
  // form inside the array.
  EXPECT_EQ(Encoded(std::vector<uint8_t>{0xAB, 0xCD}), "03 AB CD");
  EXPECT_EQ(Encoded(std::vector<std::string>{"a", ""}), "03 02 00 61 01 00");
  EXPECT_EQ(Encoded(std::vector<Vec2>{Vec2(0, 0)}), "02 00 00 00 00 00 00 00 00");
}

// An id takes four bytes, low byte first. A component adds one index byte unless its id is 0, so a
// reader must look at the id before it expects an index. The 7 in a reference to object 0 is
// dropped and reads back as the default.
TEST(References, AreFixedIdsAndAComponentAddsItsIndex) {
  EXPECT_EQ(Encoded(ObjectRef{0}), "00 00 00 00");
  EXPECT_EQ(Encoded(ObjectRef{0x01020304}), "04 03 02 01");
  EXPECT_EQ(Encoded(ComponentRef{0, 7}), "00 00 00 00");  // none carries no index
  EXPECT_EQ(Encoded(ComponentRef{9, 2}), "09 00 00 00 02");
  EXPECT_EQ(Decoded<ComponentRef>("09 00 00 00 02"), (ComponentRef{9, 2}));
  EXPECT_EQ(Decoded<ComponentRef>("00 00 00 00"), ComponentRef{});
}

TEST(Writer, RefusesWhatTheReaderWouldRefuse) {
  const std::string longest(kMaxStringBytes, 'x');
  NetworkWriter fits;
  fits.WriteString(longest);
  EXPECT_TRUE(fits.ok());
  // The two extra bytes are the length prefix.
  EXPECT_EQ(fits.position(), kMaxStringBytes + 2);

  NetworkWriter tooLong;
  tooLong.WriteString(longest + "x");
  // The error has to name both the actual size and the limit.
  EXPECT_NE(tooLong.error().find("32769 bytes"), std::string::npos) << tooLong.error();
  EXPECT_NE(tooLong.error().find("32768"), std::string::npos);

  NetworkWriter badText;
  // Neither FF nor FE can occur in valid UTF-8.
  badText.WriteString("\xFF\xFE");
  EXPECT_FALSE(badText.ok());

  NetworkWriter tooMany;
  EXPECT_FALSE(tooMany.WriteArrayCount(kMaxArrayElements + 1));
  EXPECT_FALSE(tooMany.ok());
  EXPECT_TRUE(NetworkWriter().WriteArrayCount(kMaxArrayElements));
}

// Each row promises more than it holds or breaks a rule of its form. The prefix 02 80 is 0x8002, a
// length of 32769, one over the string limit. 04 announces three bytes where two follow. FB 00 00
// 00 01 announces 2^24 - 1 strings with a single byte behind it.
TEST(Reader, FailsOnBadBytesAndStaysFailed) {
  const struct {
    const char* what;
    const char* bytes;
    void (*read)(NetworkReader&);
  } cases[] = {
      {"var-uint cut short", "FA 01 02", [](NetworkReader& r) { r.ReadVarUInt(); }},
      {"two-byte var-uint cut short", "F1", [](NetworkReader& r) { r.ReadVarUInt(); }},
      {"string length over the limit", "02 80 61", [](NetworkReader& r) { r.ReadString(); }},
      {"string cut short", "05 00 61 62", [](NetworkReader& r) { r.ReadString(); }},
      {"string of invalid UTF-8", "03 00 C3 28", [](NetworkReader& r) { r.ReadString(); }},
      {"array count over the limit", "FB 02 00 00 01",
       [](NetworkReader& r) { Read<std::vector<int32_t>>(r); }},
      {"huge array on few bytes", "FB 00 00 00 01 02",
       [](NetworkReader& r) { Read<std::vector<std::string>>(r); }},
      {"byte array cut short", "04 01 02", [](NetworkReader& r) { r.ReadByteArray(); }},
      {"double cut short", "00 00 00", [](NetworkReader& r) { Read<double>(r); }},
      {"component index missing", "01 00 00 00", [](NetworkReader& r) { Read<ComponentRef>(r); }},
  };
  for (const auto& c : cases) {
    // The extra 05 lies in the buffer but outside the span given to the reader. A read one byte
    // too far would find it and succeed: F1 would then become F1 05, which is 245. The failure
    // must come from the span's end, not from the end of memory.
    auto bytes = Hex(std::string(c.bytes) + " 05");
    NetworkReader reader(std::span<const uint8_t>(bytes).first(bytes.size() - 1));
    c.read(reader);
    EXPECT_FALSE(reader.ok()) << c.what;
    // Sticky: a later read gives the default and does not move, even with bytes left.
    const size_t at = reader.position();
    EXPECT_EQ(reader.ReadByte(), 0) << c.what;
    // Null is the default for a failed string, the same result as a real 00 00, so only ok() tells
    // them apart.
    EXPECT_EQ(reader.ReadString(), std::nullopt) << c.what;
    EXPECT_EQ(reader.position(), at) << c.what;
  }
}

// The writer goes back to the pool when its lease leaves scope, even after a failure, and the next
// lease must find it empty and without the error.
TEST(WriterPool, LendsResetWritersAndTakesThemBack) {
  WriterPool pool;
  const uint8_t* buffer = nullptr;
  {
    auto lease = pool.Take();
    lease->WriteVarUInt(300);
    lease->Fail("spoilt");
    // Kept only to compare the address later; the pointer isn't read through once the lease has
    // ended.
    buffer = lease->bytes().data();
  }
  EXPECT_EQ(pool.idle(), 1u);
  auto again = pool.Take();
  EXPECT_EQ(pool.idle(), 0u);
  EXPECT_TRUE(again->ok());
  EXPECT_EQ(again->position(), 0u);
  // Something is written before the comparison, so that the address checked is that of a buffer in
  // use.
  again->WriteByte(1);
  EXPECT_EQ(again->bytes().data(), buffer);  // the same buffer, reused
}

}  // namespace
}  // namespace ambrel
