#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "core/channel/channel.h"
#include "core/channel/flow_meter.h"
#include "core/wire/stream_frame.h"

namespace core {

// A channel that looks a data server up, asks it for a stream and receives that stream. It connects
// at most twice per start. A derived class fills the request and takes the data frames; all the
// virtual functions run on the worker thread.
class CIDataRecv : public CChannel {
 public:
  void SetDataCallBack(void* user, ChannelDataCallBack callback) { onData_.Set(user, callback); }
  std::uint32_t GetFlowRate() const { return flow_.GetFlowRate(); }

 protected:
  explicit CIDataRecv(const ServerSource& source) : CChannel("CIDataRecv", source) {}

  // Before the start, or from DoReconnect.
  void SetRequest(std::string_view deviceId, StreamRequestKind kind) {
    request_ = {kind, deviceId};
  }
  template <Record KindsOwnRecord>
  void SetRequest(const KindsOwnRecord& request) {
    request_ = std::bit_cast<StreamRequest>(request);
  }

  // Comes before every connect, the first too.
  virtual void DoReconnect() {}
  virtual void OnRecvData(const DataFrame& frame) = 0;
  // Comes after the frames of each received block, and before the end of the stream is reported:
  // the moment to pass on what OnRecvData has gathered. It may call Fail.
  virtual void OnBlockDone() {}

  void NotifyData(ClientValue a, ClientValue b, ClientValue c) const { onData_.Call(a, b, c); }
  // Reports the failure and ends the stream; no more frames are handed on.
  void Fail(std::uint32_t error);

 private:
  void Process() final;
  std::uint32_t RecvProcess(const ServerAddrRecord& server);
  Attempt Connect2Svr(const ServerAddrRecord& server);
  std::uint32_t RecvFromSvr(os::Socket socket);
  std::uint32_t ProcRecvData(const StreamFrame& frame);
  void End(std::uint32_t code, std::uint32_t value);

  StreamRequest request_ = {};
  bool ended_ = false;
  HostCallback<ChannelDataCallBack> onData_;
  FlowMeter flow_;
};

}  // namespace core
