#include "tests/platform/command_cases.h"

namespace test {
namespace {

using namespace sim;
using enum CommandCase::Traits;

// Too long for every field.
const std::string kLongText(300, 'x');
const char* const kLong = kLongText.c_str();

Bytes Cut(std::size_t length, std::size_t width) {
  return Text(kLongText.substr(0, length), width);
}

// As much Noise as any command takes.
const std::uint32_t* Data() {
  static const Bytes data = Noise(1408);
  return reinterpret_cast<const std::uint32_t*>(data.data());
}

// Binds a command's own arguments, and passes on those of the last three that it takes.
template <class Export, class... Arguments>
CommandCase::Sender Call(Export function, Arguments... arguments) {
  return [=](void* user, MCMsgCallBack callback, ClientHandle* handle) {
    if constexpr (std::is_invocable_v<Export, Arguments...>) {
      return function(arguments...);
    } else if constexpr (std::is_invocable_v<Export, Arguments..., void*, MCMsgCallBack>) {
      return function(arguments..., user, callback);
    } else {
      return function(arguments..., user, callback, handle);
    }
  };
}

}  // namespace

std::vector<CommandCase> CommandCases() {
  const Bytes id = Cut(31, 32);
  const Bytes id7 = Join({id, U32(7)});
  const Bytes car = Text("CAR1", 32);
  const Bytes fourNumbers = Join({car, U32(1), U32(2), U32(3), U32(4)});
  const Bytes param = Join({id7, Noise(1028), Zeros(4)});
  const Bytes digest = Text("900150983cd24fb0d6963f7d28e17f72", 256);
  const Bytes capitals = Text("900150983CD24FB0D6963F7D28E17F72", 256);
  const KeptAnswer kept;
  // clang-format off
  return {
    {Call(KELPRA_MCSendSMS, kLong, 7, kLong, kLong), kPlain, {2, 3},
     Join({U32(0), id, Cut(31, 32), Cut(140, 148)}), 1, {id, 7, Cut(31, 32), Cut(140, 141)}},
    {Call(KELPRA_MCSendText, kLong, kLong), kCallback, {2, 5},
     Join({id, Cut(255, 256)}), 2, {id, Cut(255, 256)}},
    {Call(KELPRA_MCSendCtrl, kLong, 7, kLong, "abc"), kPlain, {2, 7},
     Join({id7, Cut(255, 256), capitals}), 4, {id, 7, Cut(255, 256), capitals}},
    {Call(KELPRA_MCSendPtz, "CAR1", 1, 2, 3, 4), kCallback, {2, 9},
     fourNumbers, 3, {car, 1, 2, 3}},
    {Call(KELPRA_MCReadDevStatus, kLong), kCallback, {2, 11},
     id, 5, {id, kept}, Noise(380, 2)},
    {Call(KELPRA_MCChangeUsrPwd, "", "abc"), kOnce, {1, 9},
     Join({Zeros(256), digest}), 6, {Zeros(1), Text("abc", 4)}},
    {Call(KELPRA_MCSetGpsInterval, "CAR1", 1, 2, 3, 4), kPlain, {2, 15},
     fourNumbers, 7, {car, 1, 2, 3, 4}},
    {Call(KELPRA_MCCheckCtrlUsr, kLong, "abc"), kPlain, {2, 17},
     Join({id, digest}), 8, {id, digest}},
    {Call(KELPRA_MCReadMotionParam, kLong, 7), kHandle, {2, 19},
     id7, 9, {7, kept}, Noise(44, 2)},
    {Call(KELPRA_MCSetMotionParam, kLong, 7, Data()), kHandle, {2, 21},
     Join({id7, Noise(44)}), 10, {7, Noise(44)}},
    {Call(KELPRA_MCReadNetFlowStatistics, kLong), kHandle, {6, 38},
     id, 11, {kept}, Noise(108, 2)},
    {Call(KELPRA_MCSetNetFlowParam, kLong, Data()), kHandle, {6, 40},
     Join({id, Noise(108)}), 12, {Noise(108)}},
    {Call(KELPRA_MCClearNetFlowStatistics, kLong), kHandle, {6, 27},
     id, 13, {id}},
    {Call(KELPRA_MCAdjustNetFlowStatistics, kLong, 7), kHandle, {2, 29},
     id7, 14, {7}},
    {Call(KELPRA_MCSetUsrAlarmShield, Data(), 352), kOnce, {6, 1},
     Join({U32(352), Noise(1408)}), 15, {Noise(1408), 352}},
    {Call(KELPRA_MCAddMapMarker, Data()), kHandle, {6, 19},
     Noise(672), 16, {Noise(672), 55}, U32(55)},
    {Call(KELPRA_MCAddMapMarkerInfo, Data()), kHandle, {6, 29},
     Noise(36), 19, {Noise(36), 56}, Join({U32(56), U32(9)})},
    {Call(KELPRA_MCDelMapMarker, 7), kHandle, {6, 23},
     Join({U32(7), U32(0)}), 17, {7}},
    {Call(KELPRA_MCSendDispatchCommand, kLong, Data()), kHandle, {2, 34},
     Join({id, Noise(308)}), 18, {Noise(308)}},
    {Call(KELPRA_MCSetUsrMapConfig, Data()), kOnce, {6, 34},
     Noise(144), 20, {Noise(144)}},
    {Call(KELPRA_MCSendCfg, kLong, Data(), 1376, 7), kHandle, {2, 38},
     Join({id7, Noise(1376)}), 21, {Noise(1376), U32(1376), U32(7)}},
    {Call(KELPRA_MCGetCfg, kLong, 7), kHandle, {2, 40},
     id7, 22, {Noise(1412, 2), U32(1412), U32(7)}, Noise(1412, 2)},
    {Call(KELPRA_MCSetParam, kLong, 7, Data()), kOnce, {2, 44},
     param, 23, {Noise(1028)}},
    {Call(KELPRA_MCGetParam, kLong, 7), kOnce, {2, 42},
     id7, 24, {kept}, Noise(1028, 2)},
    {Call(KELPRA_MCTransparentConfig, kLong, 7, Data()), kOnce, {2, 46},
     param, 25, {kept}, Noise(1028, 2)},
    {Call(KELPRA_MCFreePresetGet, kLong, 7), kHandle, {2, 48},
     id7, 26, {kept}, Join({U32(57), Zeros(32)})},
    {Call(KELPRA_MCSetVideoColor, kLong, 7, Data()), kHandle, {2, 50},
     Join({id7, Noise(20)}), 27, {id}},
    {Call(KELPRA_MCGetVideoColor, kLong, 7), kHandle, {2, 52},
     id7, 28, {kept}, Noise(20, 2)},
    {Call(KELPRA_MCGetLastestSnapshot, kLong, 7), kHandle, {2, 54},
     id7, 28, {kept}, Noise(328, 2)},
    {Call(KELPRA_MCSetDevFixGPS, kLong), kHandle, {2, 56},
     Cut(44, 44), 29, {id}},
  };
  // clang-format on
}

}  // namespace test
