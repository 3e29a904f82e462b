// The panel's configuration replies. A reply passes only with its checksum, and its payload is what
// lies between the head and the checksum; a packet that the panel builds passes with its payload.
#include <algorithm>

#include "panel/config/packet.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

std::uint16_t Sum(fuzz::Input bytes) {
  std::uint32_t sum = 0;
  for (const std::uint8_t byte : bytes) sum += byte;
  return static_cast<std::uint16_t>(sum);
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  const Bytes head = {0xAB, 0xBA, 0x3A, 0xA3, 1, 0, 1, 0, 0, 0x10, 0x01, 1, 0, 4};
  const Bytes reply = Join({head, Text("data")});
  const std::uint16_t sum = Sum(reply);
  return {Join({reply, {static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)}})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input reply(data, size);
  const auto payload = panel::ReplyPayload(reply);
  const bool sound = size >= panel::kPacketMin && size <= panel::kPacketMax &&
                     Sum(reply.first(size - 2)) == (data[size - 2] << 8 | data[size - 1]);
  fuzz::Check(payload.has_value() == sound, "a reply taken or refused wrongly");
  if (payload) {
    fuzz::Check(
        payload->data() == data + panel::kPacketHead && payload->size() == size - panel::kPacketMin,
        "the payload of a reply");
  }

  const fuzz::Input sent = reply.first(std::min(size, panel::kPayloadMax));
  const std::vector<std::uint8_t> packet = panel::BuildPacket(0x10001, sent);
  const auto echoed = panel::ReplyPayload(packet);
  fuzz::Check(echoed && std::ranges::equal(*echoed, sent), "a built packet does not pass");
  return 0;
}
