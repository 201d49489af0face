// PMSCRIPT.EXE [SCRIPT]: runs a group script against the Program Manager and ends.
//
// The script (PMSCRIPT.INF beside the program when no file is named) is plain text, one
// command a line:
//   TITLE:text            shown in the program's window while it works
//   INITIATE:app,topic    opens a DDE conversation with that service and topic
//   EXECUTE:[command]     one XTYP_EXECUTE transaction on the conversation
//   TERMINATE:            ends the conversation
// Other lines are ignored. A Program Manager that cannot be reached, or commands it refuses,
// are reported in one message at the end; the exit code is 0 only when every command was
// carried out.
//
// A refused ReplaceItem or DeleteItem is not reported: it means there was no such item yet,
// which is what a first installation finds.
//
// A group is shown once: a ShowGroup for a group that this run's CreateGroup or ShowGroup has
// shown already is not sent (each one opens another window of the same group here). An
// AddItem whose command line carries arguments ("SETUP.EXE /U"), which a Program Manager that
// looks the whole line up as a file refuses, is sent again with the program alone, and the
// arguments are then written into the item's link. The other fields of AddItem (icon, its
// index, place, working directory) are passed on as they are; an icon the Program Manager
// left out of the link is written into it afterwards.
#include <windows.h>
#include <ddeml.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* WindowClass = "PmScript";
constexpr DWORD ExecuteTimeout = 10000;

std::wstring Wide(const std::string& text) {
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

std::string ProgramDirectory() {
  char path[MAX_PATH] = {};
  DWORD got = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, got);
  size_t slash = text.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

bool StartsWith(const std::string& line, const char* prefix, std::string& rest) {
  size_t n = std::char_traits<char>::length(prefix);
  if (line.size() < n || CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, line.data(), int(n),
                                        prefix, int(n)) != CSTR_EQUAL)
    return false;
  rest = line.substr(n);
  return true;
}

bool IsQuietRefusal(const std::string& command) {
  std::string rest;
  return StartsWith(command, "[ReplaceItem(", rest) || StartsWith(command, "[DeleteItem(", rest);
}

std::string Upper(std::string text) {
  CharUpperBuffA(text.data(), DWORD(text.size()));
  return text;
}

// The fields of "[Command(a,b,c)]", and the command's name.
bool SplitCommand(const std::string& command, std::string& name, std::vector<std::string>& fields) {
  size_t open = command.find('('), close = command.rfind(')');
  if (command.empty() || command[0] != '[' || open == std::string::npos ||
      close == std::string::npos || close < open)
    return false;
  name = command.substr(1, open - 1);
  fields.clear();
  std::string inside = command.substr(open + 1, close - open - 1);
  for (size_t at = 0;;) {
    size_t comma = inside.find(',', at);
    fields.push_back(
        inside.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return true;
    at = comma + 1;
  }
}

std::string JoinCommand(const std::string& name, const std::vector<std::string>& fields) {
  std::string text = "[" + name + "(";
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
  return text + ")]";
}

// Completes the link of item `item` of group `group` (in the user's or the common programs
// folder) with what a Program Manager may have left out: the program's arguments (when not
// empty) and the icon (when the link names none). False when there is no such link.
bool CompleteLink(const std::string& group, const std::string& item, const std::string& arguments,
                  const std::string& icon, int iconIndex) {
  for (int folder : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
    char programs[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, folder, nullptr, 0, programs))) continue;
    std::wstring path = Wide(std::string(programs) + "\\" + group + "\\" + item + ".lnk");
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
      continue;
    bool done = false;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      done = SUCCEEDED(file->Load(path.c_str(), STGM_READWRITE));
      bool changed = false;
      if (done && !arguments.empty())
        changed = SUCCEEDED(link->SetArguments(Wide(arguments).c_str()));
      wchar_t shown[MAX_PATH] = {};
      int index = 0;
      if (done && !icon.empty() &&
          (FAILED(link->GetIconLocation(shown, MAX_PATH, &index)) || shown[0] == 0))
        changed = SUCCEEDED(link->SetIconLocation(Wide(icon).c_str(), iconIndex)) || changed;
      if (done && changed) done = SUCCEEDED(file->Save(path.c_str(), TRUE));
      file->Release();
    }
    link->Release();
    if (done) return true;
  }
  return false;
}

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// The script's run: the conversation, and what went wrong.
class ScriptRun {
 public:
  ~ScriptRun() {
    Terminate();
    if (instance_) DdeUninitialize(instance_);
  }

