// quillon-gen --build and --try: after the project is written, the build recipe
// (recipe/build-vbx.sh) builds DIR/F.VBX with this machine's compilers, and try-vbx.sh starts
// DEMO.EXE with it. The recipe prints each command and the compiler's messages itself.
#pragma once

#include <string>

struct RecipeRun {
  std::string compiler;    // "Visual C++ 1.x", ... as the description names it
  std::string projectDir;  // where the project was written
  std::string fileName;    // F
  std::string supportDir;  // the support files (vbapi.lib, vbapi.h, the units' sources)
  bool tryIt = false;      // start the demo with the library once built
};

// Runs the recipe; returns 0 when the library was built (and the demo started), else 1.
int BuildWithRecipe(const RecipeRun& run);
