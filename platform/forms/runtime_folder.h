#pragma once

#include <filesystem>

namespace forms {

// Qt keeps its per-user runtime files in XDG_RUNTIME_DIR and complains on every start where the
// session sets none (a container, a login without a session manager). Before Qt starts, a
// program without one gets a folder of its own there: <TORVA_HOME>/runtime, or
// torva-runtime-<uid> in the temporary folder where the home cannot be used; the folder is the
// user's alone (mode 0700), as Qt requires. A variable that is set is left as it is.
// Returns the folder XDG_RUNTIME_DIR names afterwards; empty where none could be given (Qt then
// falls back to its own, with its warning).
std::filesystem::path ProvideRuntimeFolder();

}  // namespace forms
