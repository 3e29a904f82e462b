#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/journal.h"
#include "sim/net/connection.h"
#include "sim/wire.h"

namespace sim {

// Which requests a script is for. With a kind, only those whose body begins with that number;
// such a script goes before one without.
struct Route {
  std::uint8_t type;
  std::uint16_t command;
  std::optional<std::uint32_t> kind;

  auto operator<=>(const Route&) const = default;
};

// One server of the platform: UDP and TCP on one loopback port. It does what its scripts say and
// is otherwise silent. Scripts may be replaced at any time; what they refer to must live until
// Stop, which the destructor calls.
class Server {
 public:
  struct Request {
    Packet packet;
    Peer peer;                               // of a datagram
    std::shared_ptr<Connection> connection;  // of a TCP request
  };

  // Runs on the server's one UDP thread, and answers with SendTo.
  using DatagramScript = std::function<void(const Packet&, const Peer&)>;
  // Each runs on the connection's own thread. Afterwards the connection stays open until one side
  // closes it, and the client's frames are recorded.
  using RequestScript = std::function<void(const Packet&, Connection&)>;
  using ConnectionScript = std::function<void(Connection&)>;

  explicit Server(std::string address = "127.0.0.1", std::uint16_t port = 0);
  ~Server() { Stop(); }

  const std::string& address() const { return address_; }
  std::uint16_t port() const { return port_; }
  ServerAddress Address() const { return {address_, port_}; }

  // An empty script is silence.
  void OnDatagram(Route route, DatagramScript script);
  void OnRequest(Route route, RequestScript script);
  // For connections that do not begin with a command header.
  void OnOtherProtocol(ConnectionScript script);
  // Scripts that answer every such request alike.
  void AnswerDatagram(Route route, std::uint8_t result, const Bytes& body = {});
  void AnswerRequest(Route route, std::uint8_t result, const Bytes& body = {},
                     const Bytes& following = {});

  void SendTo(const Peer& peer, const Bytes& datagram) const;

  // The well-formed requests received so far, over either transport.
  std::vector<Request> Requests(Route route) const;
  // ... once there are so many. Throws when they do not come.
  std::vector<Request> AwaitRequests(Route route, std::size_t count) const;
  Request AwaitRequest(Route route, std::size_t index = 0) const;
  // Every connection accepted, whatever it sent.
  const Journal<std::shared_ptr<Connection>>& connections() const { return connections_; }
  // From the next connection and datagram on.
  void Disturb(const Faults& faults);

  // For long runs: keep no requests, connections or frames from now on.
  void StopRecording() { record_ = false; }

  // Breaks all connections and gives the port up, so that connects are refused.
  void Stop();
  // After Stop: takes the same port again. False when someone else has it.
  bool Restart();

 private:
  struct Worker {
    std::shared_ptr<Connection> connection;
    std::jthread thread;
  };

  void ServeDatagrams();
  void AcceptConnections();
  void Serve(const std::shared_ptr<Connection>& connection);
  Faults CurrentFaults() const;

  const std::string address_;
  std::uint16_t port_;
  std::atomic<bool> running_ = false;
  std::atomic<bool> record_ = true;

  mutable std::mutex lock_;  // guards the scripts, and the UDP socket's closing
  std::map<Route, DatagramScript> datagramScripts_;
  std::map<Route, RequestScript> requestScripts_;
  ConnectionScript otherScript_;
  Faults faults_;
  std::uint64_t accepted_ = 0;   // by the accepting thread
  std::uint64_t datagrams_ = 0;  // by the UDP thread

  Journal<Request> requests_;
  Journal<std::shared_ptr<Connection>> connections_;
  Socket udp_;
  Socket listener_;
  std::jthread udpThread_;
  std::jthread acceptThread_;
};

}  // namespace sim
