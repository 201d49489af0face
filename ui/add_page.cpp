// The record is the truth, as on the Control page: every list box is filled from its
// ChoiceList and every change the user makes goes into the record at once (ui/choice_lists.h),
// so Save, the source viewer and the preferences dialog read the record and never the windows.
#include "ui/add_page.h"

#include "controls/tab_frame.h"
#include "generation/source_check.h"
#include "model/catalogs.h"
#include "output/project_writer.h"
#include "output/safe_files.h"
#include "ui/build_and_try.h"
#include "ui/centre.h"
#include "ui/choice_lists.h"
#include "ui/dialog_messages.h"
#include "ui/event_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/preferences_dialog.h"
#include "ui/program.h"
#include "ui/property_dialog.h"
#include "ui/source_viewer.h"

namespace {

// Which controls each tab shows, in the order the tab frame is given them.
constexpr int PropertiesTab[] = {AddId::CustomProperty,
                                 AddId::DeleteProperty,
                                 AddId::AvailableProperties,
                                 AddId::SelectedProperties,
                                 303,
                                 304,
                                 AddId::EditProperty};
constexpr int EventsTab[] = {AddId::CustomEvent, AddId::Events, 305};
constexpr int MethodsTab[] = {AddId::Methods, 306};
constexpr int MessagesTab[] = {AddId::DeleteMessage,
                               AddId::AvailableMessages,
                               AddId::SelectedMessages,
                               AddId::WindowsFilter,
                               AddId::VisualBasicFilter,
                               AddId::MultiMediaFilter,
                               AddId::DdeFilter,
                               300,
                               301,
                               302};

void ShowList(HWND page, int id, const ChoiceList& choices) {
  ShowChoiceList(GetDlgItem(page, id), choices);
}

void ShowButton(HWND page, int id, bool shown) {
  ShowWindow(GetDlgItem(page, id), shown ? SW_SHOW : SW_HIDE);
}

// The frame goes in after the template's controls, so it lies behind them.
void AddPage_GiveTabs(HWND page, const ControlRecord* c) {
  HWND frame = CreateWindowA(TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5, TabFrameWidth,
                             TabFrameHeight, page, HMENU(0), ProgramInstance, nullptr);
  for (int id : PropertiesTab) AddTabControl(frame, 0, GetDlgItem(page, id));
  for (int id : EventsTab) AddTabControl(frame, 1, GetDlgItem(page, id));
  for (int id : MethodsTab) AddTabControl(frame, 2, GetDlgItem(page, id));
  // The messages' Del stays hidden until there is a selected message to delete (a saved
  // control opened again may have some already).
  bool messages = c && !c->SelectedMessageList.Empty();
  for (int id : MessagesTab)
    AddTabControl(frame, 3, GetDlgItem(page, id), id != AddId::DeleteMessage || messages);
}

void AddPage_ShowFilters(HWND page, const MessageFamilies& f) {
  CheckDlgButton(page, AddId::WindowsFilter, f.Windows ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, AddId::VisualBasicFilter, f.VisualBasic ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, AddId::MultiMediaFilter, f.MultiMedia ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, AddId::DdeFilter, f.DDE ? BST_CHECKED : BST_UNCHECKED);
}

BOOL AddPage_OnInitDialog(HWND page, HWND, LPARAM) {
  CentreDialog(page);
  ControlRecord* c = TheDescription().CurrentControl;
  SetRecordOf(page, c);
  Pages.AddPage = page;
  AddPage_GiveTabs(page, c);
  if (!c) return TRUE;

  for (int id : {AddId::AvailableMessages, AddId::SelectedMessages, AddId::AvailableProperties,
                 AddId::SelectedProperties, AddId::Events, AddId::Methods})
    SendDlgItemMessageA(page, id, WM_SETFONT, WPARAM(ListFont.Get()), FALSE);
  ShowAddRecord(page);
  return TRUE;
}

void AddPage_OnFilter(HWND page, ControlRecord& c) {
  MessageFamilies& f = c.Families;
  f.Windows = IsDlgButtonChecked(page, AddId::WindowsFilter) == BST_CHECKED;
  f.VisualBasic = IsDlgButtonChecked(page, AddId::VisualBasicFilter) == BST_CHECKED;
  f.MultiMedia = IsDlgButtonChecked(page, AddId::MultiMediaFilter) == BST_CHECKED;
  f.DDE = IsDlgButtonChecked(page, AddId::DdeFilter) == BST_CHECKED;
  FillMessageList(c);
  ShowList(page, AddId::AvailableMessages, c.AvailableMessageList);
}

// A double click on an offered name: it joins the chosen ones unless a name equal to it
// without regard to case is there already.
void AddPage_Pick(HWND page, int availableId, int chosenId, int deleteId, ChoiceList& chosen) {
  std::string text;
  if (!SelectedListText(GetDlgItem(page, availableId), text)) return;
  if (chosen.FindNoCase(text) < 0) {
    chosen.Add(text);
    SendDlgItemMessageA(page, chosenId, LB_ADDSTRING, 0, LPARAM(text.c_str()));
  }
  ShowButton(page, deleteId, true);
}

void AddPage_OnEdit(HWND page, ControlRecord& c) {
  std::string name;
  if (!SelectedListText(GetDlgItem(page, AddId::SelectedProperties), name)) {
    ShowMessage(page, MessageNumber::SelectPropertyToEdit, MessageKind::Exclamation);
    return;
  }
  if (!TheDescription().FindProperty(name)) {
    ShowMessage(page, MessageNumber::NotCustomProperty, MessageKind::Exclamation);
    return;
  }
  RunPropertyDialog(page, PropertyDialogMode::Edit);
  ShowList(page, AddId::SelectedProperties, c.SelectedPropertyList);
}

void AddPage_OnCustomProperty(HWND page, ControlRecord& c) {
  RunPropertyDialog(page, PropertyDialogMode::Add);
  ShowList(page, AddId::SelectedProperties, c.SelectedPropertyList);
  // A list with entries always offers Del, however it came to have them.
  if (!c.SelectedPropertyList.Empty()) ShowButton(page, AddId::DeleteProperty, true);
}

void AddPage_OnDeleteProperty(HWND page, ControlRecord& c) {
  if (ShowMessage(page, MessageNumber::DeleteProperty, MessageKind::Question) != MessageResult::Yes)
    return;
  std::string name;
  if (!SelectedListText(GetDlgItem(page, AddId::SelectedProperties), name)) return;
  // A custom property lives as long as its entry: deleting the entry deletes it.
  TheDescription().DeleteProperty(name);
  int at = c.SelectedPropertyList.Find(name);
  if (at >= 0) c.SelectedPropertyList.Delete(at);
  ShowList(page, AddId::SelectedProperties, c.SelectedPropertyList);
  if (c.SelectedPropertyList.Empty()) ShowButton(page, AddId::DeleteProperty, false);
}

void AddPage_OnDeleteMessage(HWND page, ControlRecord& c) {
  if (ShowMessage(page, MessageNumber::DeleteMessage, MessageKind::Question) != MessageResult::Yes)
    return;
  std::string name;
  if (!SelectedListText(GetDlgItem(page, AddId::SelectedMessages), name)) return;
  int at = c.SelectedMessageList.Find(name);
  if (at >= 0) c.SelectedMessageList.Delete(at);
  ShowList(page, AddId::SelectedMessages, c.SelectedMessageList);
  if (c.SelectedMessageList.Empty()) ShowButton(page, AddId::DeleteMessage, false);
}

void AddPage_OnCustomEvent(HWND page, ControlRecord& c) {
  RunEventDialog(page);
  ShowList(page, AddId::Events, c.EventList);
}

// "The project directory is being written by another save ...: %1"
constexpr int kFolderBusyMessage = 5211;

// Save's messages are this page's boxes: a hand for each file that could not be written,
// an exclamation for the closing notice.
class PageSaveMessages : public SaveMessages {
 public:
  explicit PageSaveMessages(HWND page) : page_(page) {}
  void Show(int number, std::string_view argument, bool failure) override {
    ShowMessage(page_, number, failure ? MessageKind::Hand : MessageKind::Exclamation, argument);
  }
  // A refusal is the page's other kind of message: an exclamation naming what to change.
  void Refuse(const Refusal& refusal) override { ShowRefusal(page_, refusal); }
  // One question for all the files no record knows: replace them (kept as NAME.bak) or not.
  ReplaceAnswer AskReplace(const std::vector<std::string>& names) override {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return ShowMessage(page_, SaveMessage::ReplaceChangedFiles, MessageKind::Question, list) ==
                   MessageResult::Yes
               ? ReplaceAnswer::Replace
               : ReplaceAnswer::KeepThem;
  }

