// SETUP.EXE /U [DIRECTORY]: removes what INSTALL.LOG in the installation directory (the folder
// SETUP.EXE runs from, unless one is named) says an installation made. It asks once before
// anything goes, and again for each file changed since (its CRC-32 differs), and ends with a
// message that names what it left in place.
#pragma once

#include <windows.h>

#include <string>

// The whole removal; 0 when everything the log names is gone, 1 otherwise (also when the
// user said No, or there is no log).
int RunUninstall(HINSTANCE instance, const std::string& installDirectory);

// The registry's uninstall entry for the installation in `installDirectory`, whose
// uninstaller is `uninstaller` (SETUP.EXE there): the key as INSTALL.LOG records it, empty
// when it could not be written.
std::string WriteUninstallEntry(const std::string& installDirectory,
                                const std::string& uninstaller);
void RemoveUninstallEntry(const std::string& key);

// The uninstall option of a command line ("/U" or "-U", any case) and the directory after
// it (unquoted; empty when none). False when the line asks for no uninstall. `copy` tells
// whether the line is that of the copy StartUninstallCopy starts.
bool ParseUninstallOption(const std::string& commandLine, std::string& directory,
                          bool* copy = nullptr);

// A program cannot delete itself while it runs: SETUP.EXE /U run from inside the
// installation directory copies itself into the temporary folder and starts the copy on the
// directory, and ends. True when the copy has started. The copy removes itself when Windows
// next starts (ForgetUninstallCopy).
bool StartUninstallCopy(const std::string& installDirectory);
void ForgetUninstallCopy();
constexpr const char* UninstallCopyOption = "/UNINSTALL-COPY";
