#pragma once

// Bookkeeping of ShellIconFor (Shell.h), for tests and benchmarks.

namespace Platform {

// How often ShellIconFor has asked the icon theme (or loaded an icon file) so far.
int ShellIconThemeLookups();

} // namespace Platform
