#include "core/base/md5.h"

#include <bit>

namespace core {
namespace {

// floor(2^32 * |sin(step + 1)|)
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

}  // namespace

void CMd5::Update(Bytes bytes) {
  for (const std::uint8_t byte : bytes) {
    block_[length_++ % block_.size()] = byte;
    if (length_ % block_.size() == 0) Transform();
  }
}

std::array<std::uint8_t, 16> CMd5::Digest() const {
  CMd5 ended = *this;
  ended.Final();
  return std::bit_cast<std::array<std::uint8_t, 16>>(ended.state_);
}

std::string CMd5::BytesToHex(Bytes bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return text;
}

void CMd5::Transform() {
  const auto words = std::bit_cast<std::array<std::uint32_t, 16>>(block_);
  auto [a, b, c, d] = state_;
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    std::uint32_t sum = a + kSines[step];
    switch (round) {
      case 0: sum += ((b & c) | (~b & d)) + words[step]; break;
      case 1: sum += ((d & b) | (~d & c)) + words[(5 * step + 1) % 16]; break;
      case 2: sum += (b ^ c ^ d) + words[(3 * step + 5) % 16]; break;
      default: sum += (c ^ (b | ~d)) + words[7 * step % 16]; break;
    }
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kShifts[round][step % 4]);
  }
  state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}

void CMd5::Final() {
  const std::uint64_t bitCount = length_ * 8;
  Update(AsBytes(std::uint8_t{0x80}));
  while ((length_ + sizeof bitCount) % block_.size() != 0) Update(AsBytes(std::uint8_t{0}));
  Update(AsBytes(bitCount));
}

}  // namespace core
