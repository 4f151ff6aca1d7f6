#include "platform/controls/CoolTrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace Platform {

namespace {

std::function<bool()> &AvailabilityProbe()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

TCoolTrayIcon::TCoolTrayIcon(QWidget *owner) : QObject(owner), m_owner(owner)
{
    m_clickWait.setSingleShot(true);
    m_doubleClickCounted.setSingleShot(true);
    connect(&m_clickWait, &QTimer::timeout, this, &TCoolTrayIcon::ClickWaitEnded);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TCoolTrayIcon::Activated);
}

TCoolTrayIcon::~TCoolTrayIcon()
{
    StopWaitingForRelease();
    m_icon.hide();
}

void TCoolTrayIcon::SetIcon(const QIcon &icon)
{
    m_icon.setIcon(icon);
}

QIcon TCoolTrayIcon::Icon() const
{
    return m_icon.icon();
}

void TCoolTrayIcon::SetHint(const QString &hint)
{
    m_icon.setToolTip(hint);
}

QString TCoolTrayIcon::Hint() const
{
    return m_icon.toolTip();
}

void TCoolTrayIcon::SetIconVisible(bool visible)
{
    m_icon.setVisible(visible);
}

bool TCoolTrayIcon::IconVisible() const
{
    return m_icon.isVisible();
}

void TCoolTrayIcon::SetPopupMenu(QMenu *menu)
{
    m_menu = menu;
    // QSystemTrayIcon pops it itself on the right button (or hands it to the StatusNotifier
    // host), at once.
    m_icon.setContextMenu(menu);
}

QMenu *TCoolTrayIcon::PopupMenu() const
{
    return m_menu;
}

void TCoolTrayIcon::ShowMainForm()
{
    if (!m_owner)
        return;
    if (m_owner->isMinimized())
        m_owner->setWindowState(m_owner->windowState() & ~Qt::WindowMinimized);
    m_owner->show();
    m_owner->raise();
    m_owner->activateWindow();
}

void TCoolTrayIcon::HideMainForm()
{
    if (m_owner)
        m_owner->hide();
}

bool TCoolTrayIcon::TrayAvailable()
{
    if (AvailabilityProbe())
        return AvailabilityProbe()();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TCoolTrayIcon::SetTrayAvailabilityProbe(std::function<bool()> probe)
{
    AvailabilityProbe() = std::move(probe);
}

void TCoolTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (m_clickWait.isActive()) {
            // The second activation within the double-click time is the double-click: a
            // StatusNotifierItem host reports each click as an activation and never a
            // double-click. A tray that also reports the double-click of this press has it
            // dropped, so it counts once.
            m_clickWait.stop();
            m_doubleClickCounted.start(QApplication::doubleClickInterval());
            emit DblClick();
            break;
        }
        // Every other press starts the wait afresh; a click comes only when it runs out.
        StopWaitingForRelease();
        m_doubleClickCounted.stop();
        m_clickWait.start(QApplication::doubleClickInterval());
        break;
    case QSystemTrayIcon::DoubleClick:
        m_clickWait.stop();
        StopWaitingForRelease();
        if (m_doubleClickCounted.isActive())
            m_doubleClickCounted.stop();
        else
            emit DblClick();
        break;
    case QSystemTrayIcon::Context:
        // An XEmbed tray's icon has popped the menu on the press already; a StatusNotifierItem
        // host that asks for the menu leaves it to the program.
        if (m_menu && !m_menu->isVisible())
            m_menu->popup(QCursor::pos());
        break;
    default:
        break;
    }
}

void TCoolTrayIcon::ClickWaitEnded()
{
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        // Still held: the click comes with the release.
        m_waitingForRelease = true;
        qApp->installEventFilter(this);
        return;
    }
    emit Click();
}

void TCoolTrayIcon::StopWaitingForRelease()
{
    if (m_waitingForRelease && qApp)
        qApp->removeEventFilter(this);
    m_waitingForRelease = false;
}

bool TCoolTrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (m_waitingForRelease && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        StopWaitingForRelease();
        // After the release has reached its widget.
        QTimer::singleShot(0, this, [this] { emit Click(); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Platform
