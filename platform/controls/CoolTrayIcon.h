#pragma once

// The notification-area icon of the launcher, on QSystemTrayIcon: an icon, a hint shown as
// its tooltip, a menu that pops on the right button, and the design's click timing: a single
// left click fires Click once the double-click time has passed without a second click (or, if
// the button is still held then, at its release); a double-click fires DblClick once and drops
// the pending click. A double-click is the tray's own report of one (XEmbed) or a second
// activation within the double-click time (StatusNotifierItem, which reports no double-click).
// It also shows and hides its owner, the main form.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class QMenu;
class QWidget;

namespace Platform {

class TCoolTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit TCoolTrayIcon(QWidget *owner);
    ~TCoolTrayIcon() override;

    void SetIcon(const QIcon &icon);
    QIcon Icon() const;
    // The tooltip, taken as it is (any script).
    void SetHint(const QString &hint);
    QString Hint() const;
    void SetIconVisible(bool visible);
    bool IconVisible() const;
    // Popped on the right button; the icon does not own it.
    void SetPopupMenu(QMenu *menu);
    QMenu *PopupMenu() const;

    // Restores a minimised owner, shows it and brings it to the front.
    void ShowMainForm();
    // The owner becomes invisible; the program goes on.
    void HideMainForm();

    // Whether the desktop has a notification area that can hold the icon now (a tray host
    // or a StatusNotifierItem watcher). Tests answer it through the probe; an empty probe
    // asks Qt again.
    static bool TrayAvailable();
    static void SetTrayAvailabilityProbe(std::function<bool()> probe);

    // What the notification area reports, as QSystemTrayIcon delivers it. The tests call it
    // directly: the offscreen platform has no tray.
    void Activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon *SystemTrayIcon() { return &m_icon; }
    // Whether a single click is waiting out the double-click time.
    bool ClickPending() const { return m_clickWait.isActive() || m_waitingForRelease; }

signals:
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ClickWaitEnded();
    void StopWaitingForRelease();

    QPointer<QWidget> m_owner;
    QSystemTrayIcon m_icon;
    QPointer<QMenu> m_menu;
    QTimer m_clickWait;
    // Runs from a double-click made of two activations, for the double-click time: a tray
    // report of the same double-click then is not counted again.
    QTimer m_doubleClickCounted;
    bool m_waitingForRelease = false;
};

} // namespace Platform
