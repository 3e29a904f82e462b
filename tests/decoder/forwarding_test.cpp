#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <utility>

#include "duven.h"
#include "tests/decoder/recorder/plugin_recorder.h"

namespace test {
namespace {

using Values = std::vector<ClientValue>;
using Names = std::vector<std::string>;

constexpr ClientValue kPluginHandle = ~ClientValue{0} - 0x1234;  // every bit of it must survive
constexpr int kPluginResult = -77;
constexpr std::uint8_t kUntouched = 0xEE;

// A value for a parameter, different for each position. Pointers can be read as text and as data.
template <class T>
T Argument(std::size_t position) {
  static char memory[64] = {};
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(reinterpret_cast<ClientValue>(memory + 4 * position));
  } else if constexpr (std::is_unsigned_v<T>) {
    return static_cast<T>(~T{0} - position);
  } else {
    return static_cast<T>(11 + position);
  }
}

// Calls `call` with made-up arguments, and adds their values to `sent`.
template <class... Rest>
int CallWithArguments(auto call, Values& sent) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    (sent.push_back((ClientValue)Argument<Rest>(I)), ...);
    return call(Argument<Rest>(I)...);
  }
  (std::index_sequence_for<Rest...>());
}

class Duven : public testing::Test {
 protected:
  Duven() : decoder_(DUVEN_Initialize(0)) {
    plugin_.SetAnswer("OpenPlayHandle", WriteHandle);
    DUVEN_OpenPlayHandle(0, &play_);
    plugin_.Clear();
  }
  ~Duven() override { DUVEN_ClosePlayHandle(play_); }

  static int WriteHandle(const PluginCall& call) {
    EXPECT_EQ(*call.Pointer<ClientValue>(0), 0u);
    *call.Pointer<ClientValue>(0) = kPluginHandle;
    return 0;
  }

  // The arguments of the one call since the last look, which went to `entry`.
  Values TakeCall(const std::string& entry) {
    const auto calls = plugin_.All();
    EXPECT_EQ(plugin_.Entries(), Names{entry});
    plugin_.Clear();
    return calls.empty() ? Values() : calls[0].arguments;
  }

  template <class... Rest>
  void ExpectForwarded(const std::string& entry,
                       int(CLIENT_CALL* function)(ClientHandle, Rest...)) {
    SCOPED_TRACE(entry);
    plugin_.SetResult(entry, kPluginResult);
    Values sent{kPluginHandle};
    const auto call = [&](Rest... rest) {
      EXPECT_EQ(function(0, rest...), 1);
      return function(play_, rest...);
    };
    EXPECT_EQ(CallWithArguments<Rest...>(call, sent), kPluginResult);
    EXPECT_EQ(TakeCall(entry), sent);
  }

  template <class... Rest>
  void ExpectPair(const std::string& kind,
                  int(CLIENT_CALL* open)(ClientHandle, ClientHandle*, Rest...),
                  int(CLIENT_CALL* close)(ClientHandle)) {
    SCOPED_TRACE(kind);
    ClientHandle handle = 5;
    EXPECT_EQ(open(0, nullptr, Rest()...), 1);
    plugin_.SetResult("Open" + kind, kPluginResult);
    EXPECT_EQ(open(0, &handle, Rest()...), 1);
    EXPECT_EQ(handle, 5);
    TakeCall("Open" + kind);

    plugin_.SetAnswer("Open" + kind, WriteHandle);
    Values sent;
    const auto call = [&](Rest... rest) { return open(decoder_, &handle, rest...); };
    ASSERT_EQ(CallWithArguments<Rest...>(call, sent), 0);
    const Values got = TakeCall("Open" + kind);
    EXPECT_EQ(Values(got.begin() + 1, got.end()), sent);

    plugin_.SetResult("Close" + kind, kPluginResult);
    EXPECT_EQ(close(0), 1);
    EXPECT_EQ(close(handle), 0);
    EXPECT_EQ(TakeCall("Close" + kind), Values{kPluginHandle});
  }

