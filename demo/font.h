// The font of the container's sheet, log and editors: the project's dialog font "Quillon"
// (QUILLON.FON beside the program) at 8 points, or the system's dialog font when it is not
// there.
#pragma once

#include <windows.h>

namespace demo {

HFONT ContainerFont();

}  // namespace demo
