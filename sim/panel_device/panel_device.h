// A device that answers the configuration panel's packets, as the host's configuration function
// would carry them. It knows the packet's bytes, not the panel's code, so that a wrong offset in
// the panel cannot agree with itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

class PanelDevice {
 public:
  // One packet that the panel sent.
  struct Request {
    int op;  // 0 GET, 1 SET
    std::uint32_t code;
    Bytes payload;
    Bytes packet;  // the whole packet as it came
  };

  // What a GET of `code` answers: a packet around `payload`. `parameters` is the request's own
  // payload (the channel byte, a query), for records kept per channel.
  void Store(std::uint32_t code, Bytes payload, Bytes parameters = {});
  // A GET of `code` answers these bytes as they stand (a wrong checksum, a short packet).
  void StoreRaw(std::uint32_t code, Bytes reply, Bytes parameters = {});
  // A GET of `code` fails: the host returns 0. Undone by Store.
  void Fail(std::uint32_t code, Bytes parameters = {});
  // Every call fails, as when the device is not reachable.
  void SetOffline(bool offline) { offline_ = offline; }

  // What the device holds for `code`, which a SET of a whole record replaces.
  std::optional<Bytes> Stored(std::uint32_t code, const Bytes& parameters = {}) const;

  // Every packet, in order; the SETs alone; the payload of the last SET of `code`.
  const std::vector<Request>& Requests() const { return requests_; }
  std::vector<Request> Sets() const;
  std::optional<Bytes> LastSet(std::uint32_t code) const;
  void ClearRequests() { requests_.clear(); }

  // The host's side: answers one request packet. False when the host should report failure;
  // `reply` is then empty.
  bool Exchange(int op, const std::uint8_t* request, std::size_t length, Bytes& reply);

  // The packet bytes, written here on their own: AB BA 3A A3 01 00 01, code, 01, length,
  // payload, checksum.
  static Bytes Packet(std::uint32_t code, const Bytes& payload);

 private:
  struct Answer {
    bool fail = false;
    bool raw = false;
    Bytes bytes;
  };
  using Key = std::pair<std::uint32_t, Bytes>;

  std::map<Key, Answer> answers_;
  std::vector<Request> requests_;
  bool offline_ = false;
};

}  // namespace sim
