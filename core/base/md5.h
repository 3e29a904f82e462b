#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/bytes.h"

namespace core {

// The MD5 message digest of RFC 1321. Reading the digest does not end the message.
class CMd5 {
 public:
  explicit CMd5(std::string_view text) { UpdateString(text); }

  void Update(Bytes bytes);
  void UpdateString(std::string_view text) { Update(TextBytes(text)); }

  std::array<std::uint8_t, 16> Digest() const;
  // The digest as 32 lowercase hexadecimal digits.
  std::string ToString() const { return BytesToHex(Digest()); }

 private:
  static std::string BytesToHex(Bytes bytes);
  void Transform();
  void Final();

  std::array<std::uint32_t, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<std::uint8_t, 64> block_ = {};
  std::uint64_t length_ = 0;
};

inline std::string Md5HexString(std::string_view text) { return CMd5(text).ToString(); }

}  // namespace core
