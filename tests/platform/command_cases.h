#pragma once

#include <functional>
#include <variant>

#include "tests/platform/command_fixture.h"

// The thirty commands: a call of each, the request that it makes, and the message that follows.
namespace test {

// Stands for the address of the command's copy of the answer.
struct KeptAnswer {};
// A number, or the bytes that an address must lead to.
using CommandValue = std::variant<int, sim::Bytes, KeptAnswer>;

struct CommandCase {
  enum Traits { kPlain = 0, kCallback = 1, kHandle = 2 | kCallback, kOnce = 4 | kHandle };
  using Sender = std::function<int(void* user, MCMsgCallBack, ClientHandle*)>;

  Sender send;
  Traits traits;
  sim::Route route;
  sim::Bytes body;
  std::uint32_t kind;
  std::vector<CommandValue> values;
  sim::Bytes answer;

  bool Has(Traits wanted) const { return (traits & wanted) == wanted; }
};

std::vector<CommandCase> CommandCases();

}  // namespace test
