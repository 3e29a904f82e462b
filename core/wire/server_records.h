#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/base/bytes.h"
#include "core/base/fixed_text.h"
#include "core/wire/cmd_header.h"

// The lookup of a server through the directory server, and the request for a stream.
namespace core {

inline constexpr Command kLookupCommand{CmdType::kServer, 1};
inline constexpr Command kQueryLookupCommand{CmdType::kServer, 18};
inline constexpr Command kDataStreamCommand{CmdType::kServer, 5};

enum ServerKind : std::uint32_t {
  SVR_KIND_MEDIA = 1,
  SVR_KIND_DATA = 2,
  SVR_KIND_UPLOAD = 3,
  SVR_KIND_QUERY = 4,
};

enum StreamRequestKind : std::uint32_t {
  STREAM_REQ_SNAPSHOT = 1,
  STREAM_REQ_SEARCH_FILE = 2,
  STREAM_REQ_DOWN_FILE = 3,
  STREAM_REQ_GET_DEV_CFG = 4,
  STREAM_REQ_PLAYBACK = 5,
};

// What a data server is asked for. Each kind has a record of its own with this head and size.
struct StreamRequest {
  StreamRequestKind kind;
  DeviceId deviceId;
  std::uint8_t fields[328];
};
static_assert(sizeof(StreamRequest) == 364);

// The body of a lookup.
struct LookupRequest {
  // The block is what the server found will be asked for; a shorter one is followed by zeros.
  LookupRequest(ServerKind serverKind, Bytes requestBlock) : kind(serverKind) {
    std::copy_n(requestBlock.begin(), std::min(requestBlock.size(), block.size()), block.begin());
  }

  ServerKind kind;
  std::array<std::uint8_t, sizeof(StreamRequest)> block = {};
};
static_assert(sizeof(LookupRequest) == 368);

// The answer to a lookup, and the target of a login's redirect.
struct ServerAddrRecord {
  std::uint32_t serverId;
  FixedText<128> host;
  FixedText<32> ip;
  FixedText<32> ip2;
  std::uint16_t reserved1;
  std::uint16_t port;  // not in network order
  std::uint32_t reserved2;
};
static_assert(sizeof(ServerAddrRecord) == 204);

}  // namespace core
