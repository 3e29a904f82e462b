#include "tests/decoder/recorder/plugin_recorder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#include "duven.h"

namespace test {
namespace {

using Names = std::set<std::string>;

const Names kOpening{"OpenPlayHandle",   "OpenWriter",       "OpenReader",
                     "OpenAudioCapture", "OpenAudioEncoder", "OpenAudioPlayer"};
const Names kTakingBytes{"InputStreamData", "InputFrameData", "InputAudioHead", "InputAudioData",
                         "AudioEncoderFrame"};
const Names kTakingPath{"OpenFile", "CaptureBMP", "CaptureJPEG"};

std::atomic<PluginRecorder*> current;

sim::Bytes DataOf(const PluginCall& call) {
  if (call.arguments.size() < 2 || call.arguments[1] == 0) return {};
  if (kTakingPath.contains(call.entry)) return sim::Text(call.Pointer<char>(1));
  if (!kTakingBytes.contains(call.entry)) return {};
  const auto* bytes = call.Pointer<std::uint8_t>(1);
  return {bytes, bytes + call.arguments[2]};
}

// Writes to the buffer and the length that are the call's last two arguments.
void WriteOut(const PluginCall& call, const sim::Bytes& bytes) {
  const std::size_t last = call.arguments.size() - 1;
  std::ranges::copy(bytes, call.Pointer<std::uint8_t>(last - 1));
  *call.Pointer<int>(last) = static_cast<int>(bytes.size());
}

PluginRecorder::Calls Only(const std::string& entry, PluginRecorder::Calls calls) {
  std::erase_if(calls, [&](const PluginCall& call) { return call.entry != entry; });
  return calls;
}

}  // namespace

std::string PluginRecorder::DeployedPlugin() {
  const auto folder = std::filesystem::path(os::ExePath()).parent_path() / "plugin" / "MDVR";
  return (folder / "libtalvir").string() + os::DynamicLibrary::kSuffix;
}

PluginRecorder::PluginRecorder(const std::string& pluginPath) : plugin_(pluginPath) {
  if (!plugin_.Symbol("TALVIR_SetHook")) throw std::runtime_error("not recording: " + pluginPath);
  current = this;
  SetHook(OnCall);
}

PluginRecorder::~PluginRecorder() { SetHook(nullptr); }

void PluginRecorder::SetHook(PluginHook hook) {
  reinterpret_cast<decltype(&TALVIR_SetHook)>(plugin_.Symbol("TALVIR_SetHook"))(hook);
}

void PluginRecorder::SetAnswer(const std::string& entry, Answer answer) {
  const std::lock_guard lock(lock_);
  answers_[entry] = std::move(answer);
}

void PluginRecorder::SetResult(const std::string& entry, int result) {
  SetAnswer(entry, [result](const PluginCall&) { return result; });
}

PluginRecorder::Calls PluginRecorder::CallsOf(const std::string& entry) const {
  return Only(entry, All());
}

std::vector<std::string> PluginRecorder::Entries() const {
  std::vector<std::string> entries;
  for (const PluginCall& call : All()) entries.push_back(call.entry);
  return entries;
}

PluginRecorder::Calls PluginRecorder::Await(const std::string& entry, std::size_t count) const {
  return Only(entry, calls_.AwaitUntil([&](const Calls& calls) {
    return std::cmp_greater_equal(std::ranges::count(calls, entry, &PluginCall::entry), count);
  }));
}

bool PluginRecorder::Capture(const sim::Bytes& pcm) {
  const std::lock_guard lock(captureLock_);
  for (const auto& [handle, opened] : captures_) {
    const auto function = reinterpret_cast<DuvenCaptureCallBack>(opened.arguments[2]);
    function(pcm.data(), static_cast<std::uint32_t>(pcm.size()), opened.Pointer<void>(1));
  }
  return !captures_.empty();
}

int PluginRecorder::OnCall(const char* entry, const ClientValue* arguments, std::size_t count) {
  PluginRecorder& self = *current;
  PluginCall call{entry, {arguments, arguments + count}};
  call.data = DataOf(call);
  const Answer answer = self.AnswerFor(call.entry);
  const int result = answer ? answer(call) : self.AnswerByDefault(call);
  self.calls_.Add(std::move(call));
  return result;
}

PluginRecorder::Answer PluginRecorder::AnswerFor(const std::string& entry) {
  const std::lock_guard lock(lock_);
  return answers_[entry];
}

int PluginRecorder::AnswerByDefault(const PluginCall& call) {
  if (kOpening.contains(call.entry)) OpenHandle(call);
  if (call.entry == "AudioEncoderHead") WriteOut(call, kEncoderHead);
  if (call.entry == "AudioEncoderFrame") {
    if (std::cmp_less(*call.Pointer<int>(4), call.data.size())) return CLIENT_FAILED;
    WriteOut(call, call.data);
  }
  if (call.entry == "CloseAudioCapture") {
    const std::lock_guard lock(captureLock_);
    captures_.erase(call.arguments[0]);
  }
  return CLIENT_OK;
}

void PluginRecorder::OpenHandle(const PluginCall& call) {
  ClientValue& handle = *call.Pointer<ClientValue>(0);
  {
    const std::lock_guard lock(lock_);
    handle = ++lastHandle_;
  }
  if (call.entry != "OpenAudioCapture") return;
  const std::lock_guard lock(captureLock_);
  captures_[handle] = call;
}

}  // namespace test
