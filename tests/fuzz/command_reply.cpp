// Datagrams on the command channel, and what the commands keep of their answers: a reply is the
// datagram's body, and a command's message points only at what the command owns.
#include <algorithm>
#include <cstring>

#include "platform/commands/device_commands.h"
#include "platform/commands/reply.h"
#include "platform/commands/user_commands.h"
#include "tests/fuzz/fuzz.h"

// The commands are made here without the library, whose setting this is.
int platform::ReconnectCount() { return 3; }

namespace {

using namespace sim;

constexpr char kDevice[] = "CAR1";
constexpr std::uint16_t kDeviceType = 2;

// The message holds addresses, values[0] of the bytes and values[1] of a 32-bit length, so both
// are read while the command that owns them is still alive.
void CheckGetCfg(core::Bytes body) {
  platform::CIMCGetCfg command(kDevice, 1);
  command.OnReply(body);
  const MCMessage& message = *command.MakeMessage(0);
  const std::uint32_t length = *reinterpret_cast<const std::uint32_t*>(message.values[1]);
  fuzz::Check(length == body.size(), "the length of a configuration");
  // An empty body has only its length checked, because its data() may be null and memcmp must not
  // be given a null pointer even for zero bytes.
  if (!body.empty()) {
    fuzz::Check(std::memcmp(reinterpret_cast<const void*>(message.values[0]), body.data(),
                            body.size()) == 0,
                "the bytes of a configuration");
  }
}

void CheckReadRecord(core::Bytes body) {
  platform::CIMCReadDevStatus command(kDevice);
  command.OnReply(body);
  const auto* answer = reinterpret_cast<const std::uint8_t*>(command.MakeMessage(0)->values[1]);
  // Only a body of exactly MC_DEV_STATUS_SIZE bytes may be kept. One byte more or less must leave
  // the whole answer zero, not a partial copy.
  const bool kept = body.size() == MC_DEV_STATUS_SIZE;
  fuzz::Check(!kept || std::memcmp(answer, body.data(), body.size()) == 0, "a kept answer");
  fuzz::Check(kept || std::all_of(answer, answer + MC_DEV_STATUS_SIZE, [](auto b) { return !b; }),
              "an answer of the wrong size is kept");
}

void CheckAddRecord(core::Bytes body) {
  const std::array<std::uint8_t, MC_MAP_MARKER_SIZE> marker = {};
  platform::CIMCAddMapMarker command(marker.data());
  command.OnReply(body);
  const ClientValue number = command.MakeMessage(0)->values[1];
  // The number comes from the first four bytes: a body of six ignores its last two, and one of
  // three gives 0. The min keeps the copy inside a short body.
  const Bytes front(body.begin(), body.begin() + std::min<std::size_t>(body.size(), 4));
  fuzz::Check(number == (body.size() >= 4 ? U32At(front, 0) : 0), "the number of an answer");
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  return {
      Encode(Packet{.type = kDeviceType, .command = 41, .body = Text("config"), .sequence = 3}),
      Encode(Packet{.type = kDeviceType, .command = 12, .body = Zeros(MC_DEV_STATUS_SIZE)}),
      Encode(Packet{.type = 6, .command = 20, .body = U32(77), .result = 1}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes datagram(data, data + size);
  const auto reply = platform::ParseCommandReply(datagram);
  if (!reply) return 0;
  // The size is tested first, so that the length field at offset 8 is read only when the head is
  // there. That field counts the head too.
  fuzz::Check(size >= kHeaderSize && U32At(datagram, 8) == size, "a reply of the wrong length");
  // Comparing addresses, not just contents, shows that the body is a view into the datagram, which
  // therefore has to outlive the reply.
  fuzz::Check(reply->body.data() == datagram.data() + kHeaderSize &&
                  reply->body.size() == size - kHeaderSize,
              "the body of a reply");
  // Every body goes through all three commands, whichever command the datagram names, so each also
  // meets sizes that it doesn't expect.
  CheckGetCfg(reply->body);
  CheckReadRecord(reply->body);
  CheckAddRecord(reply->body);
  return 0;
}
