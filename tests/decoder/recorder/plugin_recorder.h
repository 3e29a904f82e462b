#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "client_types.h"
#include "core/os/process.h"
#include "sim/journal.h"
#include "sim/wire.h"
#include "tests/decoder/recorder/plugin_hook.h"

namespace test {

struct PluginCall {
  std::string entry;                   // without its prefix, such as "InputFrameData"
  std::vector<ClientValue> arguments;  // the plug-in's handle first; an int is not sign-extended
  sim::Bytes data;                     // a copy of the frame, head, PCM or path that it was given

  // An argument that is a pointer. It is good only during the call, that is inside an Answer.
  template <class T>
  T* Pointer(std::size_t index) const {
    return reinterpret_cast<T*>(arguments.at(index));
  }
};

// Stands behind the recording plug-in, in a suite made with add_recorded_suite, and notes every
// call that libduven makes. There is one at a time, and it outlives whatever calls libduven. Any
// thread may use it.
//
// Unless told otherwise every entry returns 0 and writes nothing, except that the Open entries
// write a new handle, AudioEncoderHead writes kEncoderHead, and AudioEncoderFrame copies its input.
class PluginRecorder {
 public:
  using Calls = std::vector<PluginCall>;
  using Answer = std::function<int(const PluginCall&)>;

  static inline const sim::Bytes kEncoderHead{'h', 'e', 'a', 'd', 0, 1, 2, 3};

  // The plug-in that libduven finds beside this program.
  static std::string DeployedPlugin();

  explicit PluginRecorder(const std::string& pluginPath = DeployedPlugin());
  ~PluginRecorder();

  // Decides what an entry does from now on, on its caller's thread; nullptr restores the default.
  void SetAnswer(const std::string& entry, Answer answer);
  void SetResult(const std::string& entry, int result);

  // A call is noted once it has been answered.
  Calls All() const { return calls_.All(); }
  Calls CallsOf(const std::string& entry) const;
  std::vector<std::string> Entries() const;
  // The calls of an entry, once there are so many or patience has run out.
  Calls Await(const std::string& entry, std::size_t count = 1) const;
  void Clear() { calls_.Clear(); }

  // Plays the microphone: calls the function of every open capture on this thread, while
  // CloseAudioCapture waits. False when none is open.
  bool Capture(const sim::Bytes& pcm);

 private:
  static int OnCall(const char* entry, const ClientValue* arguments, std::size_t count);

  void SetHook(PluginHook hook);
  Answer AnswerFor(const std::string& entry);
  int AnswerByDefault(const PluginCall& call);
  void OpenHandle(const PluginCall& call);

  os::DynamicLibrary plugin_;  // keeps it loaded, and so hooked, when libduven loads it again
  sim::Journal<PluginCall> calls_;

  std::mutex lock_;
  std::map<std::string, Answer> answers_;
  ClientValue lastHandle_ = 1000;

  std::mutex captureLock_;
  std::map<ClientValue, PluginCall> captures_;  // the call that opened each
};

}  // namespace test
