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
// it (unquoted; empty when none). False when the line asks for no uninstall.
bool ParseUninstallOption(const std::string& commandLine, std::string& directory);
