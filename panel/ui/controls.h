#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "panel/config/fixed_text.h"
#include "panel/ui/dialog.h"
#include "panel/ui/text.h"

namespace ui {

// A control of a dialog, named by its id. It is declared as a member beside the dialog's records
// and finds its window on each call, so it works before, during and after the window's life (a
// missing window makes every call do nothing and read as empty):
//
//   ui::Edit name_{this, kName};
class Control {
 public:
  Control(const Dialog* owner, int id) : owner_(owner), id_(id) {}

  HWND hwnd() const { return owner_->Item(id_); }
  int id() const { return id_; }

  void Enable(bool enabled) const { EnableWindow(hwnd(), enabled); }
  void Show(bool shown) const { ShowWindow(hwnd(), shown ? SW_SHOW : SW_HIDE); }
  void SetText(std::wstring_view text) const;
  std::wstring Text() const;
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(hwnd(), message, wParam, lParam);
  }

 private:
  const Dialog* owner_;
  int id_;
};

using Static = Control;
using Button = Control;

// A check box or a radio button.
class Check : public Control {
 public:
  using Control::Control;
  bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
  void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
  // For the 0/1 bytes of records.
  std::uint8_t Flag() const { return Checked() ? 1 : 0; }
};

class Edit : public Control {
 public:
  using Control::Control;
  void SetLimit(int characters) const { Send(EM_SETLIMITTEXT, characters); }

  // A device text, up to its first zero byte and never past its field.
  template <std::size_t Width>
  void ShowText(const panel::FixedText<Width>& field) const {
    SetText(Wide(field.view()));
  }
  // The edit's text into the field, cut to `limit` bytes. A text that the user left as it was
  // shown keeps the field's bytes as read, even one that fills the field.
  template <std::size_t Width>
  void CollectText(panel::FixedText<Width>& field, std::size_t limit = Width - 1) const {
    const std::wstring text = Text();
    if (text == Wide(field.view())) return;
    field.assign(Ansi(text), limit);
  }

  void ShowNumber(long long value) const { SetText(std::to_wstring(value)); }
  // The value of the leading decimal digits; 0 when there are none.
  std::uint32_t Digits() const;
};

// A combo box or drop-down list.
class Combo : public Control {
 public:
  using Control::Control;
  void Clear() const { Send(CB_RESETCONTENT); }
  int Add(std::wstring_view text) const;
  int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
  int Selection() const { return static_cast<int>(Send(CB_GETCURSEL)); }  // -1 for none
  void Select(int index) const { Send(CB_SETCURSEL, index); }             // -1 for none
  std::wstring ItemText(int index) const;

  // Lists whose item index is the value. A value without an item leaves no selection; with no
  // selection the field keeps what was read.
  template <class Field>
  void ShowIndex(Field value) const {
    Select(std::cmp_greater_equal(value, 0) && std::cmp_less(value, Count())
               ? static_cast<int>(value)
               : -1);
  }
  template <class Field>
  void CollectIndex(Field& field) const {
    if (Selection() >= 0) field = static_cast<Field>(Selection());
  }

  // Lists of rates and bit counts, whose items are the values as decimal text.
  template <class Field>
  void ShowNumber(Field value) const {
    Select(Find(std::to_wstring(value)));
  }
  template <class Field>
  void CollectNumber(Field& field) const {
    if (Selection() >= 0) field = static_cast<Field>(_wtoi(ItemText(Selection()).c_str()));
  }

 private:
  int Find(const std::wstring& text) const;
};

class ListView : public Control {
 public:
  using Control::Control;
  void SetExtendedStyle(DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
  void AddColumn(std::wstring_view heading, int width, int format = LVCFMT_LEFT) const;
  void DeleteAllColumns() const;
  int Columns() const;
  void DeleteAllRows() const { Send(LVM_DELETEALLITEMS); }
  int Rows() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
  // Appends a row whose first cell is `text`; its index.
  int AddRow(std::wstring_view text) const;
  void SetCell(int row, int column, std::wstring_view text) const;
  int ClientWidth() const;
};

// An IP-address control. Devices hold addresses as dotted text.
class IpAddress : public Control {
 public:
  using Control::Control;
  void SetAddress(std::uint32_t address) const {
    Send(IPM_SETADDRESS, 0, address);
  }  // a.b.c.d as 0xaabbccdd
  std::uint32_t Address() const;

  // A text that does not convert shows as 255.255.255.255.
  template <std::size_t Width>
  void ShowAddress(const panel::FixedText<Width>& field) const {
    SetAddress(ParseAddress(field.view()));
  }
  // "%d.%d.%d.%d" into the field; an address left as shown keeps the field's text as read.
  template <std::size_t Width>
  void CollectAddress(panel::FixedText<Width>& field) const {
    if (Address() == ParseAddress(field.view())) return;
    field.assign(FormatAddress(Address()));
  }

  static std::uint32_t ParseAddress(std::string_view text);
  static std::string FormatAddress(std::uint32_t address);
};

class DateTime : public Control {
 public:
  using Control::Control;
  void SetFormat(const wchar_t* format) const {
    Send(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format));
  }
  // False when the control refuses the date, which it then keeps.
  bool Set(const SYSTEMTIME& time) const;
  SYSTEMTIME Get() const;
};

}  // namespace ui
