#include "panel/app/app.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "panel/manager/config_manage.h"

namespace panel {
namespace {

constexpr char kDefaultLanguage[] = "Chinese.txt";

// The classes of the templates' tree, list, IP-address and date controls.
void InitControls() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                        ICC_INTERNET_CLASSES | ICC_DATE_CLASSES |
                                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

}  // namespace

CQuorvaneApp theApp;

CQuorvaneApp::CQuorvaneApp() = default;
CQuorvaneApp::~CQuorvaneApp() {
  // At process exit the panel goes with the process: its windows may be half gone already.
  (void)panel_.release();
}

void CQuorvaneApp::InitInstance() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
  std::string folder(path);
  folder.erase(folder.find_last_of('\\') + 1);
  langPath_ = folder + kDefaultLanguage;
}

void CQuorvaneApp::ExitInstance() { panel_.reset(); }

void CQuorvaneApp::SetHost(MDVR_ConfigFunction config, MDVR_ConfigFileFunction file,
                           ClientValue user) {
  config_ = config;
  configFile_ = file;
  user_ = user;
}

bool CQuorvaneApp::CallConfig(int op, const MdvrCfgBlock& request, MdvrCfgBlock& reply,
                              int& result) const {
  if (!config_) return false;
  result = config_(op, &request, &reply, user_);
  return true;
}

bool CQuorvaneApp::CallConfigFile(int op, const std::string& path) const {
  if (!configFile_) return false;
  configFile_(op, path.c_str(), user_);
  return true;
}

CConfigManage* CQuorvaneApp::DisplayConfig(void* parent) {
  InitControls();
  // One panel at a time: pages of an older one would act on the newer one's data.
  panel_.reset();
  auto panel = std::make_unique<CConfigManage>();
  if (!panel->CreatePanel(static_cast<HWND>(parent))) return nullptr;
  panel_ = std::move(panel);
  return panel_.get();
}

}  // namespace panel
