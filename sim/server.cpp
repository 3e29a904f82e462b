#include "sim/server.h"

#include <algorithm>
#include <stdexcept>

namespace sim {
namespace {

// A free TCP port may be taken for UDP.
constexpr int kPortTries = 50;

bool Matches(const Route& route, const Packet& packet) {
  return route.type == packet.type && route.command == packet.command &&
         (!route.kind || route.kind == U32At(packet.body, 0));
}

template <class Script>
Script FindScript(std::mutex& guard, const std::map<Route, Script>& scripts, const Packet& packet) {
  const std::lock_guard lock(guard);
  auto found = scripts.find({packet.type, packet.command, U32At(packet.body, 0)});
  if (found == scripts.end()) found = scripts.find({packet.type, packet.command});
  return found == scripts.end() ? Script() : found->second;
}

std::vector<Server::Request> Matching(const Route& route, std::vector<Server::Request> requests) {
  std::erase_if(requests, [&](const auto& request) { return !Matches(route, request.packet); });
  return requests;
}

}  // namespace

Server::Server(std::string address, std::uint16_t port) : address_(std::move(address)) {
  for (int tries = 0; tries < kPortTries; ++tries) {
    port_ = port != 0 ? port : Socket::Listen(address_, 0).Port();
    if (Restart()) return;
  }
  throw std::runtime_error("cannot listen on " + address_ + ":" + std::to_string(port_));
}

void Server::OnDatagram(Route route, DatagramScript script) {
  const std::lock_guard lock(lock_);
  datagramScripts_[route] = std::move(script);
}

void Server::OnRequest(Route route, RequestScript script) {
  const std::lock_guard lock(lock_);
  requestScripts_[route] = std::move(script);
}

void Server::OnOtherProtocol(ConnectionScript script) {
  const std::lock_guard lock(lock_);
  otherScript_ = std::move(script);
}

void Server::AnswerDatagram(Route route, std::uint8_t result, const Bytes& body) {
  OnDatagram(route, [=, this](const Packet& request, const Peer& peer) {
    SendTo(peer, Answer(request, result, body));
  });
}

void Server::AnswerRequest(Route route, std::uint8_t result, const Bytes& body,
                           const Bytes& following) {
  OnRequest(route, [=](const Packet& request, Connection& connection) {
    connection.Send(Join({Answer(request, result, body), following}));
  });
}

void Server::Disturb(const Faults& faults) {
  const std::lock_guard lock(lock_);
  faults_ = faults;
}

Faults Server::CurrentFaults() const {
  const std::lock_guard lock(lock_);
  return faults_;
}

void Server::SendTo(const Peer& peer, const Bytes& datagram) const {
  const std::lock_guard lock(lock_);
  if (udp_) udp_.SendTo(peer, datagram);
}

std::vector<Server::Request> Server::Requests(Route route) const {
  return Matching(route, requests_.All());
}

std::vector<Server::Request> Server::AwaitRequests(Route route, std::size_t count) const {
  const auto isWanted = [&](const Request& request) { return Matches(route, request.packet); };
  auto requests = Matching(route, requests_.AwaitUntil([&](const auto& all) {
    return static_cast<std::size_t>(std::ranges::count_if(all, isWanted)) >= count;
  }));
  if (requests.size() >= count) return requests;
  throw std::runtime_error("only " + std::to_string(requests.size()) + " requests of type " +
                           std::to_string(route.type) + ", command " +
                           std::to_string(route.command));
}

Server::Request Server::AwaitRequest(Route route, std::size_t index) const {
  return AwaitRequests(route, index + 1)[index];
}

void Server::Stop() {
  running_ = false;
  udpThread_ = {};
  acceptThread_ = {};
  listener_ = {};
  const std::lock_guard lock(lock_);
  udp_ = {};
}

bool Server::Restart() {
  Socket listener = Socket::Listen(address_, port_);
  Socket udp = Socket::BindUdp(address_, port_);
  if (!listener || !udp) return false;

  const std::lock_guard lock(lock_);
  listener_ = std::move(listener);
  udp_ = std::move(udp);
  running_ = true;
  udpThread_ = std::jthread([this] { ServeDatagrams(); });
  acceptThread_ = std::jthread([this] { AcceptConnections(); });
  return true;
}

void Server::ServeDatagrams() {
  while (running_) {
    Peer peer;
    const auto datagram = udp_.ReceiveFrom(peer);
    if (!datagram) udp_.WaitToRead();
    const auto packet = datagram ? Decode(*datagram) : std::nullopt;
    if (!packet || CurrentFaults().Drops(datagrams_++)) continue;
    // A test that has seen a request may change the script for the next one.
    const auto script = FindScript(lock_, datagramScripts_, *packet);
    if (record_) requests_.Add({*packet, peer});
    if (script) script(*packet, peer);
  }
}

void Server::AcceptConnections() {
  std::list<Worker> workers;
  while (running_) {
    if (Socket socket = listener_.Accept()) {
      const auto connection = std::make_shared<Connection>(std::move(socket), record_);
      connection->Misbehave(CurrentFaults().For(accepted_++));
      if (record_) connections_.Add(connection);
      workers.push_back({connection, std::jthread([=, this] { Serve(connection); })});
    } else {
      workers.remove_if([](const Worker& worker) { return worker.connection->IsOver(); });
      listener_.WaitToRead();
    }
  }
  for (const Worker& worker : workers) worker.connection->Reset();
}

void Server::Serve(const std::shared_ptr<Connection>& connection) {
  const auto first = connection->Peek();
  if (first == '#') {
    if (const auto packet = connection->ReadPacket()) {
      const auto script = FindScript(lock_, requestScripts_, *packet);
      if (record_) requests_.Add({*packet, {}, connection});
      if (script) script(*packet, *connection);
    }
  } else if (first) {
    std::unique_lock lock(lock_);
    const ConnectionScript script = otherScript_;
    lock.unlock();
    if (script) script(*connection);
  }
  connection->Finish();
}

}  // namespace sim
