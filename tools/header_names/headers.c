/* The headers a generated C project includes: quillon-header-names reads what the
   preprocessor makes of this file (model/CMakeLists.txt). */
#include <windows.h>
#include "vbapi.h"
