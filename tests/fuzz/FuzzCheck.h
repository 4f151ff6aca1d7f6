/*
 * Gives each fuzz target a property check that prints the file, line and failed expression before
 * aborting, and one way to read raw input as text.
 */
#pragma once

// What every fuzz target uses: a failed property stops the run with the input saved.

#include <QString>

#include <cstdio>
#include <cstdlib>

// The do/while(0) makes the macro a single statement, so it fits an unbraced if/else branch.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// Invalid UTF-8 turns into replacement characters, so every input yields some text.
inline QString FuzzText(const unsigned char *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
