#include "sim/services/login.h"

namespace sim {

void ServeLogin(Platform& platform, const std::string& session) {
  Server& directory = platform.directory;
  directory.AnswerDatagram(kLogin, 0, LoginBody(session));
  directory.AnswerRequest(kLoginCheck, 0);
  // Echoed, because the next command would tell the client that its login has been dropped.
  directory.OnDatagram(kKeepAlive, [&directory](const Packet& request, const Peer& peer) {
    directory.SendTo(peer, Encode(request));
  });
}

Bytes LoginBody(const std::string& session) { return Join({U32(0), Text(session, 40)}); }

Bytes RedirectBody(const std::string& session, const ServerAddress& target) {
  return Join({LoginBody(session), Encode(target)});
}

}  // namespace sim
