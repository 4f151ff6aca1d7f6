#pragma once

// The launcher's program entry, kept out of Tarnelo.cpp so that tests and the start-up
// benchmark run the same steps.

namespace Platform { struct ProgramStart; }

namespace Tarnelo {

// The lock, the refusal "数据库已锁定，请关闭相应软件后再运行！" under "提醒", and the title.
const Platform::ProgramStart &Start();

// The box a second start shows.
void ShowStartRefusal();

// The exclusion check, the application, the form and the message loop. Returns the exit code.
int RunProgram(int &argc, char **argv);

} // namespace Tarnelo
