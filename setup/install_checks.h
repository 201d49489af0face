// What MAIN's OK checks before setup writes anything anywhere else: the installation
// directory can be made and written, and its drive and the system directory's hold the
// files SETUP.INF lists (by the sizes it gives).
#pragma once

#include <string>
#include <vector>

#include "setup/setup.h"

// Empty when `directory` will do; otherwise the one message that names the directory and
// why not. The directories the check made are in `made` (outermost first) either way; a
// failed check has removed them again.
std::string CheckInstallDirectory(const SetupState& state, const std::string& directory,
                                  std::vector<std::string>& made);
