// The run of Quillon, from the pictures to the release: what the hidden main window's
// WM_CREATE does (RunQuillon), and its parts.
#pragma once

#include <windows.h>

#include <string>

constexpr const char* MainClassName = "Quillon";
constexpr const char* MainTitle = "Quillon 2.11";
constexpr const char* DialogFontFile = "QUILLON.FON";

// Steps of the run, in order; RunQuillon calls them all.
void LoadProgramBitmaps();            // "CHECK", "EQH", "QUILLON", "SPIN", "STARTUP"
void ShowSplash(HBITMAP picture);     // centred on the screen for just over 1 s, no messages
void RegisterControlClasses();        // spin, then tab frame
void SwitchOn3dLook();                // Ctl3dRegister, Ctl3dAutoSubclass
bool AllocateBuffers();               // A then B; false when memory ran out
void ReleaseProgram();                // records, bitmaps, buffers A and B, list font, 3-D look

// SupportDirectory from the current directory: a root ("C:\") as it is, any deeper
// directory with one backslash added.
std::string SupportDirectoryFrom(const std::string& currentDirectory);

// The whole run inside WM_CREATE: returns when the user has quit and everything is
// released, a quit request posted.
void RunQuillon(HWND mainWindow);
// The same with the buffers got by `allocateBuffers` (AllocateBuffers in the program), so
// that running out of memory at start can be tried.
void RunQuillon(HWND mainWindow, bool (*allocateBuffers)());

// Loads QUILLON.FON from where WIN.INI's [fonts] entry "Quillon" says (setup writes it), or
// else from the start directory, or else from the program's own directory, so that dialogs
// naming "Quillon" find their face; returns the file loaded ("" if none).
std::string LoadDialogFont();
void UnloadDialogFont(const std::string& file);
