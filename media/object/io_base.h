#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/library/exports.h"
#include "core/sync/host_callback.h"
#include "media/session/media_req_record.h"
#include "media/session/req_svr_addr.h"
#include "media/session/sess_media.h"
#include "stravo/media.h"
#include "tessik.h"

namespace media {

inline constexpr core::Command kMediaStreamCommand{core::CmdType::kServer, 3};

// The longest frames that the objects take.
inline constexpr std::size_t kSmallStreamBuffer = 10240;
inline constexpr std::size_t kLargeStreamBuffer = 307200;

// The base of the objects that receive a stream. It owns the settings, the host's callbacks and,
// while started, an address requester and a media session, which its step on the thread pool
// drives.
//
// One recursive lock, the network lock, is held by Start, Stop, the step and every delivery of the
// network pool. The virtual and the protected functions all run under it, and so do the host's
// callbacks. No other export takes it, which is why a callback may call them on any object: what
// they share with the network side is atomic, or has a lock that is taken after this one and is not
// held while the host is called.
class CIOBase : public core::HostObject, private CTPThread, protected SessionOwner {
 public:
  void SetDevice(std::string_view deviceId, int channel, int streamType);
  void SetRealServer(std::string_view host, std::uint16_t port);
  void SetMsgCallBack(void* user, MediaMsgCallBack callback) { onMessage_.Set(user, callback); }
  void SetRealDataCallBack(void* user, MediaDataCallBack callback) { onData_.Set(user, callback); }

  // False when it was not started. No callback runs or follows once it has returned.
  bool Stop();
  void OnClose() override { Stop(); }

  bool IsStreaming() const;
  std::uint32_t GetFlowRate() const;
  MediaReqRecord GetReqRecord() const;

 protected:
  struct Settings {
    std::uint32_t requestKind;
    core::ServerKind serverKind = core::SVR_KIND_MEDIA;  // decides the stream command too
    std::size_t streamBuffer = kSmallStreamBuffer;
    bool autoRestart = true;
  };

  explicit CIOBase(const Settings& settings)
      : settings_(settings), request_{settings.requestKind} {}

  // For the host's threads. False when it is started already, when the library is not initialised,
  // or when `prepare`, which opens what the stream needs, refuses. OnStop follows every `prepare`:
  // at the Stop, or at once when the start fails.
  bool Start(const std::function<bool()>& prepare = [] { return true; });
  virtual void OnStop() {}

  virtual std::shared_ptr<CSessMedia> CreateSession();
  // The request block of the lookup, and the body of the stream request.
  virtual core::Buffer FillAddrReq() const;
  core::Buffer FillStreamReq() override;

  void OnStreamStart() override {}
  // Every frame but the notices.
  void OnRecvPack(const core::StreamFrame&) override {}
  // Each step while the stream runs, and after the end of data.
  virtual void OnStreaming() {}

  // The host may stop the object, and even start it again, inside a callback. These give false when
  // it has, or when another thread is stopping it: return at once then.
  bool NotifyMsg(int code) final;
  bool NotifyData(core::Bytes data, std::uint32_t frameType, std::uint64_t stamp);
  template <class CallHost>
  bool Notify(CallHost&& callHost) {
    if (stopping_) return false;
    const CSessMedia* const before = session_.get();
    callHost();
    return !stopping_ && session_.get() == before;
  }

  // Each of these three tells the server and drops the connection; no frame of it follows.
  // Ends the work; the object stays started.
  void StopSelf();
  // Starts over with a new lookup, after the usual pause.
  void Restart();
  // Asks the same server again at once, and leaves the end-of-data state.
  void Reconnect();
  // From now on the step calls only OnStreaming, whatever becomes of the connection.
  void SetEndOfData() { endOfData_ = true; }
  bool IsEndOfData() const { return endOfData_; }

  // Only while started.
  CSessMedia& session() const { return *session_; }
  void SendKeepAlive() const { session_->SendKeepAlive(); }
  // From the last answer to a lookup.
  std::uint32_t audioCodec() const { return audioCodec_; }

 private:
  int Run() final;
  void Step();
  bool Launch(const std::function<bool()>& prepare);
  void ReleaseSessions();

  std::shared_ptr<core::CCritSection> GetNetworkLock() const final { return networkLock_; }
  core::HostPort GetOwnServer() const final;
  core::LookupRequest MakeLookup() const final { return {settings_.serverKind, FillAddrReq()}; }
  void SetServerInfo(const core::ServerAddrRecord& server, std::uint32_t audioCodec) final;
  core::Command GetStreamCommand() const final;
  void OnDeliveryDone() final;
  bool IsStopping() const final { return stopping_; }
  void OnSessFail() final { settings_.autoRestart ? Restart() : StopSelf(); }

  const Settings settings_;
  core::HostCallback<MediaMsgCallBack> onMessage_;
  core::HostCallback<MediaDataCallBack> onData_;

  const std::shared_ptr<core::CCritSection> networkLock_ = std::make_shared<core::CCritSection>();
  std::atomic<bool> stopping_ = true;
  std::atomic<bool> stepOwed_ = false;
  bool endOfData_ = false;
  std::uint32_t audioCodec_ = 0;
  std::shared_ptr<CReqSvrAddr> requester_;

  mutable std::mutex fieldLock_;
  MediaReqRecord request_;
  core::HostPort ownServer_;
  std::shared_ptr<CSessMedia> session_;  // changed under both locks, read under either
};

}  // namespace media
