#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/channel/flow_meter.h"
#include "core/net/server_list.h"
#include "core/sync/deadline.h"
#include "core/wire/packet_buffer.h"
#include "media/session/sess_base.h"

namespace media {

// The TCP session that carries a stream. It connects to each of a server's addresses in turn, hands
// the socket to the pool, sends the stream request and passes the frames on to its owner. A derived
// class may replace all that follows the connect.
class CSessMedia : public CSessBase {
 public:
  // A frame above `longestFrame` ends the connection.
  CSessMedia(SessionOwner& owner, std::size_t longestFrame)
      : CSessBase(owner), longestFrame_(longestFrame), frames_(longestFrame) {}

  void SetServerInfo(const core::ServerAddrRecord& server);
  // One step towards the stream, while there is a server and no stream.
  void CheckConnect();
  // Tells the server when a stream runs, and drops the connection with all that it still holds.
  // The next CheckConnect begins a new one.
  void StopSession();
  // Does nothing unless five seconds have passed since the last send.
  void SendKeepAlive();
  void CalcFlowRate() { flow_.CalcFlowRate(); }

  // These two are for any thread.
  bool IsStreaming() const { return state_ == State::kStreaming && !IsFreed(); }
  std::uint32_t GetFlowRate() const { return IsStreaming() ? flow_.GetFlowRate() : 0; }

 protected:
  // The stream protocol.
  virtual void OnConnSuc();
  void OnRecvData(core::Bytes data) override;
  virtual void SendStopReq();
  void OnConnectionFreed() override;

  void StartStreaming();
  void ReportFail(int code);
  void CountFlow(core::Bytes data) { flow_.Add(data.size()); }

  core::HostPort GetCurrentServer() const { return {hosts_[hostIndex_], port_}; }

 private:
  static constexpr std::uint32_t kAnswerMs = 10000;

  enum class State { kIdle, kConnecting, kAwaitingAnswer, kStreaming };

  void DoConnect();
  void PollConnect();
  void ConnectNext();
  void ResetState();

  void OnDisConnect() final;
  core::Bytes TakeStreamAns(core::Bytes data);
  void CheckStreamAns(std::uint8_t result);
  void ParseStream(core::Bytes data);
  void DispatchPack(const core::StreamFrame& frame);

  std::atomic<State> state_ = State::kIdle;
  std::vector<std::string> hosts_;
  std::size_t hostIndex_ = 0;
  std::uint16_t port_ = 0;
  os::Socket socket_;  // only while connecting
  core::Deadline connectTime_{core::kAddressConnectMs};
  core::Deadline answerTime_{kAnswerMs};
  std::uint16_t sequence_ = 0;
  core::FlowMeter flow_;

  // Used only by the pool's callbacks.
  const std::size_t longestFrame_;
  core::Buffer answer_;
  core::CPacketBuffer frames_;
};

}  // namespace media