 private:
  HWND page_;
};

void AddPage_OnSave(HWND page, const ControlRecord& c) {
  const ProjectSettings& s = TheDescription().Settings;
  bool saved = false;
  {
    DirectoryFiles files(s.ProjectDirectory, s.SupportDirectory);
    PageSaveMessages messages(page);
    // One save at a time in a folder (another Quillon saving there waits). A save that will
    // be refused makes nothing, not even the folder, so the folder is taken only for one that
    // writes. The folder is given back before the build, which writes only its own files.
    bool refused = CheckControlNumbers(c) || CheckGeneratedSources(s, c);
    if (!refused && files.TakeProjectDirectory() == DirectoryFiles::Take::Busy) {
      ShowMessage(page, kFolderBusyMessage, MessageKind::Hand, s.ProjectDirectory);
      return;
    }
    saved = SaveProject(s, c, files, messages);
  }
  if (saved) OfferBuildAndTry(page, s);
}

void AddPage_OnCommand(HWND page, int id, HWND, UINT notification) {
  ControlRecord* c = RecordOf(page);
  if (!c) {
    if (id == AddId::Exit || id == IDCANCEL) ConfirmQuit(page);
    return;
  }
  switch (id) {
    case AddId::AvailableProperties:
      if (notification == LBN_DBLCLK)
        AddPage_Pick(page, id, AddId::SelectedProperties, AddId::DeleteProperty,
                     c->SelectedPropertyList);
      break;
    case AddId::AvailableMessages:
      if (notification == LBN_DBLCLK)
        AddPage_Pick(page, id, AddId::SelectedMessages, AddId::DeleteMessage,
                     c->SelectedMessageList);
      break;
    case AddId::Events:
      if (notification == LBN_SELCHANGE) ReadChoiceList(GetDlgItem(page, id), c->EventList);
      break;
    case AddId::Methods:
      if (notification == LBN_SELCHANGE) ReadChoiceList(GetDlgItem(page, id), c->MethodList);
      break;
    case AddId::WindowsFilter:
    case AddId::VisualBasicFilter:
    case AddId::MultiMediaFilter:
    case AddId::DdeFilter:
      AddPage_OnFilter(page, *c);
      break;
    case AddId::CustomProperty:
      AddPage_OnCustomProperty(page, *c);
      break;
    case AddId::EditProperty:
      AddPage_OnEdit(page, *c);
      break;
    case AddId::DeleteProperty:
      AddPage_OnDeleteProperty(page, *c);
      break;
    case AddId::DeleteMessage:
      AddPage_OnDeleteMessage(page, *c);
      break;
    case AddId::CustomEvent:
      AddPage_OnCustomEvent(page, *c);
      break;
    case AddId::Save:
      AddPage_OnSave(page, *c);
      break;
    case AddId::Source:
      RunSourceViewer(page);
      break;
    case AddId::Preferences:
      RunPreferencesDialog(page);
      break;
    case AddId::Prev:
      ShowOuterPage(page, Pages.ControlPage);
      break;
    case AddId::Exit:
    case IDCANCEL:
      ConfirmQuit(page);
      break;
    case HelpButtonId:
      ShowHelp(page, HelpKey::Add);
      break;
  }
}

// Only top-level windows hear of a new colour scheme: the tab frame draws a picture in the
// scheme's colours and must be told.
void AddPage_OnSysColorChange(HWND page) {
  FORWARD_WM_SYSCOLORCHANGE(GetDlgItem(page, 0), SendMessageA);
}

void AddPage_OnDestroy(HWND page) {
  if (Pages.AddPage == page) Pages.AddPage = nullptr;
}

}  // namespace

