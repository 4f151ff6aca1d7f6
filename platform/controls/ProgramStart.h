#pragma once

// The one start both programs share: the exclusion check before anything else, the
// application with its title, fonts and Qt's translations, the one form, the message loop.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Platform {

struct ProgramStart
{
    QString lockName;        // the named lock both programs take
    QString refusalText;     // the box shown when another program holds it
    QString refusalCaption;
    QString title;           // the application title: the caption of every other box
    // The launcher's form is a tool window that never counts as the last window; it ends the
    // program itself when its close completes.
    bool quitOnLastWindowClosed = true;
};

// The refusal box: the text under its own caption, OK, no icon, no owner.
void ShowStartRefusal(const ProgramStart &start);

// Runs the program: returns the process's exit code. `makeForm` runs once the application
// exists; the form is shown and lives until the loop ends.
int RunProgram(int &argc, char **argv, const ProgramStart &start,
               const std::function<std::unique_ptr<QWidget>()> &makeForm);

} // namespace Platform