  // Makes the entry check that its last argument points to zeros, and count from 1 into them.
  void AnswerWithCounting(const std::string& entry, std::size_t size, int result) {
    plugin_.SetAnswer(entry, [=](const PluginCall& call) {
      auto* bytes = call.Pointer<std::uint8_t>(call.arguments.size() - 1);
      EXPECT_EQ(call.arguments[0], kPluginHandle);
      EXPECT_EQ(sim::Bytes(bytes, bytes + size), sim::Zeros(size));
      for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
      return result;
    });
  }

  PluginRecorder plugin_;
  const ClientHandle decoder_;
  ClientHandle play_ = 0;
};

TEST_F(Duven, PassesArgumentsAndResultsOnUnchanged) {
#define CHECK(name) ExpectForwarded(#name, DUVEN_##name);
  // clang-format off
  CHECK(SetPlayWnd) CHECK(AdjustedWndRect) CHECK(OpenStream) CHECK(SetStreamMode)
  CHECK(SetStreamAttr) CHECK(InputStreamData) CHECK(InputFrameData) CHECK(CloseStream)
  CHECK(GetVideoFrameNum) CHECK(GetSourceBufferRemain) CHECK(ResetStream) CHECK(SetDelayTime)
  CHECK(OpenFile) CHECK(CloseFile) CHECK(Play) CHECK(Stop) CHECK(Pause) CHECK(OneByOne)
  CHECK(SetPlayRate) CHECK(GetPlayTime) CHECK(SetPlayTime) CHECK(SetEndCallBack) CHECK(PlaySound)
  CHECK(StopSound) CHECK(SetVolume) CHECK(SetDecCallBack) CHECK(SetUsrDataBack)
  CHECK(SetDisplayCallBack) CHECK(CaptureBMP) CHECK(CaptureJPEG) CHECK(FlashWnd)
  CHECK(SetPlayIFrame) CHECK(GetPlayStamp) CHECK(SetFileHead) CHECK(WriteFrame)
  CHECK(ReadTimeOffset) CHECK(AudioEncoderHead) CHECK(AudioEncoderFrame) CHECK(SetAudioVolume)
  CHECK(SetAudioMode) CHECK(PlayAudioSound) CHECK(InputAudioHead) CHECK(InputAudioData)
  CHECK(ResetAudioPlayer)
  // clang-format on
#undef CHECK
}

TEST_F(Duven, OpenMakesAHandleOnlyWhenThePluginDoesAndCloseAlwaysSucceeds) {
  ExpectPair("PlayHandle", DUVEN_OpenPlayHandle, DUVEN_ClosePlayHandle);
  ExpectPair("Writer", DUVEN_OpenWriter, DUVEN_CloseWriter);
  ExpectPair("Reader", DUVEN_OpenReader, DUVEN_CloseReader);
  ExpectPair("AudioCapture", DUVEN_OpenAudioCapture, DUVEN_CloseAudioCapture);
  ExpectPair("AudioEncoder", DUVEN_OpenAudioEncoder, DUVEN_CloseAudioEncoder);
  ExpectPair("AudioPlayer", DUVEN_OpenAudioPlayer, DUVEN_CloseAudioPlayer);
}

TEST_F(Duven, SomeEntriesGetNoHandle) {
  for (const char* entry : {"UnInitialize", "GetFileHeadLength", "SetDDrawParam", "IFrameToBMP"}) {
    plugin_.SetResult(entry, kPluginResult);
  }
  EXPECT_EQ(DUVEN_UnInitialize(0), 0);
  EXPECT_EQ(TakeCall("UnInitialize"), Values());
  EXPECT_EQ(DUVEN_GetFileHeadLength(decoder_, 7), 0);
  EXPECT_EQ(TakeCall("GetFileHeadLength"), Values{7});
  EXPECT_EQ(DUVEN_SetDDrawParam(0, 8), 0);
  EXPECT_EQ(TakeCall("SetDDrawParam"), Values{8});
  EXPECT_EQ(DUVEN_IFrameToBMP(0, 1, 2, 3), 1);
  EXPECT_EQ(DUVEN_IFrameToBMP(play_, 1, 2, 3), kPluginResult);
  EXPECT_EQ(TakeCall("IFrameToBMP"), (Values{1, 2, 3}));
}

