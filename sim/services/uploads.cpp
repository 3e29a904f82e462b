/*
 * Plays the upload server for two kinds of login. A file upload is answered with the number of
 * bytes already held, from which the client goes on; data frames follow until the end frame, and
 * then the result is sent. If it breaks off, what has arrived is kept for the next equal request.
 * A device task takes no data and reports its progress up to the result.
 */
#include "sim/services/uploads.h"

#include <algorithm>
#include <deque>

namespace sim {
namespace {

constexpr std::size_t kKeptUploads = 16;
constexpr std::chrono::seconds kKeepAliveInterval{5};
constexpr std::uint32_t kWrongOffsetResult = 1;

// The uploads that were cut off. Any connection's thread may use it.
class Unfinished {
 public:
  void Keep(const Packet& request, Bytes content) {
    const std::lock_guard lock(lock_);
    // The oldest makes room, so no more than 16 are held.
    if (uploads_.size() == kKeptUploads) uploads_.pop_front();
    uploads_.push_back({request, std::move(content)});
  }

  // What has arrived for this request so far; often nothing.
  Bytes Take(const Packet& request) {
    const std::lock_guard lock(lock_);
    const auto found = std::ranges::find(uploads_, request, &Upload::request);
    if (found == uploads_.end()) return {};
    // Taken out, so that no second connection continues the same upload; if it breaks off again,
    // the caller puts it back.
    Bytes content = std::move(found->content);
    uploads_.erase(found);
    return content;
  }

 private:
  struct Upload {
    Packet request;
    Bytes content;
  };

  std::mutex lock_;
  std::deque<Upload> uploads_;
};

// True when the end frame has come.
bool ReceiveFile(Connection& connection, Bytes& content) {
  auto lastKeepAlive = std::chrono::steady_clock::now();
  while (const auto frame = connection.ReadFrame()) {
    if (frame->type == kEndFrame) return true;
    if (frame->type != kDataFrame) continue;
    // Each block names its offset, which must equal the number of bytes held: after 8192 bytes
    // only 8192 will do. A gap or a repeat ends the upload, but what came before it is kept.
    if (U32At(frame->payload, 0) != content.size()) {
      connection.Send(UploadResultFrame(kWrongOffsetResult, ""));
      return false;
    }
    Append(content, Slice(frame->payload, 8));

    // The client gives up a silent server, even one that takes its data.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastKeepAlive < kKeepAliveInterval) continue;
    connection.Send(FrameBytes(kKeepAliveFrame));
    lastKeepAlive = now;
  }
  return false;
}

}  // namespace

void ServeFileUploads(Platform& platform, FileSink store) {
  const auto unfinished = std::make_shared<Unfinished>();
  const auto script = [=](const Packet& request, Connection& connection) {
    Bytes content = unfinished->Take(request);
    connection.Send(Answer(request, 0, U32(content.size())));
    if (!ReceiveFile(connection, content)) return unfinished->Keep(request, std::move(content));
    connection.Send(UploadResultFrame(0, store ? store(std::move(content)) : "stored"));
  };
  platform.upload.OnRequest(kUpgradeFileUpload, script);
  platform.upload.OnRequest(kParamFileUpload, script);
}

void ServeDeviceTasks(Platform& platform, std::uint32_t steps, std::uint32_t result) {
  const auto script = [=](const Packet& request, Connection& connection) {
    connection.Send(Answer(request, 0, U32(0)));
    // Only an end frame straight after the answer starts the task.
    if (connection.ReadFrame() != Frame{kEndFrame}) return;
    // With 4 steps the frames say 1 to 4 of 4; with 0 only the result is sent.
    for (std::uint32_t done = 1; done <= steps; ++done) {
      connection.Send(FrameBytes(kProgressFrame, Join({U32(steps), U32(done)})));
    }
    connection.Send(FrameBytes(kResultFrame, U32(result)));
  };
  platform.upload.OnRequest(kDeviceUpgrade, script);
  platform.upload.OnRequest(kConfigSetting, script);
}

Bytes UploadResultFrame(std::uint32_t result, const std::string& name) {
  return FrameBytes(kUploadResultFrame, Join({U32(result), Zeros(4), Text(name, 260)}));
}

}  // namespace sim
