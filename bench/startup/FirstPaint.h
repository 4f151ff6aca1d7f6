#pragma once

// The stop watch of the start-up benchmark: reports the time from the process start (the moment
// the runner took just before it started the program, passed in VORNEX_BENCH_T0_US as
// microseconds of the real-time clock) to the end of the first paint of a top-level window,
// then quits.

namespace StartupBench {

// Watches every top-level widget of the application (or only the one whose object name is in
// VORNEX_BENCH_WINDOW) and, once the first one to paint has been drawn and flushed, prints "first_paint_us=<n>" on stdout and quits. Registered with
// Q_COREAPP_STARTUP_FUNCTION, so it runs as the application object is made, whoever makes it.
// With VORNEX_BENCH_STAY set it does nothing: the window stays (the idle benchmark).
void WatchFirstPaint();

} // namespace StartupBench
