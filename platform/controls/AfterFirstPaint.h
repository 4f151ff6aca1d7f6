#pragma once

// Work that a window's first picture need not wait for: it runs once the window has painted
// for the first time and that picture has gone to the screen, and in any case before the
// application hands out its first input event, so nothing the user does can find it undone.

#include <functional>

class QWidget;

namespace Platform {

// Runs `work` once, on the UI thread, after the first paint of `window` (a top-level widget),
// or earlier, synchronously, as soon as any input event (pointer, key, wheel, drag) is about
// to be delivered anywhere in the application. Nothing runs when the window goes first.
void AfterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace Platform
