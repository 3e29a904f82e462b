#pragma once

#include <cstdint>

#include "platform/downloads/download.h"

// The seven downloads.
namespace platform {

class CIDownAppInfo : public CIDownload {
 public:
  CIDownAppInfo();

 private:
  bool Parse(core::Buffer body) override;
};

class CIDownDevList : public CIDownload {
 public:
  CIDownDevList();

 private:
  bool Parse(core::Buffer body) override { return NotifyRecords(ParseDevList(body)); }
};

class CIDownArmShield : public CIDownload {
 public:
  CIDownArmShield();

 private:
  bool Parse(core::Buffer body) override { return NotifyRecords(ParseArmShield(body)); }
};

class CIDownMapTab : public CIDownload {
 public:
  CIDownMapTab();

 private:
  bool Parse(core::Buffer body) override { return NotifyRecords(ParseMapTab(body)); }
};

class CIAddMapLine : public CIDownload {
 public:
  // Copies a whole map line.
  explicit CIAddMapLine(const void* mapLine);

 private:
  bool Parse(core::Buffer body) override;
};

class CIDownUserInfo : public CIDownload {
 public:
  CIDownUserInfo();

  void SetConfig(std::uint32_t config) { SetRequestBody(core::AsBytes(config)); }

 private:
  bool Parse(core::Buffer body) override;
};

class CIUserTransparent : public CIDownload {
 public:
  CIUserTransparent();

  // False for a negative length or missing data.
  bool SetData(const void* data, int length);

 private:
  bool Parse(core::Buffer body) override;
  // The reply itself is the notice.
  bool ReportsSuccess() const override { return false; }
};

}  // namespace platform
