#pragma once

#include <cctype>

#include "platform/commands/request.h"
#include "platform/login/login_wire.h"

// The commands that are addressed to a device.
namespace platform {

inline constexpr std::size_t kCommandTextWidth = 256;

struct CIMCSendSMS : CIMCRequest {
  static constexpr std::size_t kText1Width = 32;
  static constexpr std::size_t kText2Width = 148;
  static constexpr std::size_t kText2Limit = 140;

  CIMCSendSMS(const char* devId, std::uint32_t value, const char* text1, const char* text2)
      : CIMCRequest(MC_KIND_SEND_SMS, DeviceCommand(3)) {
    PutNumber(0);
    SetValues({PutDevice(devId), value, PutText<kText1Width>(text1),
               PutText<kText2Width>(text2, kText2Limit)});
  }
};

struct CIMCSendText : CIMCRequest {
  CIMCSendText(const char* devId, const char* text)
      : CIMCRequest(MC_KIND_SEND_TEXT, DeviceCommand(5)) {
    SetValues({PutDevice(devId), PutText<kCommandTextWidth>(text)});
  }
};

struct CIMCSendCtrl : CIMCRequest {
  CIMCSendCtrl(const char* devId, std::uint32_t value, const char* text, const char* password)
      : CIMCRequest(MC_KIND_SEND_CTRL, DeviceCommand(7)) {
    // This command alone has its digest in capitals.
    std::string hash = HashPassword(core::BoundedText(password));
    for (char& digit : hash) digit = static_cast<char>(std::toupper(digit));
    SetValues({PutDevice(devId), PutNumber(value), PutText<kCommandTextWidth>(text),
               PutRecord(PasswordField(hash))});
  }
};

struct CIMCSendPtz : CIMCRequest {
  CIMCSendPtz(const char* devId, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3,
              std::uint32_t p4)
      : CIMCRequest(MC_KIND_SEND_PTZ, DeviceCommand(9)) {
    SetValues({PutDevice(devId), PutNumber(p1), PutNumber(p2), PutNumber(p3)});
    PutNumber(p4);
  }
};

struct CIMCReadDevStatus : CIMCReadRequest<MC_DEV_STATUS_SIZE> {
  explicit CIMCReadDevStatus(const char* devId)
      : CIMCReadRequest(MC_KIND_READ_DEV_STATUS, DeviceCommand(11)) {
    SetValues({PutDevice(devId), Answer()});
  }
};

struct CIMCSetGpsInterval : CIMCRequest {
  CIMCSetGpsInterval(const char* devId, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3,
                     std::uint32_t p4)
      : CIMCRequest(MC_KIND_SET_GPS_INTERVAL, DeviceCommand(15)) {
    SetValues({PutDevice(devId), PutNumber(p1), PutNumber(p2), PutNumber(p3), PutNumber(p4)});
  }
};

struct CIMCReadMotionParam : CIMCReadRequest<MC_MOTION_PARAM_SIZE> {
  CIMCReadMotionParam(const char* devId, std::uint32_t value)
      : CIMCReadRequest(MC_KIND_READ_MOTION_PARAM, DeviceCommand(19)) {
    PutDevice(devId);
    SetValues({PutNumber(value), Answer()});
  }
};

struct CIMCSetMotionParam : CIMCRequest {
  CIMCSetMotionParam(const char* devId, std::uint32_t value, const void* param)
      : CIMCRequest(MC_KIND_SET_MOTION_PARAM, DeviceCommand(21)) {
    PutDevice(devId);
    SetValues({PutNumber(value), PutBlock(param, MC_MOTION_PARAM_SIZE)});
  }
};

struct CIMCReadNetFlowStatistics : CIMCReadRequest<MC_NET_FLOW_SIZE> {
  explicit CIMCReadNetFlowStatistics(const char* devId)
      : CIMCReadRequest(MC_KIND_READ_NET_FLOW_STATISTICS, UserCommand(38)) {
    PutDevice(devId);
    SetValues({Answer()});
  }
};

struct CIMCSetNetFlowParam : CIMCRequest {
  CIMCSetNetFlowParam(const char* devId, const void* param)
      : CIMCRequest(MC_KIND_SET_NET_FLOW_PARAM, UserCommand(40)) {
    PutDevice(devId);
    SetValues({PutBlock(param, MC_NET_FLOW_SIZE)});
  }
};

struct CIMCClearNetFlowStatistics : CIMCRequest {
  explicit CIMCClearNetFlowStatistics(const char* devId)
      : CIMCRequest(MC_KIND_CLEAR_NET_FLOW_STATISTICS, UserCommand(27)) {
    SetValues({PutDevice(devId)});
  }
};

struct CIMCAdjustNetFlowStatistics : CIMCRequest {
  CIMCAdjustNetFlowStatistics(const char* devId, std::uint32_t value)
      : CIMCRequest(MC_KIND_ADJUST_NET_FLOW_STATISTICS, DeviceCommand(29)) {
    PutDevice(devId);
    SetValues({PutNumber(value)});
  }
};

struct CIMCSendDispatchCommand : CIMCRequest {
  CIMCSendDispatchCommand(const char* devId, const void* command)
      : CIMCRequest(MC_KIND_SEND_DISPATCH_COMMAND, DeviceCommand(34)) {
    PutDevice(devId);
    SetValues({PutBlock(command, MC_DISPATCH_COMMAND_SIZE)});
  }
};

class CIMCSendCfg : public CIMCRequest {
 public:
  CIMCSendCfg(const char* devId, const void* data, int length, std::uint32_t value)
      : CIMCRequest(MC_KIND_SEND_CFG, DeviceCommand(38)), length_(length) {
    PutDevice(devId);
    const ClientValue valueAddress = PutRecord(value);
    SetValues({PutBlock(data, length), AddressOf(&length_), valueAddress});
  }

