// The whole installation from the distribution image on drive A:, as a user does it: SETUP.EXE
// started from A:\, a directory typed, OK, the bar watched to 100, Yes to the group, No to the
// restart. Then every file SETUP.INF lists is in its place with the same bytes, WIN.INI names
// the font, the group holds its items, and the installed Quillon, started as the group's item
// starts it, shows the Project page in its own font and saves a project, and the installed
// demo opens the help files.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <map>

#include "demo/resource.h"
#include "gauge.h"
#include "setup/setup_ids.h"
#include "setup_run.h"
#include "ui/add_page.h"
#include "ui/control_page.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/project_page.h"

namespace {

constexpr const char* InstallDirectory = "C:\\QUILLON";

std::string IniValue(const char* section, const std::string& key) {
  char value[1024] = {};
  GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, "A:\\SETUP.INF");
  return value;
}

struct Listed {
  std::string source, destination;
};

// Where SETUP.INF says each file goes.
std::vector<Listed> ListedFiles() {
  std::vector<Listed> files;
  for (int n = 1;; ++n) {
    std::string value = IniValue("Files", std::to_string(n));
    if (value.empty()) break;
    size_t a = value.find(','), b = value.find(',', a + 1);
    std::string source = value.substr(0, a), name = value.substr(a + 1, b - a - 1),
                key = value.substr(b + 1);
    std::string dir =
        key == "0" ? SystemDirectory() : std::string(InstallDirectory) + IniValue("Dirs", key);
    while (dir.back() == '\\') dir.pop_back();
    files.push_back({"A:\\" + source, dir + "\\" + name});
  }
  return files;
}

// A checksum of a file's bytes (FNV-1a, 64 bits), and its size.
std::pair<unsigned long long, size_t> Checksum(const std::string& path) {
  std::string bytes = ReadBytes(path);
  unsigned long long h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return {h, bytes.size()};
}

std::string ProgramsFolder() {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, path);
  return path;
}

struct Link {
  std::string path, workingDirectory;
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
    if (ok && SUCCEEDED(shell->GetPath(text, MAX_PATH, nullptr, 0))) link.path = text;
    text[0] = 0;
    if (ok && SUCCEEDED(shell->GetWorkingDirectory(text, MAX_PATH))) link.workingDirectory = text;
    persist->Release();
  }
  shell->Release();
  return ok;
}

HWND BoxOf(DWORD process, const char* caption) { return FindTopWindow(caption, process); }

