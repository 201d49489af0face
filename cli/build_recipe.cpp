/*
 * Finds the recipe folder, passes its settings through the environment and runs its scripts with
 * bash as child processes. BuildWithRecipe checks that the build script exists, sets the defaults,
 * builds, and starts the try script only after a build that exited with 0. The environment has to
 * be set before the first fork, because the children inherit it.
 */
#include "cli/build_recipe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The recipe of the sources this program was built from, else one beside the program (an
// installation), else QUILLON_RECIPE_DIR when given.
std::string RecipeDirectory() {
  std::error_code ec;
  // Looked at first, so it wins over both other places; an empty value counts as not given.
  if (const char* given = std::getenv("QUILLON_RECIPE_DIR"); given && *given) return given;
#ifdef QUILLON_DEFAULT_RECIPE_DIR
  if (fs::is_regular_file(fs::path(QUILLON_DEFAULT_RECIPE_DIR) / "build-vbx.sh", ec))
    return QUILLON_DEFAULT_RECIPE_DIR;
#endif
  return (fs::path(ExecutableDirectory()) / "recipe").string();
}

// What the build tree knows and the caller did not say otherwise.
void SetDefault(const char* name, const std::string& value) {
  // The final 0 keeps a value already in the environment, even an empty one.
  if (!value.empty()) ::setenv(name, value.c_str(), 0);
}

void SetBuildTreeDefaults(const RecipeRun& run) {
  ::setenv("QUILLON_SUPPORT", run.supportDir.c_str(), 0);
#ifdef QUILLON_CROSS_DIR
  SetDefault("QUILLON_FPC_UNITS", QUILLON_CROSS_DIR "/recipe/fpc-units");
  SetDefault("QUILLON_DEMO_EXE", QUILLON_CROSS_DIR "/demo/DEMO.EXE");
  SetDefault("QUILLON_TRY_WINE_DIR", QUILLON_CROSS_DIR "/wine-run");
#endif
#ifdef QUILLON_WINE_ENV_SCRIPT
  SetDefault("QUILLON_WINE_ENV", QUILLON_WINE_ENV_SCRIPT);
#endif
}

// Runs a script with bash, its output on ours; its exit status, or 1 when it could not run.
int RunScript(const std::string& script, const std::vector<std::string>& args) {
  std::vector<std::string> words = {"bash", script};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into the strings of `words`, which must not change or grow from here on.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // Text still buffered here would otherwise appear after the script's own output.
  std::cout.flush();
  std::cerr.flush();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::cerr << "quillon-gen: the build recipe could not be started\n";
    return 1;
  }
  if (pid == 0) {
    ::execvp("bash", argv.data());
    // Reached only when execvp fails; the parent then sees status 127.
    std::cerr << "quillon-gen: bash is needed to run " << script << '\n';
    ::_exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait while the script still runs, so EINTR waits again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  // A script ended by a signal has no exit status and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int BuildWithRecipe(const RecipeRun& run) {
  std::error_code ec;
  std::string dir = RecipeDirectory();
  std::string build = dir + "/build-vbx.sh";
  if (!fs::is_regular_file(build, ec)) {
    std::cerr << "quillon-gen: the build recipe " << build
              << " is missing (set QUILLON_RECIPE_DIR); the project is written\n";
    return 1;
  }
  SetBuildTreeDefaults(run);
  if (RunScript(build, {run.compiler, run.projectDir, run.fileName}) != 0) return 1;
  if (!run.tryIt) return 0;
  std::string library = run.projectDir + "/" + run.fileName + ".VBX";
  return RunScript(dir + "/try-vbx.sh", {library}) == 0 ? 0 : 1;
}
