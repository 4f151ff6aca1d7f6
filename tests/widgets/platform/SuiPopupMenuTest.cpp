/*
 * Checks TsuiPopupMenu against its design by building the launcher's menu, laying it out or
 * popping it up at (50, 50), and comparing action geometry and grabbed pixels with the sizes and
 * colours of its Style. Each test builds its own Menu, so checked states, skin colours and the
 * active item never carry over from one test to the next. Shown, At, C and Contains are how every
 * paint test reads colours out of an RGB32 grab.
 */
#include "platform/controls/Application.h"
#include "platform/controls/ClassicFont.h"
#include "platform/controls/SuiPopupMenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QImage>
#include <QtTest>

// The launcher's right-click menu as the form builds it: two switches, a skin submenu of
// radio items, an exit command.
class SuiPopupMenuTest : public QObject
{
    Q_OBJECT

private:
    // Holds the menu by value along with pointers to the actions the tests look up, so these
    // pointers are only used while the Menu lives.
    struct Menu
    {
        TsuiPopupMenu menu;
        QAction *onTop = nullptr;
        QAction *savePosition = nullptr;
        QAction *separator = nullptr;
        TsuiPopupMenu *skins = nullptr;
        QList<QAction *> skinItems;
        QAction *exit = nullptr;

        // The order of the calls sets the order of the actions: switch, switch, separator, skin
        // submenu item, separator, exit. itemsHaveTheDesignSizes walks that order, giving
        // 21+21+5+21+5+21 = 94 px between the frames.
        Menu()
        {
            onTop = menu.addAction(QStringLiteral("窗口置顶"));
            onTop->setCheckable(true);
            savePosition = menu.addAction(QStringLiteral("退出时保存位置"));
            savePosition->setCheckable(true);
            // Only this separator is kept; the one before exit is reached only through actions().
            separator = menu.addSeparator();
            skins = menu.addSuiMenu(QStringLiteral("皮肤"));
            // Parented to the submenu so it goes with it; QActionGroup is exclusive by default, so
            // checking one skin unchecks the others.
            auto *group = new QActionGroup(skins);
            // The names are UTF-8 bytes and are decoded with fromUtf8, so this source must stay
            // UTF-8.
            for (const char *name : {"春草绿", "动感兰", "复古灰"}) {
                QAction *item = skins->addAction(QString::fromUtf8(name));
                item->setCheckable(true);
                group->addAction(item);
                skinItems << item;
            }
            menu.addSeparator();
            exit = menu.addAction(QStringLiteral("退出"));
        }
    };

    // Returns a null image when the window is never exposed, so callers must check isNull. RGB32
    // makes pixelColor comparisons independent of the grab's format.
    static QImage Shown(TsuiPopupMenu &menu)
    {
        menu.popup(QPoint(50, 50));
        if (!QTest::qWaitForWindowExposed(&menu))
            return {};
        return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QColor At(const QImage &image, int x, int y) { return image.pixelColor(x, y); }
    // Turns a Style or Colors value into a QColor so it compares with a pixel of the image.
    static QColor C(TColor color) { return Platform::ToQColor(color); }

    // Any pixel of the rectangle close to `color`: how drawn text is found.
    static bool Contains(const QImage &image, const QRect &rect, const QColor &color)
    {
        // QRect's bottom() and right() are inclusive, so the last row and column are scanned. A
        // pixel matches when the sum of its channel differences is under 40: (230, 10, 10) against
        // red gives 25+10+10 = 45 and misses.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green())
                        + qAbs(c.blue() - color.blue()) < 40)
                    return true;
            }
        return false;
    }

