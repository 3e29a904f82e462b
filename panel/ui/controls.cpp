#include "panel/ui/controls.h"

#include <winsock2.h>

#include <cwctype>

namespace ui {

void Control::SetText(std::wstring_view text) const {
  SetWindowTextW(hwnd(), std::wstring(text).c_str());
}

std::wstring Control::Text() const {
  const HWND window = hwnd();
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::uint32_t Edit::Digits() const {
  std::uint32_t value = 0;
  for (const wchar_t c : Text()) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
  }
  return value;
}

int Combo::Add(std::wstring_view text) const {
  const std::wstring item(text);
  return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
}

std::wstring Combo::ItemText(int index) const {
  const LRESULT length = Send(CB_GETLBTEXTLEN, index);
  if (length == CB_ERR) return {};
  std::wstring text(length + 1, L'\0');
  text.resize(Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data())));
  return text;
}

int Combo::Find(const std::wstring& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (ItemText(i) == text) return i;
  }
  return -1;
}

void ListView::AddColumn(std::wstring_view heading, int width, int format) const {
  std::wstring text(heading);
  LVCOLUMNW column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = format;
  column.cx = width;
  column.pszText = text.data();
  Send(LVM_INSERTCOLUMNW, Columns(), reinterpret_cast<LPARAM>(&column));
}

int ListView::Columns() const {
  const HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListView::DeleteAllColumns() const {
  for (int i = Columns(); i > 0; --i) Send(LVM_DELETECOLUMN, 0);
}

int ListView::AddRow(std::wstring_view text) const {
  std::wstring cell(text);
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = Rows();
  item.pszText = cell.data();
  return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListView::SetCell(int row, int column, std::wstring_view text) const {
  std::wstring cell(text);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = cell.data();
  Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

int ListView::ClientWidth() const {
  RECT client = {};
  GetClientRect(hwnd(), &client);
  return client.right - client.left;
}

std::uint32_t IpAddress::Address() const {
  DWORD address = 0;
  Send(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
  return address;
}

std::uint32_t IpAddress::ParseAddress(std::string_view text) {
  // The device's own tools convert with inet_addr, whose forms ("10.1", hexadecimal) we keep.
  return ntohl(inet_addr(std::string(text).c_str()));
}

std::string IpAddress::FormatAddress(std::uint32_t address) {
  char text[16];
  wsprintfA(text, "%d.%d.%d.%d", address >> 24 & 0xFF, address >> 16 & 0xFF, address >> 8 & 0xFF,
            address & 0xFF);
  return text;
}

bool DateTime::Set(const SYSTEMTIME& time) const {
  SYSTEMTIME copy = time;
  return Send(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&copy)) != 0;
}

SYSTEMTIME DateTime::Get() const {
  SYSTEMTIME time = {};
  Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

}  // namespace ui
