#include "EditorTestSupport.h"

#include <QEvent>
#include <QImage>
#include <QSet>

// The editor idles with the focus in a text box, whose cursor blinks twice a second. A blink
// must repaint that box alone: a paint that reaches the group box under it redraws the group
// box's frame, and the style's frame picture costs a time zone lookup each time.
class CursorBlinkTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;
    std::unique_ptr<TForm1> m_form;

    // Counts paint events per widget while it lives.
    class PaintCounter : public QObject
    {
    public:
        QHash<QObject *, int> paints;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            return false;
        }
    };

    QList<QLineEdit *> Boxes() const { return m_form->findChildren<QLineEdit *>(); }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<EditorTest::Session>();
        EditorTest::MakeStandardDatabase(
            "INSERT INTO 分类 VALUES (1,'工具');"
            "INSERT INTO 软件 VALUES (1,'记事本','/usr/bin/env','-i','工具');");
        m_form = EditorTest::OpenForm();
        QVERIFY(Boxes().size() >= 5);
    }
    void cleanupTestCase()
    {
        m_form.reset();
        m_session.reset();
    }

    // What the cursor's repaint asks for: its rectangle inside the box, and nothing else.
    void blinkRepaintsTheBoxAlone()
    {
        for (QLineEdit *box : Boxes()) {
            if (!box->isVisible())
                continue;
            QApplication::processEvents();
            PaintCounter counter;
            QList<QWidget *> watched = m_form->findChildren<QWidget *>();
            watched << m_form.get();
            for (QWidget *w : watched)
                w->installEventFilter(&counter);
            box->update(QRect(box->width() / 2, 4, 1, box->height() - 8));
            QApplication::processEvents();
            QApplication::processEvents();
            for (QWidget *w : watched)
                w->removeEventFilter(&counter);

            QCOMPARE(counter.paints.value(box), 1);
            for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
                if (it.key() != box)
                    QFAIL(qPrintable(QStringLiteral("%1's blink also painted %2")
                                         .arg(box->objectName(), it.key()->objectName())));
        }
    }

    // The boxes paint their corners from the window behind them: the window looks the same
    // as with boxes that leave their corners to the parents.
    void boxesLookAsOverTheirParent()
    {
        const QImage filled = m_form->grab().toImage();
        for (QLineEdit *box : Boxes())
            box->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage parentShowing = m_form->grab().toImage();
        for (QLineEdit *box : Boxes())
            box->setAttribute(Qt::WA_OpaquePaintEvent, true);
        QVERIFY(!filled.isNull());
        QVERIFY(filled == parentShowing);
    }
};

QTEST_MAIN(CursorBlinkTest)
#include "CursorBlinkTest.moc"
