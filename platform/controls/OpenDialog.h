#pragma once

// TOpenDialog: the desktop's open-file dialog for one existing file, with no filter, title or
// start folder of its own. It offers the file chosen last again, and a chosen symbolic link
// gives the file it points to, as the classic dialog follows shortcuts.

#include <QString>

#include <functional>

class QWidget;

namespace Platform {

class TOpenDialog
{
public:
    explicit TOpenDialog(QWidget *owner) : m_owner(owner) {}

    // Shows the dialog modally; false when the user cancelled it (FileName stays as it was).
    bool Execute();
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // What the user picks: the owner window and the file offered, to the chosen path, or an
    // empty text for a cancel. Tests install one; an empty chooser restores the real dialog.
    using Chooser = std::function<QString(QWidget *owner, const QString &offered)>;
    static void SetChooser(Chooser chooser);

private:
    QWidget *m_owner;
    QString m_fileName;
};

// The path with every symbolic link at its end followed (a link to a link included); a
// dangling link gives the path it names. Folders on the way are left as they are.
QString FollowSymLinks(const QString &path);

} // namespace Platform