private slots:
    // Runs once before any test slot, so every menu measures and draws with the substituted
    // classic font.
    void initTestCase() { Platform::InstallFontSubstitutions(); }

    void itemsHaveTheDesignSizes()
    {
        Menu m;
        // Lays the menu out without showing it, so actionGeometry already holds the design sizes.
        m.menu.adjustSize();
        const int frame = TsuiPopupMenu::kFrameWidth;
        // With frame f, items start at f, f+21, f+42, f+47, f+68 and f+73, and the hint is f+94+f.
        int y = frame;
        for (QAction *action : m.menu.actions()) {
            const QRect r = m.menu.actionGeometry(action);
            QCOMPARE(r.top(), y);
            QCOMPARE(r.left(), frame);
            QCOMPARE(r.height(), action->isSeparator() ? 5 : 21);
            y += r.height();
        }
        QCOMPARE(m.menu.sizeHint().height(), y + frame);
        QCOMPARE(m.skins->actionGeometry(m.skinItems[2]).height(), 21);

        const QFont font = m.menu.itemFont();
        QCOMPARE(font.family(), Platform::kClassicFontFamily);
        QCOMPARE(font.pixelSize(), Platform::kClassicFontPixels);
    }

    void paintsBarItemsSelectionAndSeparators()
    {
        Menu m;
        // A copy of the style, taken before anything can change it.
        const TsuiPopupMenu::Style s = m.menu.style();
        m.menu.popup(QPoint(50, 50));
        QVERIFY(QTest::qWaitForWindowExposed(&m.menu));
        // Set after exposure, so the grab draws savePosition as the selected item.
        m.menu.setActiveAction(m.savePosition);
        const QImage image = m.menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image.isNull());

        const QRect plain = m.menu.actionGeometry(m.onTop);
        const QRect selected = m.menu.actionGeometry(m.savePosition);
        const QRect separator = m.menu.actionGeometry(m.separator);
        // Text is looked for 8 px past the bar, in a strip 60 px wide.
        const int textLeft = plain.left() + s.BarWidth + 8;

        QCOMPARE(At(image, 0, 0), C(s.BorderColor));
        QCOMPARE(At(image, image.width() - 1, image.height() - 1), C(s.BorderColor));
        QCOMPARE(At(image, plain.left() + 2, plain.top() + 2), C(s.BarColor));
        QCOMPARE(At(image, plain.left() + s.BarWidth - 1, plain.top() + 2), C(s.BarToColor));
        QCOMPARE(At(image, plain.right() - 2, plain.top() + 2), C(s.Color));
        QVERIFY(Contains(image, QRect(textLeft, plain.top(), 60, plain.height()), C(s.FontColor)));

        QCOMPARE(At(image, selected.left(), selected.top()), C(s.SelectedBorderColor));
        QCOMPARE(At(image, selected.right(), selected.bottom()), C(s.SelectedBorderColor));
        QCOMPARE(At(image, selected.right() - 3, selected.top() + 3), C(s.SelectedColor));

        // For a 5 px separator the line lies at top+2, and its top row keeps the background Color.
        const int lineY = separator.top() + separator.height() / 2;
        QCOMPARE(At(image, separator.right() - 5, lineY), C(s.SeparatorColor));
        QCOMPARE(At(image, separator.right() - 5, separator.top()), C(s.Color));
    }

    // A skin recolours the menu: what it sets shows the next time the menu is drawn, in the
    // submenus too, which share the top menu's style.
    void skinColoursShowAtTheNextDrawing()
    {
        Menu m;
        // A reference, so these writes change the menu itself; the next line shows that the
        // submenu reads the same style.
        TsuiPopupMenu::Style &s = m.menu.style();
        // Compared below with Qt::green, so ToQColor must give clLime the same RGB.
        s.BarColor = s.BarToColor = Colors::clLime;
        s.SelectedColor = Colors::clYellow;
        s.SelectedBorderColor = Colors::clBlue;
        s.FontColor = Colors::clRed;
        s.SelectedFontColor = Colors::clPurple;
        s.SeparatorColor = Colors::clTeal;
        QCOMPARE(m.skins->style().BarColor, Colors::clLime);

        m.menu.popup(QPoint(50, 50));
        QVERIFY(QTest::qWaitForWindowExposed(&m.menu));
        m.menu.setActiveAction(m.exit);
        const QImage image = m.menu.grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QRect plain = m.menu.actionGeometry(m.onTop);
        const QRect selected = m.menu.actionGeometry(m.exit);
        const QRect separator = m.menu.actionGeometry(m.separator);
        QCOMPARE(At(image, plain.left() + 2, plain.top() + 2), QColor(Qt::green));
        // Skips the left 34 px of the item so that marks on the bar are not counted as text.
        QVERIFY(Contains(image, plain.adjusted(34, 0, 0, 0), QColor(Qt::red)));
        QCOMPARE(At(image, selected.left(), selected.top()), QColor(Qt::blue));
        QCOMPARE(At(image, selected.right() - 3, selected.top() + 3), QColor(Qt::yellow));
        QVERIFY(Contains(image, selected.adjusted(34, 0, 0, 0), C(Colors::clPurple)));
        // Selected text is drawn only in SelectedFontColor, never in FontColor.
        QVERIFY(!Contains(image, selected.adjusted(34, 0, 0, 0), QColor(Qt::red)));
        QCOMPARE(At(image, separator.right() - 5, separator.top() + 2), C(Colors::clTeal));

        const QImage sub = Shown(*m.skins);
        QVERIFY(!sub.isNull());
        const QRect first = m.skins->actionGeometry(m.skinItems[0]);
        QCOMPARE(At(sub, first.left() + 2, first.top() + 2), QColor(Qt::green));
    }

    // Check marks for the switches, a radio mark for the chosen skin, both on the bar; a
    // disabled item in grey; an arrow for the submenu.
    void marksArrowAndDisabledItems()
    {
        Menu m;
        const TsuiPopupMenu::Style &s = m.menu.style();
        // The first grab has nothing checked or disabled. The menu is hidden before the changes so
        // that the second popup draws again.
        const QImage before = Shown(m.menu);
        m.menu.hide();
        m.onTop->setChecked(true);
        m.skinItems[1]->setChecked(true);
        m.exit->setEnabled(false);
        const QImage after = Shown(m.menu);
        QVERIFY(!before.isNull() && !after.isNull());

        // The bar column of an action in the given menu, where check and radio marks are drawn.
        const auto bar = [&](QAction *a, TsuiPopupMenu &menu) {
            const QRect r = menu.actionGeometry(a);
            return QRect(r.left(), r.top(), s.BarWidth, r.height());
        };
        QVERIFY(!Contains(before, bar(m.onTop, m.menu), C(s.FontColor)));
        QVERIFY(Contains(after, bar(m.onTop, m.menu), C(s.FontColor)));
        QVERIFY(!Contains(after, bar(m.savePosition, m.menu), C(s.FontColor)));

        const QRect exitText = m.menu.actionGeometry(m.exit).adjusted(34, 0, 0, 0);
        QVERIFY(Contains(before, exitText, C(s.FontColor)));
        QVERIFY(!Contains(after, exitText, C(s.FontColor)));
        // A disabled item's text changes from FontColor to clGrayText.
        QVERIFY(Contains(after, exitText, C(Colors::clGrayText)));

        // menuAction is the item standing for the submenu in the top menu; its arrow lies in the
        // rightmost 12 px.
        const QRect skinsItem = m.menu.actionGeometry(m.skins->menuAction());
        QVERIFY(Contains(after, QRect(skinsItem.right() - 12, skinsItem.top(), 12, skinsItem.height()),
                         C(s.FontColor)));
        // The top menu is hidden so the submenu is popped up and grabbed on its own.
        m.menu.hide();

        const QImage sub = Shown(*m.skins);
        QVERIFY(!Contains(sub, bar(m.skinItems[0], *m.skins), C(s.FontColor)));
        QVERIFY(Contains(sub, bar(m.skinItems[1], *m.skins), C(s.FontColor)));
        // A radio mark is a dot, not a check: its middle is filled.
        const QRect chosen = m.skins->actionGeometry(m.skinItems[1]);
        // A check mark leaves the centre of the bar column empty; a radio dot fills it.
        const QColor middle = sub.pixelColor(chosen.left() + s.BarWidth / 2, chosen.top() + chosen.height() / 2);
        QCOMPARE(middle, C(s.FontColor));
    }

    void hoverAndClickWorkThroughTheLayout()
    {
        Menu m;
        // The menu has to be exposed before it gets mouse events.
        m.menu.popup(QPoint(50, 50));
        QVERIFY(QTest::qWaitForWindowExposed(&m.menu));
        QSignalSpy triggered(m.exit, &QAction::triggered);
        const QRect r = m.menu.actionGeometry(m.exit);
        QTest::mouseMove(&m.menu, r.center());
        // Hover is handled through the event loop, so this waits rather than comparing once.
        QTRY_COMPARE(m.menu.activeAction(), m.exit);
        QTest::mouseClick(&m.menu, Qt::LeftButton, {}, r.center());
        // A click at the centre of exit's geometry must reach exactly that action, once.
        QCOMPARE(triggered.count(), 1);
    }
};

// QTEST_MAIN creates the application object the widgets need. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SuiPopupMenuTest)
#include "SuiPopupMenuTest.moc"
