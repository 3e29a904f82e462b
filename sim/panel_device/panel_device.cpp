#include "sim/panel_device/panel_device.h"

namespace sim {
namespace {

constexpr std::size_t kHead = 14;
constexpr std::size_t kMinPacket = 16;
constexpr std::size_t kMaxPacket = 1024;

std::uint32_t Big(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

std::uint16_t Sum(const Bytes& bytes, std::size_t count) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<std::uint16_t>(sum);
}

// The SETs that replace a whole record, with the GET that reads it back.
std::optional<std::uint32_t> GetOfSet(std::uint32_t set) {
  switch (set) {
    case 0x0600: return 0x0500;    // network
    case 0x1000: return 0x0F00;    // NTP
    case 0x1400: return 0x1300;    // e-mail
    case 0x1600: return 0x1500;    // audio
    case 0x1C00: return 0x1B00;    // restart schedule
    case 0x1E00: return 0x1D00;    // record schedule
    case 0x2100: return 0x2000;    // device information
    case 0x2600: return 0x2500;    // alarm inputs
    case 0x2800: return 0x2700;    // serial port
    case 0x3200: return 0x3300;    // data centres
    case 0x5200: return 0x5100;    // 3G
    case 0x5800: return 0x5700;    // Wi-Fi address
    case 0x5A00: return 0x5900;    // Wi-Fi link
    case 0x6500: return 0x6600;    // energy
    default: return std::nullopt;  // time, PTZ, OSD and encoding go per channel or entry
  }
}

}  // namespace

Bytes PanelDevice::Packet(std::uint32_t code, const Bytes& payload) {
  Bytes packet = {0xAB,
                  0xBA,
                  0x3A,
                  0xA3,
                  0x01,
                  0x00,
                  0x01,
                  static_cast<std::uint8_t>(code >> 24),
                  static_cast<std::uint8_t>(code >> 16),
                  static_cast<std::uint8_t>(code >> 8),
                  static_cast<std::uint8_t>(code),
                  0x01,
                  static_cast<std::uint8_t>(payload.size() >> 8),
                  static_cast<std::uint8_t>(payload.size())};
  packet.insert(packet.end(), payload.begin(), payload.end());
  const std::uint16_t sum = Sum(packet, packet.size());
  packet.push_back(static_cast<std::uint8_t>(sum >> 8));
  packet.push_back(static_cast<std::uint8_t>(sum));
  return packet;
}

void PanelDevice::Store(std::uint32_t code, Bytes payload, Bytes parameters) {
  answers_[{code, std::move(parameters)}] = {false, false, std::move(payload)};
}

void PanelDevice::StoreRaw(std::uint32_t code, Bytes reply, Bytes parameters) {
  answers_[{code, std::move(parameters)}] = {false, true, std::move(reply)};
}

void PanelDevice::Fail(std::uint32_t code, Bytes parameters) {
  answers_[{code, std::move(parameters)}] = {true, false, {}};
}

std::optional<Bytes> PanelDevice::Stored(std::uint32_t code, const Bytes& parameters) const {
  const auto found = answers_.find({code, parameters});
  if (found == answers_.end() || found->second.fail) return std::nullopt;
  return found->second.bytes;
}

std::vector<PanelDevice::Request> PanelDevice::Sets() const {
  std::vector<Request> sets;
  for (const Request& request : requests_) {
    if (request.op == 1) sets.push_back(request);
  }
  return sets;
}

std::optional<Bytes> PanelDevice::LastSet(std::uint32_t code) const {
  for (auto request = requests_.rbegin(); request != requests_.rend(); ++request) {
    if (request->op == 1 && request->code == code) return request->payload;
  }
  return std::nullopt;
}

bool PanelDevice::Exchange(int op, const std::uint8_t* data, std::size_t length, Bytes& reply) {
  reply.clear();
  if (offline_ || length < kMinPacket || length > kMaxPacket) return false;
  const Bytes packet(data, data + length);
  // A packet that is not what the panel must send is refused, as the device would.
  const std::size_t payloadLength = Big(&packet[12], 2);
  if (Big(&packet[0], 4) != 0xABBA3AA3 || packet[4] != 1 || Big(&packet[5], 2) != 1 ||
      packet[11] != 1 || kMinPacket + payloadLength != length ||
      Big(&packet[length - 2], 2) != Sum(packet, length - 2)) {
    return false;
  }
  const std::uint32_t code = Big(&packet[7], 4);
  Bytes payload(packet.begin() + kHead, packet.begin() + kHead + payloadLength);
  requests_.push_back({op, code, payload, packet});

  if (op == 1) {
    if (const auto get = GetOfSet(code)) answers_[{*get, {}}] = {false, false, payload};
    reply = Packet(code, {});
    return true;
  }
  const auto found = answers_.find({code, payload});
  if (found == answers_.end()) {
    // A command without a record (reboot, factory default) is answered with an empty packet;
    // a record that the device has not been given is not.
    if (code != 0x0200 && code != 0x2900) return false;
    reply = Packet(code, {});
    return true;
  }
  if (found->second.fail) return false;
  reply = found->second.raw ? found->second.bytes : Packet(code, found->second.bytes);
  return true;
}

}  // namespace sim
