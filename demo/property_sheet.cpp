// The property sheet window (property_sheet.h).
#include "property_sheet.h"
#include "window_class.h"

#include "font.h"
#include "form_file.h"

#include <commdlg.h>

namespace demo {
namespace {

const char kClass[] = "DemoPropertySheet";
const char kSheetProp[] = "Demo.Sheet";
constexpr int kRowTab = 52;  // dialog-unit tab stop between name and value

}  // namespace

bool PropertySheet::Register(HINSTANCE instance) {
  return RegisterPartClass(instance, kClass, WndProc);
}

bool PropertySheet::Create(HWND parent) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  hwnd_ = CreateWindowExA(WS_EX_CONTROLPARENT, kClass, "Properties",
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, parent,
                          reinterpret_cast<HMENU>(4), instance, this);
  if (!hwnd_) return false;
  auto child = [&](DWORD ex, const char* cls, const char* text, DWORD style, int id) {
    return CreateWindowExA(ex, cls, text, WS_CHILD | style, 0, 0, 10, 10, hwnd_,
                           reinterpret_cast<HMENU>(id), instance, nullptr);
  };
  title_ = child(0, "STATIC", "", WS_VISIBLE | SS_LEFTNOWORDWRAP, kTitleId);
  edit_ = child(WS_EX_CLIENTEDGE, "EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, kEditId);
  combo_ = child(0, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kComboId);
  more_ = child(0, "BUTTON", "...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kMoreId);
  list_ = child(
      WS_EX_CLIENTEDGE, "LISTBOX", "",
      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
      kListId);
  HFONT font = ContainerFont();
  // The "..." keeps the system font, whose dots are big enough to see.
  for (HWND w : {title_, edit_, combo_, list_})
    SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  int tab = kRowTab;
  SendMessageA(list_, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  // Enter and Escape in the edit set and undo; the edit is subclassed to see them.
  SetPropA(edit_, kSheetProp, this);
  editProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  Layout();
  Show(nullptr);
  return true;
}

void PropertySheet::Layout() {
  RECT r;
  GetClientRect(hwnd_, &r);
  int w = r.right - 8;
  MoveWindow(title_, 4, 4, w, 16, TRUE);
  MoveWindow(edit_, 4, 22, w - 34, 22, TRUE);
  MoveWindow(combo_, 4, 22, w - 34, 200, TRUE);
  MoveWindow(more_, r.right - 32, 22, 28, 22, TRUE);
  MoveWindow(list_, 4, 48, w, r.bottom - 52, TRUE);
}

void PropertySheet::Show(Instance* inst) {
  inst_ = inst;
  int chosen = ChosenProperty();
  FillRows();
  int row = 0;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == chosen) row = static_cast<int>(i);
  SendMessageA(list_, LB_SETCURSEL, rows_.empty() ? -1 : row, 0);
  OnRowChosen();
}

void PropertySheet::Refresh() {
  int top = static_cast<int>(SendMessageA(list_, LB_GETTOPINDEX, 0, 0));
  int sel = static_cast<int>(SendMessageA(list_, LB_GETCURSEL, 0, 0));
  FillRows();
  SendMessageA(list_, LB_SETCURSEL, sel, 0);
  SendMessageA(list_, LB_SETTOPINDEX, top, 0);
  // The editor follows, unless the user is typing in it.
  if (GetFocus() != edit_ || !SendMessageA(edit_, EM_GETMODIFY, 0, 0)) OnRowChosen();
}

void PropertySheet::FillRows() {
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  rows_.clear();
  if (inst_) {
    LPMODEL model = inst_->Model();
    SetWindowTextA(title_, (inst_->Name() + "  " + model->npszClassName).c_str());
    std::string base = owner_.BaseDir();
    for (USHORT i = 0; i < PropertyCount(model); ++i) {
      if (!PropertyShown(model, i)) continue;
      std::string row = PropertyName(model, i) + "\t" + ValueText(*inst_, i, ValueUse::Sheet, base);
      SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      rows_.push_back(i);
    }
  } else
    SetWindowTextA(title_, "(no control selected)");
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

int PropertySheet::ChosenProperty() const {
  LRESULT sel = SendMessageA(list_, LB_GETCURSEL, 0, 0);
  return sel >= 0 && static_cast<size_t>(sel) < rows_.size() ? rows_[sel] : -1;
}

bool PropertySheet::ChooseProperty(const std::string& name) {
  if (!inst_) return false;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (SameName(PropertyName(inst_->Model(), rows_[i]), name)) {
      SendMessageA(list_, LB_SETCURSEL, i, 0);
      OnRowChosen();
      return true;
    }
  return false;
}

std::vector<std::string> PropertySheet::Rows() const {
  std::vector<std::string> out;
  int n = static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::string s(SendMessageA(list_, LB_GETTEXTLEN, i, 0) + 1, '\0');
    SendMessageA(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
    s.resize(s.size() - 1);
    out.push_back(s);
  }
  return out;
}

bool PropertySheet::HasMore(USHORT index) const {
  LPMODEL model = inst_->Model();
  BYTE type = PropertyType(model, index);
  return type == DT_COLOR || type == DT_PICTURE || StandardName(model, index).empty();
}

void PropertySheet::OnRowChosen() {
  int index = ChosenProperty();
  filling_ = true;
  editor_ = Editor::None;
  bool readOnly = true;
  if (inst_ && index >= 0) {
    LPMODEL model = inst_->Model();
    USHORT i = static_cast<USHORT>(index);
    BYTE type = PropertyType(model, i);
    readOnly = PropertyReadOnly(model, i, VBGetMode());
    std::vector<std::string> items = EnumItems(model, i);
    if (type == DT_BOOL) items = {"False", "True"};
    if (!items.empty()) {
      editor_ = Editor::Combo;
      SendMessageA(combo_, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : items)
        SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      LONG raw = 0;
      VBGetControlProperty(inst_->hctl, i, &raw);
      int at = type == DT_BOOL ? (static_cast<SHORT>(raw) ? 1 : 0) : static_cast<BYTE>(raw);
      SendMessageA(combo_, CB_SETCURSEL, at < static_cast<int>(items.size()) ? at : -1, 0);
    } else {
      editor_ = Editor::Edit;
      std::string text = ValueText(*inst_, i, ValueUse::Sheet, owner_.BaseDir());
      if (type == DT_PICTURE) {
        auto file = inst_->pictureFiles.find(i);
        text = file != inst_->pictureFiles.end() && text != "(None)" ? file->second : "";
      }
      SetWindowTextA(edit_, text.c_str());
      SendMessageA(edit_, EM_SETMODIFY, FALSE, 0);
    }
    EnableWindow(more_, !readOnly && HasMore(i));
  } else {
    SetWindowTextA(edit_, "");
    EnableWindow(more_, FALSE);
  }
  ShowWindow(edit_, editor_ == Editor::Combo ? SW_HIDE : SW_SHOWNA);
  ShowWindow(combo_, editor_ == Editor::Combo ? SW_SHOWNA : SW_HIDE);
  SendMessageA(edit_, EM_SETREADONLY, readOnly, 0);
  EnableWindow(combo_, !readOnly);
  EnableWindow(edit_, editor_ != Editor::None);
  filling_ = false;
}

bool PropertySheet::SetText(const std::string& text) {
  int index = ChosenProperty();
  if (!inst_ || index < 0) return false;
  return owner_.SetProperty(*inst_, static_cast<USHORT>(index), text);
}

void PropertySheet::Apply() {
  int index = ChosenProperty();
  if (!inst_ || index < 0 ||
      PropertyReadOnly(inst_->Model(), static_cast<USHORT>(index), VBGetMode()))
    return;
  std::string text;
  if (editor_ == Editor::Combo) {
    LRESULT sel = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
    if (sel < 0) return;
    bool isBool = PropertyType(inst_->Model(), static_cast<USHORT>(index)) == DT_BOOL;
    text = isBool ? (sel ? "True" : "False") : std::to_string(sel);
  } else {
    int n = GetWindowTextLengthA(edit_);
    text.assign(n + 1, '\0');
    GetWindowTextA(edit_, text.data(), n + 1);
    text.resize(n);
  }
  SendMessageA(edit_, EM_SETMODIFY, FALSE, 0);
  SetText(text);
}

void PropertySheet::PressMore() {
  int index = ChosenProperty();
  if (!inst_ || index < 0 || !IsWindowEnabled(more_)) return;
  USHORT i = static_cast<USHORT>(index);
  switch (PropertyType(inst_->Model(), i)) {
    case DT_COLOR:
      ChooseColour();
      return;
    case DT_PICTURE:
      ChoosePicture();
      return;
  }
  // The control's own popup (the About box): it answers nonzero when it handles it.
  LONG handled = VBHostSendControlMessage(inst_->hctl, VBM_INITPROPPOPUP, i, 0);
  if (!handled && editor_ == Editor::Combo) {
    SetFocus(combo_);
    SendMessageA(combo_, CB_SHOWDROPDOWN, TRUE, 0);
  } else if (!handled)
    SetFocus(edit_);
}

void PropertySheet::ChooseColour() {
  static COLORREF custom[16];
  LONG raw = 0;
  VBGetControlProperty(inst_->hctl, static_cast<USHORT>(ChosenProperty()), &raw);
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = GetAncestor(hwnd_, GA_ROOT);
  cc.rgbResult = static_cast<COLORREF>(raw) & 0xFFFFFF;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  if (ChooseColorA(&cc)) SetText(ColorText(cc.rgbResult));
}

void PropertySheet::ChoosePicture() {
  char file[MAX_PATH] = "";
  std::string dir = owner_.BaseDir();
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetAncestor(hwnd_, GA_ROOT);
  ofn.lpstrFilter = "Pictures (*.bmp;*.ico)\0*.bmp;*.ico\0All files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = dir.c_str();
  ofn.lpstrTitle = "Picture";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (GetOpenFileNameA(&ofn)) SetText(file);
}

void PropertySheet::FocusList() { SetFocus(list_); }

void PropertySheet::OnCommand(int id, int code) {
  switch (id) {
    case kListId:
      if (code == LBN_SELCHANGE)
        OnRowChosen();
      else if (code == LBN_DBLCLK && editor_ == Editor::Combo && IsWindowEnabled(combo_)) {
        // A double click goes on to the next value, as in Basic's sheet.
        LRESULT n = SendMessageA(combo_, CB_GETCOUNT, 0, 0),
                sel = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
        if (n > 0) {
          SendMessageA(combo_, CB_SETCURSEL, (sel + 1) % n, 0);
          Apply();
        }
      } else if (code == LBN_DBLCLK)
        SetFocus(edit_);
      break;
    case kComboId:
      if (code == CBN_SELCHANGE && !filling_ && !SendMessageA(combo_, CB_GETDROPPEDSTATE, 0, 0))
        Apply();
      else if (code == CBN_CLOSEUP && !filling_)
        Apply();
      break;
    case kEditId:
      if (code == EN_KILLFOCUS && SendMessageA(edit_, EM_GETMODIFY, 0, 0)) Apply();
      break;
    case kMoreId:
      if (code == BN_CLICKED) PressMore();
      break;
  }
}

LRESULT CALLBACK PropertySheet::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* sheet = static_cast<PropertySheet*>(GetPropA(hwnd, kSheetProp));
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    sheet->Apply();
    return 0;
  }
  if (msg == WM_KEYDOWN && wp == VK_ESCAPE) {
    sheet->OnRowChosen();  // the value as it is
    return 0;
  }
  if (msg == WM_CHAR && (wp == '\r' || wp == 27)) return 0;  // no beep
  if (msg == WM_GETDLGCODE) {
    // Enter and Escape are the edit's, not the container's dialog keys.
    LRESULT code = CallWindowProcA(sheet->editProc_, hwnd, msg, wp, lp);
    auto* m = reinterpret_cast<const MSG*>(lp);
    if (m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
      code |= DLGC_WANTMESSAGE;
    return code;
  }
  return CallWindowProcA(sheet->editProc_, hwnd, msg, wp, lp);
}

LRESULT CALLBACK PropertySheet::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  auto* sheet = reinterpret_cast<PropertySheet*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (sheet) switch (msg) {
      case WM_SIZE:
        if (sheet->list_) sheet->Layout();
        return 0;
      case WM_COMMAND:
        sheet->OnCommand(LOWORD(wp), HIWORD(wp));
        return 0;
    }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace demo
