// The Project page: the first page, the system's old-style file-open dialog running with
// the template "PROJECT" and ProjectPageHook. The file dialog keeps its directory list,
// path label and drive list; the page adds the file name, the new subdirectory, the two
// options and the compiler.
#pragma once

#include <windows.h>

#include <string>

#include "model/validation.h"

// Control ids the page adds; the file dialog's own lists and label keep their system ids.
namespace ProjectId {
constexpr int FileName = 100;
constexpr int Subdirectory = 101;
constexpr int CreateResourceFile = 102;
constexpr int ContextHelp = 103;
constexpr int Compiler = 105;
constexpr int PathLabel = 1088;      // the file dialog's: the current directory
constexpr int DirectoryList = 1121;  // the file dialog's: the directories
}  // namespace ProjectId

// How much of the file name the New Subdirectory field follows.
constexpr size_t SubdirectoryCopyLength = 8;

// Runs the page, owned by `owner`, in the current directory. Returns when the page ends
// (Exit) or a quit request arrives, that is when the run is over.
void RunProjectPage(HWND owner);

UINT_PTR CALLBACK ProjectPageHook(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ProjectDirectory for a current directory and the New Subdirectory text is
// BuildProjectDirectory (model/validation.h), the rule the batch generator follows too.
// The current directory of the current drive, drive letter included.
std::string CurrentDirectoryText();