 private:
  std::int32_t length_;
};

class CIMCGetCfg : public CIMCRequest {
 public:
  CIMCGetCfg(const char* devId, std::uint32_t value)
      : CIMCRequest(MC_KIND_GET_CFG, DeviceCommand(40)) {
    PutDevice(devId);
    SetValues({0, AddressOf(&length_), PutRecord(value)});
  }

  void OnReply(core::Bytes body) override {
    if (body.empty()) return;
    config_.assign(body.begin(), body.end());
    length_ = body.size();
    SetValues({AddressOf(config_.data())});
  }

 private:
  core::Buffer config_;
  std::uint32_t length_ = 0;
};

struct CIMCSetParam : CIMCRequest {
  CIMCSetParam(const char* devId, std::uint32_t value, const void* data)
      : CIMCRequest(MC_KIND_SET_PARAM, DeviceCommand(44), kSendOnce) {
    PutDevice(devId);
    PutNumber(value);
    SetValues({PutBlock(data, MC_PARAM_SIZE)});
    PutNumber(0);
  }
};

struct CIMCTransparentConfig : CIMCReadRequest<MC_PARAM_SIZE> {
  CIMCTransparentConfig(const char* devId, std::uint32_t value, const void* data)
      : CIMCReadRequest(MC_KIND_TRANSPARENT_CONFIG, DeviceCommand(46), kSendOnce) {
    PutDevice(devId);
    PutNumber(value);
    PutBlock(data, MC_PARAM_SIZE);
    PutNumber(0);
    SetValues({Answer()});
  }
};

// The commands that send a device and a number, and report nothing but their answer.
template <std::size_t Size>
struct CIMCGetRecord : CIMCReadRequest<Size> {
  CIMCGetRecord(const char* devId, std::uint32_t value, std::uint32_t kind, core::Command command,
                int sendLimit = ReconnectCount())
      : CIMCReadRequest<Size>(kind, command, sendLimit) {
    this->PutDevice(devId);
    this->PutNumber(value);
    this->SetValues({this->Answer()});
  }
};

struct CIMCGetParam : CIMCGetRecord<MC_PARAM_SIZE> {
  CIMCGetParam(const char* devId, std::uint32_t value)
      : CIMCGetRecord(devId, value, MC_KIND_GET_PARAM, DeviceCommand(42), kSendOnce) {}
};

// Its answer begins with the preset.
inline constexpr std::size_t kFreePresetAnswerSize = 36;

struct CIMCFreePresetGet : CIMCGetRecord<kFreePresetAnswerSize> {
  CIMCFreePresetGet(const char* devId, std::uint32_t value)
      : CIMCGetRecord(devId, value, MC_KIND_FREE_PRESET_GET, kFreePresetCommand) {}
};

struct CIMCGetVideoColor : CIMCGetRecord<MC_VIDEO_COLOR_SIZE> {
  CIMCGetVideoColor(const char* devId, std::uint32_t value)
      : CIMCGetRecord(devId, value, MC_KIND_GET_VIDEO_COLOR, DeviceCommand(52)) {}
};

// Hosts expect the kind of the colour query here.
struct CIMCGetLastestSnapshot : CIMCGetRecord<MC_SNAPSHOT_SIZE> {
  CIMCGetLastestSnapshot(const char* devId, std::uint32_t value)
      : CIMCGetRecord(devId, value, MC_KIND_GET_VIDEO_COLOR, DeviceCommand(54)) {}
};

struct CIMCSetVideoColor : CIMCRequest {
  CIMCSetVideoColor(const char* devId, std::uint32_t value, const void* color)
      : CIMCRequest(MC_KIND_SET_VIDEO_COLOR, DeviceCommand(50)) {
    SetValues({PutDevice(devId)});
    PutNumber(value);
    PutBlock(color, MC_VIDEO_COLOR_SIZE);
  }
};

class CIMCSetDevFixGPS : public CIMCRequest {
 public:
  explicit CIMCSetDevFixGPS(const void* record)
      : CIMCRequest(MC_KIND_SET_DEV_FIX_GPS, DeviceCommand(56)),
        device_(core::BoundedText(static_cast<const char*>(record), sizeof device_)) {
    PutBlock(record, MC_FIX_GPS_SIZE);
    SetValues({AddressOf(&device_)});
  }

 private:
  core::DeviceId device_;  // the record's own may lack a terminator
};

}  // namespace platform
