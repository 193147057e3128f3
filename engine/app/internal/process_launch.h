// Starting an outside program (the desktop link opener) without a shell.
#pragma once
#include <string>
#include <vector>

namespace eng {

// Runs `args[0]` (searched on PATH) with `args` as its argument vector,
// detached: it is not waited for and leaves no zombie. False with `error` set
// when the program could not be started. Called by Application::OpenURL.
bool LaunchDetached(const std::vector<std::string>& args, std::string& error);

}  // namespace eng
