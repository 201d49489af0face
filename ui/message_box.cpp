// The three boxes share one layout: a black frame holding the picture of the kind and the
// text, a line, and the buttons. The procedure ends the box with the id of the button
// (Yes 6, No 7, Escape or close 2) or 1 for OK.
#include "ui/message_box.h"

#include "base/win32.h"
#include "controls/owner_draw.h"
#include "texts/template_bank.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/message_text.h"
#include "ui/program.h"

namespace {

// What a box shows. ShowMessageText keeps it for as long as its box is open and hands it
// to the box with WM_INITDIALOG; the box keeps it in its DWLP_USER.
struct MessageBoxInfo {
  std::string text;
  MessageKind kind = MessageKind::Exclamation;
};

const MessageBoxInfo* InfoOf(HWND box) {
  return reinterpret_cast<const MessageBoxInfo*>(GetWindowLongPtrA(box, DWLP_USER));
}

constexpr int PictureWidth = 48;
constexpr int PictureHeight = 64;
constexpr int PictureX = 24;  // client pixels, inside the frame, left of the text
constexpr int PictureY = 24;

const char* TemplateOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Question:
      return "MsgBox_2";
    case MessageKind::Hand:
      return "MsgBox_3";
    default:
      return "MsgBox_1";
  }
}

BOOL MessageBox_OnInitDialog(HWND box, HWND, LPARAM lParam) {
  const auto* info = reinterpret_cast<const MessageBoxInfo*>(lParam);
  SetWindowLongPtrA(box, DWLP_USER, LONG_PTR(info));
  SetDlgItemTextA(box, MessageTextId, info->text.c_str());
  FitMessageText(box, MessageTextId);
  CentreDialog(box);
  return TRUE;
}

void MessageBox_OnPaint(HWND box) {
  gdi::PaintDC dc(box);
  if (const MessageBoxInfo* info = InfoOf(box))
    gdi::DrawBitmap(dc, Bitmaps.Eqh, PictureX, PictureY, PictureWidth, PictureHeight,
                    PictureWidth * int(info->kind), 0);
}

void MessageBox_OnCommand(HWND box, int id, HWND, UINT) {
  const MessageBoxInfo* info = InfoOf(box);
  if (!info) return;
  // Enter: the focused button, at first the box's first one (OK, or Yes).
  if (id == IDOK) id = EnterButton(box, info->kind == MessageKind::Question ? IDYES : MessageOkId);
  if (id >= IDCANCEL && id <= IDNO)
    EndDialog(box, id);
  else if (id == MessageOkId)
    EndDialog(box, MessageResult::Ok);
}

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(box, WM_INITDIALOG, MessageBox_OnInitDialog);
    HANDLE_DLGMSG(box, WM_PAINT, MessageBox_OnPaint);
    HANDLE_DLGMSG(box, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(box, WM_COMMAND, MessageBox_OnCommand);
  }
  return FALSE;
}

uint8_t ShowMessageText(HWND owner, std::string text, MessageKind kind) {
  const MessageBoxInfo info{std::move(text), kind};
  INT_PTR result =
      DialogBoxParamA(ProgramInstance, TemplateOf(kind), owner, MessageBoxProc, LPARAM(&info));
  // A box that could not be shown was not answered: a question counts as declined.
  if (result <= 0) return MessageResult::Cancel;
  return uint8_t(result);
}

}  // namespace

std::string LoadMessageText(int number) {
  std::string text(256, '\0');
  for (;;) {
    int got = LoadStringA(ProgramInstance, UINT(number), text.data(), int(text.size()));
    if (got < int(text.size()) - 1) {
      text.resize(size_t(got > 0 ? got : 0));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

uint8_t ShowMessage(HWND owner, int number, MessageKind kind) {
  return ShowMessageText(owner, LoadMessageText(number), kind);
}

uint8_t ShowMessage(HWND owner, int number, MessageKind kind, std::string_view argument) {
  std::string text = LoadMessageText(number);
  size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return ShowMessageText(owner, std::move(text), kind);
}

std::string ShownSubject(std::string_view subject) {
  bool blankAtAnEnd = subject.empty() || subject.front() == ' ' || subject.back() == ' ' ||
                      subject.front() == '\t' || subject.back() == '\t';
  if (!blankAtAnEnd) return std::string(subject);
  return '"' + std::string(subject) + '"';
}

uint8_t ShowRefusal(HWND owner, const Refusal& refusal) {
  // A refusal names one text, or two ("%2"); a text with a blank at an end is quoted, so
  // the blanks show.
  return ShowMessageText(
      owner,
      FillMessageText(LoadMessageText(refusal.message), ShownSubject(refusal.subject),
                      refusal.other.empty() ? std::string() : ShownSubject(refusal.other),
                      refusal.third.empty() ? std::string() : ShownSubject(refusal.third)),
      MessageKind::Exclamation);
}
