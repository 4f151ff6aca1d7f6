/*
 * Popup menus whose nested submenus share one Style: each submenu keeps a pointer to the top menu,
 * and style() follows it there, so any level reads and edits the same record.
 */
#include "SuiPopupMenu.h"

// Placeholder until the painted menu lands.
TsuiPopupMenu::TsuiPopupMenu(QWidget *parent) : QMenu(parent) {}
TsuiPopupMenu::TsuiPopupMenu(TsuiPopupMenu *top, QWidget *parent) : QMenu(parent), m_top(top) {}
TsuiPopupMenu::Style &TsuiPopupMenu::style() { return m_top ? m_top->style() : m_style; }
const TsuiPopupMenu::Style &TsuiPopupMenu::style() const { return m_top ? m_top->style() : m_style; }
TsuiPopupMenu *TsuiPopupMenu::addSuiMenu(const QString &title)
{
    // Passing m_top when it is set makes every depth point at the root menu, not at an
    // intermediate one.
    auto *menu = new TsuiPopupMenu(m_top ? m_top : this, this);
    menu->setTitle(title);
    addMenu(menu);
    return menu;
}
void TsuiPopupMenu::paintEvent(QPaintEvent *event) { QMenu::paintEvent(event); }
