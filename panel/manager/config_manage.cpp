#include "panel/manager/config_manage.h"

#include <commctrl.h>

#include <algorithm>

#include "panel/app/app.h"
#include "panel/config/packet.h"
#include "panel/lang/lang_file.h"
#include "panel/pages/system_info.h"
#include "panel/ui/controls.h"
#include "panel/ui/message_box.h"

namespace panel {
namespace {

constexpr int kTemplate = 2000;
constexpr int kTree = 2000;
constexpr int kSetButton = 2001;
constexpr int kRefreshButton = 1004;
// Asks the user to read a page before writing it.
constexpr int kRefreshFirst = 53990;

// The pages in the order of the tree.
constexpr PageIndex kTreeOrder[] = {
    PAGE_SYSINFO, PAGE_NORMAL, PAGE_NETWORK, PAGE_WIFI,        PAGE_3G,     PAGE_ENCODE, PAGE_AUDIO,
    PAGE_RECORD,  PAGE_ALARM,  PAGE_COM,     PAGE_MIDWARE_DTU, PAGE_ENERGY, PAGE_MAINTEN};

constexpr wchar_t kRootText[] = L"控制面板";

// Layout of the panel, in pixels of its client area.
constexpr int kMargin = 5;
constexpr int kTop = 10;
constexpr int kTreeWidth = 180;
constexpr int kPageLeft = kTreeWidth;
constexpr int kBottomSpace = 46;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 26;
constexpr int kButtonsFromBottom = 31;
constexpr int kRefreshFromCentre = -130;
constexpr int kSetFromCentre = 30;

bool IsQueryPage(int index) { return index == PAGE_QUERY_RECORD || index == PAGE_QUERY_SNAPSHOT; }

}  // namespace

CConfigManage::CConfigManage() {
  for (const PageFactory& make : RegisteredPages()) {
    std::unique_ptr<Page> page = make();
    const int index = page->index();
    pages_[index] = std::move(page);
  }
}

CConfigManage::~CConfigManage() { Destroy(); }

bool CConfigManage::CreatePanel(HWND parent) {
  if (!Create(kTemplate, parent)) return false;
  RECT client = {};
  GetClientRect(parent, &client);
  MoveWindow(hwnd(), client.left, client.top, client.right - client.left,
             client.bottom - client.top, TRUE);
  ShowWindow(hwnd(), SW_SHOW);
  return true;
}

void CConfigManage::OnInit() {
  OnNotify(kTree, TVN_SELCHANGEDW, [this](NMHDR& header) {
    OnSelectionChanged(header);
    return 0;
  });
  OnClick(kRefreshButton, [this] { ReadPage(curPage_); });
  OnClick(kSetButton, [this] { OnSet(); });
  BuildPageTree();
  ShowPage(PAGE_SYSINFO);
}

void CConfigManage::BuildPageTree() {
  const HWND tree = Item(kTree);
  TVINSERTSTRUCTW insert = {};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(kRootText);
  insert.item.lParam = -1;
  const auto root = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  for (const PageIndex index : kTreeOrder) {
    Page* page = pages_[index].get();
    if (!page || !page->CreatePage(*this)) continue;
    std::wstring text = page->TreeText();
    insert.hParent = root;
    insert.item.pszText = text.data();
    insert.item.lParam = index;
    SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
  }
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
}

void CConfigManage::OnSelectionChanged(NMHDR& header) {
  const LPARAM index = reinterpret_cast<NMTREEVIEWW&>(header).itemNew.lParam;
  if (index >= 0 && index < PAGE_COUNT) ShowPage(static_cast<int>(index));
}

void CConfigManage::ShowPage(int index) {
  for (const auto& page : pages_) {
    if (page && page->hwnd()) ShowWindow(page->hwnd(), SW_HIDE);
  }
  if (Page* page = GetPage(index); page && page->hwnd()) {
    curPage_ = index;
    ShowWindow(page->hwnd(), SW_SHOW);
  }
  ui::Button(this, kRefreshButton).SetText(IsQueryPage(index) ? L"查询" : L"刷新");
  ui::Button(this, kSetButton).SetText(IsQueryPage(index) ? L"下载" : L"设置");
}

void CConfigManage::OnSize(int width, int height) {
  const auto place = [](HWND window, int x, int y, int cx, int cy) {
    if (window) MoveWindow(window, x, y, cx, cy, TRUE);
  };
  place(Item(kTree), kMargin, kTop, kTreeWidth, height - kBottomSpace);
  for (const auto& page : pages_) {
    if (page)
      place(page->hwnd(), kPageLeft, kTop, width - kPageLeft - kMargin, height - kBottomSpace);
  }
  const int top = height - kButtonsFromBottom;
  place(Item(kRefreshButton), width / 2 + kRefreshFromCentre, top, kButtonWidth, kButtonHeight);
  place(Item(kSetButton), width / 2 + kSetFromCentre, top, kButtonWidth, kButtonHeight);
}

void CConfigManage::OnDestroy() {
  for (const auto& page : pages_) {
    if (page) page->Destroy();
  }
  TreeView_DeleteAllItems(Item(kTree));
}

Page* CConfigManage::GetPage(int index) const {
  return index >= 0 && index < PAGE_COUNT ? pages_[index].get() : nullptr;
}

CfgDeviceInfo& CConfigManage::DeviceInfo() {
  return static_cast<CPageSysInfoDlg&>(*pages_[PAGE_SYSINFO]).Record();
}

int CConfigManage::ReadPage(int index, int flag) {
  if (Page* page = GetPage(index)) page->Load(flag);
  return -1;
}

CConfigManage::Exchange CConfigManage::Call(int op, std::uint32_t code,
                                            std::span<const std::uint8_t> payload) {
  const std::lock_guard lock(lock_);
  Exchange exchange;
  if (payload.size() > kPayloadMax) return exchange;
  const std::vector<std::uint8_t> packet = BuildPacket(code, payload);
  auto request = std::make_unique<MdvrCfgBlock>();
  auto reply = std::make_unique<MdvrCfgBlock>();
  request->length = static_cast<std::uint32_t>(packet.size());
  std::copy(packet.begin(), packet.end(), request->data);
  if (!theApp.CallConfig(op, *request, *reply, exchange.result) || exchange.result == 0) {
    return exchange;
  }
  if (reply->length > sizeof reply->data) return exchange;
  if (const auto found = ReplyPayload({reply->data, reply->length})) {
    exchange.payload.emplace(found->begin(), found->end());
  }
  return exchange;
}

int CConfigManage::GetConfig(std::uint32_t code, void* record, std::size_t size, int channel,
                             int sub) {
  std::vector<std::uint8_t> parameters;
  if (channel >= 1) {
    parameters.push_back(static_cast<std::uint8_t>(channel - 1));
    if (code == CFG_GET_VIDEO_ENCODE) parameters.push_back(static_cast<std::uint8_t>(sub));
  }
  const Exchange exchange = Call(MDVR_CFG_GET, code, parameters);
  if (exchange.payload) {
    // A short reply fills what it has; the rest of the record is not the checksum but zero.
    auto* bytes = static_cast<std::uint8_t*>(record);
    const std::size_t taken = std::min(size, exchange.payload->size());
    std::copy_n(exchange.payload->begin(), taken, bytes);
    std::fill(bytes + taken, bytes + size, 0);
    read_[record] = {channel, sub};
  } else if (const auto found = read_.find(record);
             found != read_.end() &&
             (found->second.channel != channel || found->second.sub != sub)) {
    // The record still holds another channel's settings, which must not go to this one.
    read_.erase(found);
  }
  return exchange.result;
}

int CConfigManage::SetConfig(std::uint32_t code, std::span<const std::uint8_t> payload) {
  return Call(MDVR_CFG_SET, code, payload).result;
}

std::optional<std::vector<std::uint8_t>> CConfigManage::Request(
    std::uint32_t code, std::span<const std::uint8_t> payload) {
  return Call(MDVR_CFG_GET, code, payload).payload;
}

bool CConfigManage::WasRead(const void* record) const { return read_.contains(record); }

void CConfigManage::OnSet() {
  Page* page = GetPage(curPage_);
  if (!page) return;
  bool told = false;
  for (const Write& write : page->Collect()) {
    if (WasRead(write.source)) {
      SetConfig(write.code, write.payload);
    } else if (!write.quiet && !told) {
      // Writing a record that was never read would put zeros over the device's settings.
      ui::Notice(page->hwnd(), LangText(kRefreshFirst));
      told = true;
    }
  }
}

}  // namespace panel