void ShowAddRecord(HWND page) {
  ControlRecord* c = TheDescription().CurrentControl;
  if (!c) return;
  SetRecordOf(page, c);
  AddPage_ShowFilters(page, c->Families);
  ShowList(page, AddId::AvailableProperties, c->AvailablePropertyList);
  ShowList(page, AddId::SelectedProperties, c->SelectedPropertyList);
  ShowList(page, AddId::Events, c->EventList);
  ShowList(page, AddId::Methods, c->MethodList);
  FillMessageList(*c);
  ShowList(page, AddId::AvailableMessages, c->AvailableMessageList);
  ShowList(page, AddId::SelectedMessages, c->SelectedMessageList);
  // Each Del is offered when its list has entries, shown here when its tab is the current
  // one (the tab frame shows it again with its tab otherwise).
  int tab = CurrentTab(GetDlgItem(page, 0));
  if (tab == 0) ShowButton(page, AddId::DeleteProperty, !c->SelectedPropertyList.Empty());
  if (tab == 3) ShowButton(page, AddId::DeleteMessage, !c->SelectedMessageList.Empty());
}

INT_PTR CALLBACK AddPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(page, WM_INITDIALOG, AddPage_OnInitDialog);
    HANDLE_DLGMSG(page, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(page, WM_COMMAND, AddPage_OnCommand);
    HANDLE_DLGMSG_PASS_ON(page, WM_SYSCOLORCHANGE, AddPage_OnSysColorChange);
    HANDLE_DLGMSG_PASS_ON(page, WM_DESTROY, AddPage_OnDestroy);
  }
  return FALSE;
}

void RunAddPage(HWND owner) { DialogBoxParamA(ProgramInstance, "ADD", owner, AddPageProc, 0); }
