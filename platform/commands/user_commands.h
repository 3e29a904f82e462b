#pragma once

#include "platform/commands/request.h"
#include "platform/login/login_wire.h"

// The commands that name no device.
namespace platform {

class CIMCChangeUsrPwd : public CIMCRequest {
 public:
  CIMCChangeUsrPwd(const char* password1, const char* password2)
      : CIMCRequest(MC_KIND_CHANGE_USR_PWD, {core::CmdType::kLogin, 9}, kSendOnce),
        password1_(core::BoundedText(password1)),
        password2_(core::BoundedText(password2)) {
    PutRecord(PasswordField(HashPassword(password1_.view())));
    PutRecord(PasswordField(HashPassword(password2_.view())));
    SetValues({AddressOf(&password1_), AddressOf(&password2_)});
  }

 private:
  core::FixedText<260> password1_;
  core::FixedText<260> password2_;
};

struct CIMCCheckCtrlUsr : CIMCRequest {
  static constexpr std::size_t kNameWidth = 32;

  CIMCCheckCtrlUsr(const char* name, const char* password)
      : CIMCRequest(MC_KIND_CHECK_CTRL_USR, DeviceCommand(17)) {
    SetValues({PutText<kNameWidth>(name),
               PutRecord(PasswordField(HashPassword(core::BoundedText(password))))});
  }
};

struct CIMCSetUsrAlarmShield : CIMCRequest {
  CIMCSetUsrAlarmShield(const std::uint32_t* alarms, int count)
      : CIMCRequest(MC_KIND_SET_USR_ALARM_SHIELD, UserCommand(1), kSendOnce) {
    const ClientValue countValue = PutNumber(count);
    SetValues({PutBlock(alarms, count, sizeof *alarms), countValue});
  }
};

// The commands that send one record, and report it with the number that begins their answer.
class CIMCAddRecord : public CIMCRequest {
 public:
  CIMCAddRecord(const void* record, int size, std::uint32_t kind, core::Command command)
      : CIMCRequest(kind, command), record_(PutBlock(record, size)) {
    SetValues({record_});
  }

  void OnReply(core::Bytes body) override {
    SetValues({record_, core::ReadRecord<std::uint32_t>(body).value_or(0)});
  }

 private:
  const ClientValue record_;
};

struct CIMCAddMapMarker : CIMCAddRecord {
  explicit CIMCAddMapMarker(const void* marker)
      : CIMCAddRecord(marker, MC_MAP_MARKER_SIZE, MC_KIND_ADD_MAP_MARKER, UserCommand(19)) {}
};

struct CIMCAddMapMarkerInfo : CIMCAddRecord {
  explicit CIMCAddMapMarkerInfo(const void* info)
      : CIMCAddRecord(info, MC_MAP_MARKER_INFO_SIZE, MC_KIND_ADD_MAP_MARKER_INFO, UserCommand(29)) {
  }
};

struct CIMCDelMapMarker : CIMCRequest {
  explicit CIMCDelMapMarker(std::uint32_t markerId)
      : CIMCRequest(MC_KIND_DEL_MAP_MARKER, UserCommand(23)) {
    SetValues({PutNumber(markerId)});
    PutNumber(0);
  }
};

struct CIMCSetUsrMapConfig : CIMCRequest {
  explicit CIMCSetUsrMapConfig(const void* config)
      : CIMCRequest(MC_KIND_SET_USR_MAP_CONFIG, UserCommand(34), kSendOnce) {
    SetValues({PutBlock(config, MC_MAP_CONFIG_SIZE)});
  }
};

}  // namespace platform
