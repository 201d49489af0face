// Install from the image, then uninstall through the group's "Uninstall Quillon 2.11" item, as
// a user does: the group comes up in one window with the restart question in front of it, and
// after the uninstall drive C:, WIN.INI, the Start Menu and the registry's uninstall list are
// as they were before setup ran.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <set>

#include "setup/setup_ids.h"
#include "setup_run.h"

namespace {

constexpr const char* InstallDirectory = "C:\\QUILLON";
constexpr const char* UninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillon 2.11";

// Every file and directory below `dir` (`depth` levels down), with each file's size.
void ListTree(const std::string& dir, std::set<std::string>& out, int depth) {
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = f.cFileName;
    if (name == "." || name == "..") continue;
    std::string path = dir + "\\" + name;
    if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.insert(path + "\\");
      if (depth > 1) ListTree(path, out, depth - 1);
    } else {
      out.insert(path + " " + std::to_string(f.nFileSizeLow));
    }
  } while (FindNextFileA(h, &f));
  FindClose(h);
}

std::string ProgramsFolder();
std::string SystemFolder() {
  char path[MAX_PATH] = {};
  GetSystemDirectoryA(path, MAX_PATH);
  return path;
}

// The places an installation writes to: drive C:'s top (and all below the installation
// directory), the Windows directory's own files, the system directory's, the Start Menu.
std::set<std::string> Places() {
  std::set<std::string> out;
  ListTree("C:", out, 1);
  ListTree(InstallDirectory, out, 99);
  ListTree("C:\\windows", out, 1);
  ListTree(SystemFolder(), out, 1);
  ListTree(ProgramsFolder(), out, 99);
  return out;
}

std::string ProgramsFolder() {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, path);
  return path;
}

struct Link {
  std::string path, arguments, workingDirectory, icon;
};
bool ReadLink(const std::string& file, Link& link) {
  IShellLinkA* shell = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shell))))
    return false;
  IPersistFile* persist = nullptr;
  bool ok = SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)));
  if (ok) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
    ok = SUCCEEDED(persist->Load(wide, STGM_READ));
    char text[MAX_PATH] = {};
    int index = 0;
    if (ok && SUCCEEDED(shell->GetPath(text, MAX_PATH, nullptr, 0))) link.path = text;
    text[0] = 0;
    if (ok && SUCCEEDED(shell->GetArguments(text, MAX_PATH))) link.arguments = text;
    text[0] = 0;
    if (ok && SUCCEEDED(shell->GetWorkingDirectory(text, MAX_PATH))) link.workingDirectory = text;
    text[0] = 0;
    if (ok && SUCCEEDED(shell->GetIconLocation(text, MAX_PATH, &index))) link.icon = text;
    persist->Release();
  }
  shell->Release();
  return ok;
}