TEST(Installation, FromTheImageOnDriveA) {
  ASSERT_TRUE(Exists("A:\\SETUP.EXE")) << "drive A: is the image";
  Process setup;
  ASSERT_TRUE(setup.Start("A:\\SETUP.EXE", "", "A:\\"));

  HWND main = WaitForWindow([&] { return FindTopWindow("Quillon 2.11 Installation", setup.Id()); });
  ASSERT_NE(main, nullptr);
  SaveScreen("setup-main");
  SendDlgItemMessageA(main, IDC_INSTALL_DIRECTORY, WM_SETTEXT, 0, LPARAM(InstallDirectory));
  Click(main, IDOK);

  // The bar, watched from here until the group question comes.
  HWND status = WaitForWindow([&] { return FindTopWindow("Installation Status", setup.Id()); });
  ASSERT_NE(status, nullptr);
  std::vector<int> positions;
  bool statusShot = false;
  HWND question = WaitForWindow(
      [&]() -> HWND {
        DWORD_PTR position = 0;
        if (SendMessageTimeoutA(GetDlgItem(status, IDC_GAUGE), GM_GETPOSITION, 0, 0,
                                SMTO_ABORTIFHUNG, 1000, &position) &&
            (positions.empty() || positions.back() != int(position)))
          positions.push_back(int(position));
        if (!statusShot && position >= 40) {
          SaveScreen("setup-status");
          statusShot = true;
        }
        HWND box = BoxOf(setup.Id(), "Setup");
        return box && BoxText(box).find("successfully") != std::string::npos ? box : nullptr;
      },
      60000);
  ASSERT_NE(question, nullptr) << "no group question; a box shows: "
                               << BoxText(BoxOf(setup.Id(), "Setup"));
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), 100);
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_LT(positions[i - 1], positions[i]);
  Click(question, IDYES);

  // PMSCRIPT.EXE makes the group. Items whose files this image does not hold (the help files
  // and the demo before they are part of the build) are refused, and it says which.
  std::string refused;
  HWND restart = WaitForWindow(
      [&]() -> HWND {
        HWND box = FindTopWindow("Program Manager Group", AnyProcess);
        if (box && GetDlgItem(box, SystemBoxTextId)) {
          refused = BoxText(box);
          Click(box, IDOK);
        }
        HWND last = BoxOf(setup.Id(), "Setup");
        return last && BoxText(last).find("Restart Windows now?") != std::string::npos ? last
                                                                                       : nullptr;
      },
      60000);
  ASSERT_NE(restart, nullptr);
  Click(restart, IDNO);
  EXPECT_EQ(setup.ExitCode(), 0u);

  // Every listed file, byte for byte.
  std::vector<Listed> files = ListedFiles();
  ASSERT_GE(files.size(), 10u);
  size_t largest = 0;
  for (const Listed& f : files) {
    auto from = Checksum(f.source), to = Checksum(f.destination);
    EXPECT_TRUE(Exists(f.destination)) << f.destination;
    EXPECT_EQ(from, to) << f.source << " -> " << f.destination;
    largest = std::max(largest, from.second);
  }
  EXPECT_GT(largest, 300000u) << "a file larger than the copy buffer";
  EXPECT_TRUE(Exists(SystemDirectory() + "\\QUILLON.FON"));

  std::string font = SystemDirectory() + "\\QUILLON.FON";
  CharUpperBuffA(font.data(), DWORD(font.size()));
  EXPECT_EQ(ProfileValue("fonts", "Quillon"), font);

  // The group and its items: every item whose file is installed; the others refused.
  std::string group = ProgramsFolder() + "\\Quillon 2.11";
  struct Item {
    const char* name;
    const char* file;
  } items[] = {{"Quillon 2.11", "\\BIN\\QUILLON.EXE"},
               {"Quillon 2.11 Help", "\\BIN\\QUILLON.HLP"},
               {"VBApi Help", "\\BIN\\VBAPI.HLP"},
               {"Read Me", "\\README.TXT"},
               {"Demo", "\\DEMO\\DEMO.EXE"}};
  for (const Item& item : items) {
    std::string file = std::string(InstallDirectory) + item.file;
    bool installed = Exists(file);
    EXPECT_EQ(Exists(group + "\\" + item.name + ".lnk"), installed) << item.name;
    EXPECT_EQ(refused.find(file) != std::string::npos, !installed) << item.name << ": " << refused;
  }

  // Quillon as its item starts it: in the item's working directory (its own directory when
  // the item names none).
  CoInitialize(nullptr);
  Link link;
  ASSERT_TRUE(ReadLink(group + "\\Quillon 2.11.lnk", link));
  CoUninitialize();
  EXPECT_EQ(lstrcmpiA(link.path.c_str(), "C:\\QUILLON\\BIN\\QUILLON.EXE"), 0) << link.path;
  std::string directory = link.workingDirectory;
  if (directory.empty()) directory = link.path.substr(0, link.path.find_last_of('\\'));

  Process quillon;
  ASSERT_TRUE(quillon.Start(link.path, "", directory.c_str()));
  HWND page = WaitForWindow([&] { return FindTopWindow("Quillon Project", quillon.Id()); });
  ASSERT_NE(page, nullptr);
  Sleep(300);
  SaveScreen("installed-quillon");
  // The template is 157 x 221 dialog units; in the Quillon font a dialog unit is 7/4 x 14/8
  // pixels. Any other face gives another size.
  RECT client;
  GetClientRect(page, &client);
  EXPECT_NEAR(client.right, MulDiv(157, 7, 4), 1);
  EXPECT_NEAR(client.bottom, MulDiv(221, 14, 8), 1);

  // A project named METER, saved into the new subdirectory METER of the start directory.
  SendDlgItemMessageA(page, ProjectId::FileName, WM_SETTEXT, 0, LPARAM("METER"));
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(ProjectId::FileName, EN_CHANGE),
               LPARAM(GetDlgItem(page, ProjectId::FileName)));
  Click(page, NextButtonId);
  HWND control = WaitForWindow([&] { return FindTopWindow("Control Options", quillon.Id()); });
  ASSERT_NE(control, nullptr);
  SendDlgItemMessageA(control, ControlId::Name, WM_SETTEXT, 0, LPARAM("Meter"));
  Click(control, NextButtonId);
  HWND add = WaitForWindow([&]() -> HWND {
    HWND w = GetForegroundWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid == quillon.Id() && w != control && w != page && GetDlgItem(w, AddId::Save) ? w
                                                                                          : nullptr;
  });
  ASSERT_NE(add, nullptr);
  Click(add, AddId::Save);
  std::vector<std::string> said;
  HWND saved = WaitForWindow([&]() -> HWND {
    HWND box = FindTopWindow("Quillon", quillon.Id());
    if (!box || !GetDlgItem(box, MessageTextId)) return nullptr;
    std::string text = ItemText(box, MessageTextId);
    if (said.empty() || said.back() != text) said.push_back(text);
    if (text == "Project saved successful.") return box;
    Click(box, MessageOkId);
    return nullptr;
  });
  ASSERT_NE(saved, nullptr) << (said.empty() ? "" : said.back());
  Click(saved, MessageOkId);
  EXPECT_EQ(said.size(), 1u) << "no other message before the saved notice";
  std::string project = directory + "\\METER";
  EXPECT_TRUE(Exists(project)) << project;
  // The support files came from Quillon's start directory, some under the project's name.
  size_t found = 0;
  const std::pair<const char*, const char*> copies[] = {
      {"METER.RES", "AUTORES.RES"}, {"METER.RC", "AUTORC.RC"},  {"METER.OPT", "AUTOOPT.OPT"},
      {"vbapi.dcu", "VBAPI.DCU"},   {"vbapi.tpw", "VBAPI.TPW"}, {"vbapi.h", "VBAPI.H"},
      {"vbapi.lib", "VBAPI.LIB"}};
  for (auto [copy, support] : copies)
    if (Exists(project + "\\" + copy)) {
      ++found;
      EXPECT_EQ(ReadBytes(project + "\\" + copy), ReadBytes(directory + "\\" + support)) << copy;
    }
  EXPECT_GE(found, 2u);
  Click(add, AddId::Exit);
  HWND quit = WaitForWindow([&] { return FindTopWindow("Quillon", quillon.Id()); });
  if (quit) Click(quit, IDYES);
  EXPECT_EQ(quillon.ExitCode(), 0u);

  // The demo as its item starts it opens the demo form beside it and finds the help files in
  // BIN beside its own folder: its Help menu opens QUILLON.HLP. (An image built
  // without them has no demo item.)
  std::string installed = InstallDirectory;
  if (!Exists(installed + "\\DEMO\\DEMO.EXE") || !Exists(installed + "\\BIN\\QUILLON.HLP")) return;
  CoInitialize(nullptr);
  Link demoLink;
  ASSERT_TRUE(ReadLink(group + "\\Demo.lnk", demoLink));
  CoUninitialize();
  std::string demoDirectory = demoLink.workingDirectory;
  if (demoDirectory.empty())
    demoDirectory = demoLink.path.substr(0, demoLink.path.find_last_of('\\'));
  Process demo;
  ASSERT_TRUE(demo.Start(demoLink.path, "", demoDirectory.c_str()));
  HWND frame =
      WaitForWindow([&] { return FindTopWindow("Quillon Demo - DEMO.FRM [design]", demo.Id()); });
  ASSERT_NE(frame, nullptr);
  // Help > Quillon Help (its menus belong to the demo's process, so the command is sent).
  PostMessageA(frame, WM_COMMAND, IDM_HELPDEMO, 0);
  HWND help = WaitForWindow([&] { return FindTopWindow("Quillon 2.11 Help", AnyProcess); });
  EXPECT_NE(help, nullptr) << "no help window; the demo says: "
                           << BoxText(FindTopWindow("Quillon Demo", demo.Id()));
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(demo.ExitCode(), 0u);
}

}  // namespace
