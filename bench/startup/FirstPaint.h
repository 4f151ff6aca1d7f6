#pragma once

// The stop watch of the start-up benchmark: reports the time from the process start (the moment
// the runner took just before it started the program, passed in VORNEX_BENCH_T0_US as
// microseconds of the real-time clock) to the end of the first paint of a window, then quits.

#include <QWidget>

namespace StartupBench {

// Watches `window` and, once its first paint has been drawn and flushed, prints
// "first_paint_us=<n>" on stdout and quits the application.
void QuitAfterFirstPaint(QWidget *window);

} // namespace StartupBench
