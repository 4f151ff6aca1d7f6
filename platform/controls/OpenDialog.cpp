/*
 * Execute asks either the installed chooser or a real QFileDialog for one existing file, offering
 * the last name again. A non-empty answer is stored with the links at its end resolved by
 * FollowSymLinks. The chooser is one static shared by every dialog.
 */
#include "platform/controls/OpenDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace Platform {

namespace {
TOpenDialog::Chooser &InstalledChooser()
{
    // A function-local static is made on first use, so SetChooser works before or after any dialog
    // exists.
    static TOpenDialog::Chooser chooser;
    return chooser;
}

QString RealDialog(QWidget *owner, const QString &offered)
{
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!offered.isEmpty())
        dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
} // namespace

void TOpenDialog::SetChooser(Chooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

bool TOpenDialog::Execute()
{
    const Chooser &chooser = InstalledChooser();
    const QString chosen = chooser ? chooser(m_owner, m_fileName) : RealDialog(m_owner, m_fileName);
    if (chosen.isEmpty())
        return false;
    m_fileName = FollowSymLinks(chosen);
    return true;
}

QString FollowSymLinks(const QString &path)
{
    QString current = path;
    // The kernel's own limit on links followed in a row; beyond it the link is a loop.
    for (int followed = 0; followed < 40; ++followed) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        // symLinkTarget gives an absolute path, so a relative link is resolved against the link's
        // own folder.
        current = info.symLinkTarget();
    }
    // After 40 links in a row the chain is taken as a loop, and the path comes back as given.
    return path;
}

} // namespace Platform
