#pragma once

// The editor's program entry, kept out of Cendrix.cpp so that tests run the same steps.

namespace Cendrix {

// The refusal while the launcher or another editor holds the lock: no owner, no icon, OK.
void ShowStartRefusal();

// The exclusion check, the application with its title and fonts, the window, the message
// loop. Returns the process's exit code.
int RunProgram(int &argc, char **argv);

} // namespace Cendrix
