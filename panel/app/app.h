#pragma once

#include <memory>
#include <string>

#include "quorvane.h"

namespace panel {

class CConfigManage;

// The library's state: the language file, the host's two functions with their user value, and
// the panel. Only the host's user-interface thread touches it.
class CQuorvaneApp {
 public:
  CQuorvaneApp();
  ~CQuorvaneApp();

  // At load: the default language file, "Chinese.txt" beside the host's executable.
  void InitInstance();
  // At unload by the host: destroys the panel.
  void ExitInstance();

  const std::string& LangPath() const { return langPath_; }
  void SetLangPath(std::string path) { langPath_ = std::move(path); }

  void SetHost(MDVR_ConfigFunction config, MDVR_ConfigFileFunction file, ClientValue user);
  // The host's functions; false (and nothing called) when none is registered.
  bool CallConfig(int op, const MdvrCfgBlock& request, MdvrCfgBlock& reply, int& result) const;
  bool CallConfigFile(int op, const std::string& path) const;

  // A new panel in `parent`, in place of the one before; null when it could not be made.
  CConfigManage* DisplayConfig(void* parent);
  CConfigManage* Panel() const { return panel_.get(); }

 private:
  std::string langPath_;
  MDVR_ConfigFunction config_ = nullptr;
  MDVR_ConfigFileFunction configFile_ = nullptr;
  ClientValue user_ = 0;
  std::unique_ptr<CConfigManage> panel_;
};

extern CQuorvaneApp theApp;

}  // namespace panel
