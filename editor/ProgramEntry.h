#pragma once

// The editor's program entry, kept out of Cendrix.cpp so that tests run the same steps.

namespace Platform { struct ProgramStart; }

namespace Cendrix {

// The lock, the refusal "数据库已打开，请关闭软件后再使用配置工具！" under "错误", and the title.
const Platform::ProgramStart &Start();

// The refusal while the launcher or another editor holds the lock.
void ShowStartRefusal();

// The exclusion check, the application with its title and fonts, the window, the message
// loop. Returns the process's exit code.
int RunProgram(int &argc, char **argv);

} // namespace Cendrix
