#pragma once

// The launcher's program entry as a function, so the program and the tools that measure it
// run the same start.

// The exclusion check, the application, the form and the message loop. Returns the exit code.
int TarneloMain(int &argc, char **argv);

// The box a second start shows: "数据库已锁定，请关闭相应软件后再运行！", captioned "提醒", OK,
// no icon, no owner.
void ShowLockedRefusal();