  bool Initiate(const std::string& argument) {
    Terminate();
    size_t comma = argument.find(',');
    std::string service = argument.substr(0, comma);
    std::string topic = comma == std::string::npos ? service : argument.substr(comma + 1);
    if (!instance_ &&
        DdeInitializeW(&instance_, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
      instance_ = 0;
      problems_.push_back("DDE cannot be started, so " + service + " cannot be reached.");
      return false;
    }
    HSZ s = DdeCreateStringHandleW(instance_, Wide(service).c_str(), CP_WINUNICODE);
    HSZ t = DdeCreateStringHandleW(instance_, Wide(topic).c_str(), CP_WINUNICODE);
    conversation_ = DdeConnect(instance_, s, t, nullptr);
    DdeFreeStringHandle(instance_, s);
    DdeFreeStringHandle(instance_, t);
    if (!conversation_) {
      problems_.push_back("The program " + service + " (topic " + topic +
                          ") does not answer; the program group was not created.");
      unreachable_ = true;
    }
    return conversation_ != nullptr;
  }

  void Execute(const std::string& command) {
    if (!conversation_) {
      // Reported once, when the conversation could not be opened.
      if (!unreachable_) problems_.push_back("No program to send " + command + " to.");
      unreachable_ = true;
      return;
    }
    std::string name;
    std::vector<std::string> fields;
    bool split = SplitCommand(command, name, fields);
    std::string verb = Upper(name);
    if (split && verb == "SHOWGROUP" && !fields.empty() && shown_.count(Upper(fields[0]))) return;
    bool done = Send(command);
    if (!done && split && verb == "ADDITEM")
      done = AddItemWithArguments(fields);
    else if (done && split && verb == "ADDITEM")
      CompleteItem(fields, {});
    if (!done && !IsQuietRefusal(command)) refused_.push_back(command);
    if (done && split && (verb == "CREATEGROUP" || verb == "SHOWGROUP") && !fields.empty()) {
      group_ = fields[0];
      shown_.insert(Upper(fields[0]));
    }
  }

  // The item again with the program alone, then the arguments on its link.
  bool AddItemWithArguments(std::vector<std::string> fields) {
    std::string line = fields[0];
    size_t exe = Upper(line).find(".EXE ");
    if (exe == std::string::npos || fields.size() < 2 || group_.empty()) return false;
    std::string arguments = line.substr(exe + 5);
    fields[0] = line.substr(0, exe + 4);
    if (!Send(JoinCommand("AddItem", fields))) return false;
    return CompleteItem(fields, arguments);
  }

  bool CompleteItem(const std::vector<std::string>& fields, const std::string& arguments) {
    if (fields.size() < 2 || group_.empty()) return false;
    std::string icon = fields.size() >= 3 ? fields[2] : std::string();
    int index = fields.size() >= 4 ? atoi(fields[3].c_str()) : 0;
    return CompleteLink(group_, fields[1], arguments, icon, index);
  }

  void Terminate() {
    if (conversation_) DdeDisconnect(conversation_);
    conversation_ = nullptr;
  }

  bool Succeeded() const { return problems_.empty() && refused_.empty(); }

  std::string Report() const {
    std::string text;
    for (const std::string& p : problems_) text += p + "\n";
    if (!refused_.empty()) {
      if (!text.empty()) text += "\n";
      text += "The Program Manager refused these commands:\n";
      for (const std::string& c : refused_) text += c + "\n";
    }
    return text;
  }

 private:
  bool Send(const std::string& command) {
    std::wstring text = Wide(command);
    DWORD result = 0;
    return DdeClientTransaction(reinterpret_cast<BYTE*>(text.data()),
                                DWORD((text.size() + 1) * sizeof(wchar_t)), conversation_, nullptr,
                                0, XTYP_EXECUTE, ExecuteTimeout, &result) != nullptr;
  }

  DWORD instance_ = 0;
  HCONV conversation_ = nullptr;
  std::string group_;            // the group the items go into
  std::set<std::string> shown_;  // groups shown in this run, in capitals
  bool unreachable_ = false;
  std::vector<std::string> problems_;
  std::vector<std::string> refused_;
};

// The small window that shows the script's title while the commands run.
HWND ShowTitleWindow(HINSTANCE instance, const std::string& title) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_WAIT);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = WindowClass;
  RegisterClassA(&wc);
  int w = 360, h = 90;
  HWND window = CreateWindowA(
      WindowClass, "Program Manager Group", WS_POPUP | WS_CAPTION | WS_BORDER,
      (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
      nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;
  RECT client;
  GetClientRect(window, &client);
  HWND label = CreateWindowA(
      "STATIC", title.c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 8,
      client.bottom / 2 - 8, client.right - 16, 16, window, nullptr, instance, nullptr);
  SendMessageA(label, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return window;
}

void SetTitle(HWND window, const std::string& title) {
  if (window) SetWindowTextA(GetWindow(window, GW_CHILD), title.c_str());
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

std::vector<std::string> ReadLines(const std::string& path, bool& found) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  found = bool(in);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string ScriptPath(const char* commandLine) {
  std::string path = commandLine ? commandLine : "";
  while (!path.empty() && path.front() == ' ') path.erase(0, 1);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  return path.empty() ? ProgramDirectory() + "PMSCRIPT.INF" : path;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  std::string path = ScriptPath(commandLine);
  bool found = false;
  std::vector<std::string> lines = ReadLines(path, found);
  if (!found) {
    MessageBoxA(nullptr, ("The group script " + path + " cannot be found.").c_str(),
                "Program Manager Group", MB_OK | MB_ICONHAND);
    return 2;
  }

  CoInitialize(nullptr);
  HWND window = ShowTitleWindow(instance, "");
  ScriptRun run;
  for (const std::string& line : lines) {
    std::string rest;
    if (StartsWith(line, "TITLE:", rest)) {
      SetTitle(window, rest);
      if (window) SetWindowTextA(window, rest.c_str());
    } else if (StartsWith(line, "INITIATE:", rest)) {
      run.Initiate(rest);
    } else if (StartsWith(line, "EXECUTE:", rest)) {
      run.Execute(rest);
    } else if (StartsWith(line, "TERMINATE:", rest)) {
      run.Terminate();
    }
    PumpMessages();
  }
  run.Terminate();

  if (!run.Succeeded())
    MessageBoxA(window, run.Report().c_str(), "Program Manager Group", MB_OK | MB_ICONEXCLAMATION);
  if (window) DestroyWindow(window);
  CoUninitialize();
  return run.Succeeded() ? 0 : 1;
}
