#pragma once

// What the editor's widget tests share: a temporary folder as the current directory, a small
// data.db written by the test, the message-box seam answered and recorded, and read-backs.

#include "platform/controls/Application.h"
#include "platform/controls/ButtonedEdit.h"
#include "platform/controls/LabeledEdit.h"
#include "platform/controls/ListBox.h"
#include "shared/Sqlite3Wrap.h"
#include "Database.h"
#include "MessageRecorder.h"
#include "Schema.h"
#include "TempFolder.h"
#include "main.h"

#include <QFile>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <memory>

namespace EditorTest {

using TestSupport::Rows;
using TestSupport::Schema;

// Writes data.db in the current directory from SQL text.
inline void MakeDatabase(const QString &sql)
{
    TSQLite3Database db;
    db.Open(QStringLiteral("data.db"));
    db.Execute(sql);
}

// The shipped tables with one settings row, then `rows` (INSERTs or triggers).
inline void MakeStandardDatabase(const QString &rows = QString())
{
    MakeDatabase(Schema() +
                 QStringLiteral("INSERT INTO 设置 VALUES ('Bar','冷艳紫','700','5','6','1','0','1','1','1','1');") +
                 rows);
}

inline QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Answers every box through the seam and keeps what was asked. Questions get the queued
// answers (Yes when the queue is empty). The caption of the editor's boxes is its title.
class Messages : public TestSupport::MessageRecorder
{
public:
    Messages() : MessageRecorder(Platform::MessageResult::Yes)
    {
        Platform::SetApplicationTitle(QStringLiteral("Vornex 配置"));
    }
};

// One test's folder and message boxes; the folder outlives the boxes' handler.
struct Session
{
    TempFolder folder;
    Messages messages;
};

// The form built on the data.db of the current directory, shown offscreen.
inline std::unique_ptr<TForm1> OpenForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("editor window not exposed");
    return form;
}

// The user's click on a list item (the row must be visible).
inline void ClickItem(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

inline int IndexOf(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

// A click on the item of that text.
inline void ClickItem(QListWidget *list, const QString &text)
{
    const int row = IndexOf(list, text);
    QVERIFY2(row >= 0, qPrintable(text));
    ClickItem(list, row);
}

// The user types (or pastes) the text: what replaces the box's text runs its change handler
// as the user's change.
inline void Enter(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        box->insert(text);
}

} // namespace EditorTest