// The visible top-level windows of any process with this caption.
std::vector<HWND> WindowsCalled(const char* caption) {
  struct Find {
    const char* caption;
    std::vector<HWND> found;
  } find{caption, {}};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Find*>(p);
        char text[256] = {};
        GetWindowTextA(w, text, sizeof text);
        if (IsWindowVisible(w) && lstrcmpA(text, f->caption) == 0) f->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// Whether `front` shows on the screen where it overlaps `behind`: a message box's face is
// the button colour, the group window's list there is the window colour.
bool InFrontOf(HWND front, HWND behind) {
  RECT f, b, both;
  GetWindowRect(front, &f);
  GetWindowRect(behind, &b);
  if (!IntersectRect(&both, &f, &b)) return true;
  RECT client;
  GetClientRect(front, &client);
  POINT inside = {4, client.bottom / 2};
  ClientToScreen(front, &inside);
  if (!PtInRect(&both, inside)) inside = {(both.left + both.right) / 2, both.bottom - 4};
  HDC screen = GetDC(nullptr);
  COLORREF shown = GetPixel(screen, inside.x, inside.y);
  ReleaseDC(nullptr, screen);
  return shown == GetSysColor(COLOR_BTNFACE);
}

bool Registered() {
  HKEY key = nullptr;
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
    if (RegOpenKeyExA(root, UninstallKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return true;
    }
  return false;
}

TEST(Uninstall, AfterInstallingLeavesThePrefixAsItWas) {
  ASSERT_TRUE(Exists("A:\\SETUP.EXE")) << "drive A: is the image";
  std::set<std::string> before = Places();
  std::string winIni = ReadBytes("C:\\windows\\win.ini");
  ASSERT_FALSE(Registered());

  Process setup;
  ASSERT_TRUE(setup.Start("A:\\SETUP.EXE", "", "C:\\"));  // from another folder than the disk's
  HWND main = WaitForWindow([&] { return FindTopWindow("Quillon 2.11 Installation", setup.Id()); });
  ASSERT_NE(main, nullptr);
  SendDlgItemMessageA(main, IDC_INSTALL_DIRECTORY, WM_SETTEXT, 0, LPARAM(InstallDirectory));
  Click(main, IDOK);
  HWND question = WaitForWindow(
      [&]() -> HWND {
        HWND box = FindTopWindow("Setup", setup.Id());
        return box && BoxText(box).find("successfully") != std::string::npos ? box : nullptr;
      },
      60000);
  ASSERT_NE(question, nullptr) << BoxText(FindTopWindow("Setup", setup.Id()));
  Click(question, IDYES);
  HWND restart = WaitForWindow(
      [&]() -> HWND {
        if (HWND box = FindTopWindow("Program Manager Group", AnyProcess))
          if (GetDlgItem(box, SystemBoxTextId)) ADD_FAILURE() << BoxText(box), Click(box, IDOK);
        HWND last = FindTopWindow("Setup", setup.Id());
        return last && BoxText(last).find("Restart Windows now?") != std::string::npos ? last
                                                                                       : nullptr;
      },
      60000);
  ASSERT_NE(restart, nullptr);
  Sleep(500);  // the group window has had its time to come up
  std::vector<HWND> groups = WindowsCalled("Quillon 2.11");
  EXPECT_EQ(groups.size(), 1u) << "the group shown once";
  for (HWND g : groups) EXPECT_TRUE(InFrontOf(restart, g)) << "the restart question in front";
  SaveScreen("setup-restart-in-front");
  Click(restart, IDNO);
  EXPECT_EQ(setup.ExitCode(), 0u);
  EXPECT_TRUE(Registered());
  EXPECT_NE(ProfileValue("fonts", "Quillon"), "");

  // The group's items: the programs start in their own folders, each item has its icon.
  CoInitialize(nullptr);
  std::string group = ProgramsFolder() + "\\Quillon 2.11";
  struct Item {
    const char* name;
    const char* target;
    const char* directory;
    const char* icon;
  } items[] = {
      {"Quillon 2.11", "\\BIN\\QUILLON.EXE", "\\BIN", "\\BIN\\QUILLON.EXE"},
      {"Quillon 2.11 Help", "\\BIN\\QUILLON.HLP", nullptr, "\\BIN\\HELP.ICO"},
      {"VBApi Help", "\\BIN\\VBAPI.HLP", nullptr, "\\BIN\\HELP.ICO"},
      {"Read Me", "\\README.TXT", nullptr, "\\BIN\\README.ICO"},
      {"Demo", "\\DEMO\\DEMO.EXE", "\\DEMO", "\\DEMO\\DEMO.EXE"},
      {"Uninstall Quillon 2.11", "\\SETUP.EXE", "", "\\SETUP.EXE"},
  };
  Link uninstall;
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    std::string file = std::string(InstallDirectory) + item.target;
    if (!Exists(file)) continue;  // an image built without it
    Link link;
    ASSERT_TRUE(ReadLink(group + "\\" + item.name + ".lnk", link));
    EXPECT_EQ(lstrcmpiA(link.path.c_str(), file.c_str()), 0) << link.path;
    if (item.directory)
      EXPECT_EQ(lstrcmpiA(link.workingDirectory.c_str(),
                          (std::string(InstallDirectory) + item.directory).c_str()),
                0)
          << link.workingDirectory;
    EXPECT_EQ(lstrcmpiA(link.icon.c_str(), (std::string(InstallDirectory) + item.icon).c_str()), 0)
        << link.icon;
    if (std::string(item.target) == "\\SETUP.EXE") uninstall = link;
  }
  CoUninitialize();
  ASSERT_EQ(uninstall.arguments, "/U");

  // The uninstall item, as the shell starts it.
  Process remover;
  ASSERT_TRUE(remover.Start(
      uninstall.path, uninstall.arguments,
      uninstall.workingDirectory.empty() ? nullptr : uninstall.workingDirectory.c_str()));
  // It goes on from a copy of itself outside the directory it removes.
  HWND ask = WaitForWindow([&] { return FindTopWindow("Setup", AnyProcess); });
  ASSERT_NE(ask, nullptr);
  EXPECT_NE(BoxText(ask).find("Remove the Quillon 2.11?"), std::string::npos) << BoxText(ask);
  Sleep(200);  // painted
  SaveScreen("uninstall-question");
  Click(ask, IDYES);
  HWND done = WaitForWindow([&]() -> HWND {
    HWND box = FindTopWindow("Setup", AnyProcess);
    return box && box != ask && BoxText(box).find("has been removed") != std::string::npos
               ? box
               : nullptr;
  });
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(BoxText(done), "The Quillon 2.11 has been removed.");
  Click(done, IDOK);
  EXPECT_EQ(remover.ExitCode(), 0u);
  Sleep(300);  // the copy ends

  std::set<std::string> after = Places();
  std::vector<std::string> added, removed;
  for (const std::string& p : after)
    if (!before.count(p)) added.push_back(p);
  for (const std::string& p : before)
    if (!after.count(p)) removed.push_back(p);
  EXPECT_EQ(added, std::vector<std::string>{}) << "left behind";
  EXPECT_EQ(removed, std::vector<std::string>{}) << "removed although setup did not make it";
  EXPECT_EQ(ReadBytes("C:\\windows\\win.ini"), winIni);
  EXPECT_FALSE(Exists(group));
  EXPECT_FALSE(Registered());
}

}  // namespace
