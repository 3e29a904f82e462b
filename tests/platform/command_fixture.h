#pragma once

#include "sim/services/commands.h"
#include "tests/platform/fixture.h"

namespace test {

// Keeps the messages that a callback gets, unreleased: pass its address as the user value.
struct CommandMessages : sim::Journal<MCMessage*> {
  static void CLIENT_CALL Record(MCMessage* message, void* user) {
    static_cast<CommandMessages*>(user)->Add(message);
  }

  MCMessage& At(std::size_t index) const { return *Await(index + 1).at(index); }
};

// Logged in, with the command channel running and a server that does not answer commands yet.
class CommandFixture : public LoggedInFixture {
 protected:
  static constexpr sim::Route kDelMarker{6, 23};

  CommandFixture() {
    KELPRA_MCRegMsgCB(&channelMessages_, CommandMessages::Record);
    EXPECT_EQ(KELPRA_MCStartWork(), 0);
  }
  ~CommandFixture() override {
    KELPRA_MCStopWork();
    KELPRA_MCRegMsgCB(nullptr, nullptr);
  }

  // The simplest command: its number is its first value, and the front of its body.
  static int SendNumbered(std::uint32_t number) {
    return KELPRA_MCDelMapMarker(number, nullptr, nullptr, nullptr);
  }

  void Reply(const sim::Server::Request& request, std::uint8_t result = 0,
             const sim::Bytes& body = {}) {
    directory_.SendTo(request.peer, Answer(request.packet, result, body));
  }

  sim::Server& directory_ = platform_.directory;
  CommandMessages channelMessages_;
  CommandMessages ownMessages_;
};

}  // namespace test
