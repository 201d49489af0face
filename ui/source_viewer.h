// The source viewer, template "SOURCE": each file of the project as Save would write it at
// this moment, generated afresh from the description whenever it is chosen.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/model.h"

// Control ids of the template "SOURCE".
namespace SourceId {
constexpr int Text = 100;
constexpr int Files = 101;
constexpr int Copy = 19;
}  // namespace SourceId

// The file list of a compiler: F.c, F.h, F.def (and F.mak for Visual C++ 1.x) for the C
// family, the one F.pas or F.dpr for the Pascal family, in this order.
std::vector<std::string> SourceFileNames(const ProjectSettings& settings);
// The text of the file at that position of the list, as its generator writes it now; empty
// for a position the list does not have, or without a current control.
std::string GenerateSourceFile(const Description& d, int position);

// Runs the viewer as a modal dialog owned by `owner` (the Add page).
void RunSourceViewer(HWND owner);

INT_PTR CALLBACK SourceViewerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
