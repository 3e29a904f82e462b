#pragma once

#include <array>
#include <cstdint>

#include "platform/queries/login_dir_recv.h"

// The four queries. Each start takes the host's arguments as they come, and refuses a negative
// count or a missing pointer.
namespace platform {

using DeviceIdList = const char (*)[sizeof(core::DeviceId)];

class CIAlarmQuery : public CILoginDirRecv {
 public:
  CIAlarmQuery(std::uint32_t option1, std::uint32_t option2) : options_{option1, option2} {}

  bool StartAlarmQuery(DeviceIdList devices, int deviceCount, const std::uint32_t* types,
                       int typeCount, const ClientTime* begin, const ClientTime* end);

 private:
  void OnRecvData(const core::DataFrame& frame) override;

  const std::array<std::uint32_t, 2> options_;
};

// The platform has no request for the user log, so this query connects, sends nothing and fails.
class CIUsrLogQuery : public CILoginDirRecv {
 public:
  bool StartUsrLogQuery(const std::uint32_t* types, int typeCount, const ClientTime* begin,
                        const ClientTime* end);

 private:
  Attempt SendRequest() override;
  void OnRecvData(const core::DataFrame&) override {}
};

class CIVehiTrack : public CILoginDirRecv {
 public:
  bool StartVehiTrack(const char* deviceId, const ClientTime* begin, const ClientTime* end,
                      std::uint32_t param1, std::uint32_t param2, std::uint32_t param3);

 private:
  void OnRecvData(const core::DataFrame& frame) override;
};

class CITransPort : public CILoginDirRecv {
 public:
  bool StartTransPort(DeviceIdList devices, int deviceCount, std::uint32_t param,
                      const ClientTime* begin, const ClientTime* end);

 private:
  void OnRecvData(const core::DataFrame& frame) override;
};

}  // namespace platform
