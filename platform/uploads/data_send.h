#pragma once

#include <cstdint>
#include <optional>

#include "core/channel/channel.h"
#include "core/channel/frame_connection.h"
#include "core/wire/stream_frame.h"
#include "platform/uploads/upload_records.h"

namespace platform {

// A channel that looks an upload server up, logs in to it with a request, sends the derived class's
// data and an end frame, and waits for the result. After a lost connection it logs in again, as
// often as the reconnect count allows. All the virtual functions run on the worker thread.
class CIDataSend : public core::CChannel {
 protected:
  // A piece of data in the room that GetSendData was given. An empty one is the end of the data.
  struct Piece {
    std::uint32_t offset = 0;
    std::size_t size = 0;
  };

  explicit CIDataSend(const UploadRequest& request);

  void Process() override;

  virtual void OnServerFound(const core::ServerAddrRecord&) {}
  // Comes after every login, with the offset from which the server wants the data.
  virtual void DoReconnect(std::uint32_t) {}
  // Nothing when the data cannot be read.
  virtual std::optional<Piece> GetSendData(core::MutableBytes) { return Piece(); }
  virtual void OnRecvPack(const core::StreamFrame& frame) = 0;

  // Reports nothing for a total of 0.
  void NotifyProgress(std::uint32_t done, std::uint32_t total) const;
  // Reports the result, of which 0 is success, and ends the channel.
  void Finish(std::uint32_t result);

 private:
  std::uint32_t SendProcess(const core::ServerAddrRecord& server, int rounds);
  Attempt Connect2Svr(const core::ServerAddrRecord& server);
  void WorkProcess(os::Socket socket);
  bool SendData(core::FrameConnection& connection);
  bool SendFrame(core::FrameConnection& connection, core::Bytes frame, core::Deadline& poll);
  bool Receive(core::FrameConnection& connection, std::uint32_t waitMs);
  bool IsOver() const { return finished_ || thread().IsStopping(); }

  const UploadRequest request_;
  bool finished_ = false;
};

}  // namespace platform