TEST_F(Duven, PauseHasItsMangledNameOn32BitWindows) {
  if (sizeof(void*) != 4) GTEST_SKIP();
  const auto folder = std::filesystem::path(os::ExePath()).parent_path();
  const os::DynamicLibrary duven((folder / "libduven.dll").string());
  EXPECT_NE(duven.Symbol("_DUVEN_Pause@8"), nullptr);
  EXPECT_EQ(duven.Symbol("?DUVEN_Pause@@YGHJH@Z"), duven.Symbol("_DUVEN_Pause@8"));
}

TEST_F(Duven, ConvertsFrameTags) {
  const std::pair<std::uint32_t, std::uint32_t> kCases[] = {{1, 1},
                                                            {2, 2},
                                                            {0x63643000, 0x63643030},
                                                            {0x63643100, 0x63643130},
                                                            {0x63643230, 0x63643230},
                                                            {0x63643939, 0x63643930},
                                                            {0, 0x63643939},
                                                            {5, 0x63643939},
                                                            {0x63643030, 0x63643939}};
  for (const auto& [tag, expected] : kCases) {
    std::uint32_t type = 0;
    EXPECT_EQ(DUVEN_GetFrmType(0, tag, &type), 0);
    EXPECT_EQ(type, expected) << std::hex << tag;
  }
  EXPECT_EQ(DUVEN_GetFrmType(0, 1, nullptr), 1);
}

TEST_F(Duven, SearchFrameAnswersOnlyOnSuccess) {
  std::array<std::uint32_t, 4> answer{9, 9, 9, 9};
  AnswerWithCounting("SearchFrame", 12, kPluginResult);
  EXPECT_EQ(DUVEN_SearchFrame(play_, 4, 5, 6, answer.data()), kPluginResult);
  EXPECT_EQ(answer, (std::array<std::uint32_t, 4>{9, 9, 9, 9}));
  Values arguments = TakeCall("SearchFrame");
  arguments.resize(4);
  EXPECT_EQ(arguments, (Values{kPluginHandle, 4, 5, 6}));

  AnswerWithCounting("SearchFrame", 12, 0);
  EXPECT_EQ(DUVEN_SearchFrame(play_, 4, 5, 6, answer.data()), 0);
  EXPECT_EQ(answer, (std::array<std::uint32_t, 4>{0x04030201, 0x08070605, 0x0C0B0A09, 9}));
  EXPECT_EQ(DUVEN_SearchFrame(0, 4, 5, 6, answer.data()), 1);
  EXPECT_EQ(DUVEN_SearchFrame(play_, 4, 5, 6, nullptr), 1);
}

TEST_F(Duven, FileInformationIsRearranged) {
  using Outcome = std::pair<int, sim::Bytes>;
  const auto ask = [](auto function, ClientHandle handle) {
    sim::Bytes info(48, kUntouched);
    const int result = function(handle, reinterpret_cast<DuvenFileInfo*>(info.data()));
    return Outcome(result, info);
  };
  const auto kept = [](std::size_t count) { return sim::Bytes(count, kUntouched); };
  const sim::Bytes counted = sim::Join({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                                        kept(16),
                                        {21, 22, 23, 24},
                                        kept(4),
                                        {17, 18, 19, 20},
                                        kept(4)});
  const sim::Bytes zeroed =
      sim::Join({sim::Zeros(16), kept(16), sim::Zeros(4), kept(4), sim::Zeros(4), kept(4)});

  AnswerWithCounting("GetFileInfo", 64, 0);
  EXPECT_EQ(ask(DUVEN_GetFileInfo, play_), Outcome(0, counted));
  plugin_.SetResult("GetFileInfo", kPluginResult);
  EXPECT_EQ(ask(DUVEN_GetFileInfo, play_), Outcome(kPluginResult, zeroed));

  AnswerWithCounting("ReadFileInfo", 64, 0);
  EXPECT_EQ(ask(DUVEN_ReadFileInfo, play_), Outcome(0, counted));
  AnswerWithCounting("ReadFileInfo", 64, kPluginResult);
  EXPECT_EQ(ask(DUVEN_ReadFileInfo, play_), Outcome(kPluginResult, kept(48)));

  for (const auto function : {DUVEN_GetFileInfo, DUVEN_ReadFileInfo}) {
    EXPECT_EQ(ask(function, 0), Outcome(1, kept(48)));
    EXPECT_EQ(function(play_, nullptr), 1);
  }
}

}  // namespace
}  // namespace test
