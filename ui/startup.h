// The run of Quillon, from the pictures to the release: what the hidden main window's
// WM_CREATE does (RunQuillon), and its parts.
#pragma once

#include <windows.h>

#include <string>

constexpr const char* MainClassName = "Quillon";
constexpr const char* MainTitle = "Quillon 2.11";
constexpr const char* DialogFontFile = "QUILLON.FON";

// Steps of the run, in order; RunQuillon calls them all.
void LoadProgramBitmaps();         // "CHECK", "EQH", "QUILLON", "SPIN", "STARTUP"
void ShowSplash(HBITMAP picture);  // centred on the screen for just over 1 s, no messages
void RegisterControlClasses();     // spin, then tab frame
void SwitchOn3dLook();             // Ctl3dRegister, Ctl3dAutoSubclass
void ReleaseProgram();             // records, bitmaps, list font, 3-D look

// After the user changes the colour scheme (WM_SYSCOLORCHANGE): the dialog faces and the
// pictures loaded at start take the new colours.
void FollowColourScheme();

// SupportDirectory from the current directory: a root ("C:\") as it is, any deeper
// directory with one backslash added.
std::string SupportDirectoryFrom(const std::string& currentDirectory);

// The support file that stands for them all: a folder that holds it holds the support files.
constexpr const char* SupportMarkerFile = "autorc.rc";
// SupportDirectory at start: the current directory when it holds the support files, else
// the program's own folder (a group item started without a working folder, or from another
// folder, still finds the files installed beside QUILLON.EXE).
std::string SupportDirectoryFor(const std::string& currentDirectory,
                                const std::string& programDirectory);

// The whole run inside WM_CREATE: returns when the user has quit and everything is
// released, a quit request posted.
void RunQuillon(HWND mainWindow);

// Loads QUILLON.FON from where WIN.INI's [fonts] entry "Quillon" says (setup writes it), or
// else from the start directory, or else from the program's own directory, so that dialogs
// naming "Quillon" find their face; returns the file loaded ("" if none).
std::string LoadDialogFont();
void UnloadDialogFont(const std::string& file);
