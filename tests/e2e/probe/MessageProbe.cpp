// A style plugin that the end-to-end tests load into the programs (QT_PLUGIN_PATH and
// QT_STYLE_OVERRIDE=e2eprobe). It draws exactly as Fusion, Qt's default here, and writes every
// message box that shows into the file named by E2E_PROBE_LOG, one line a box:
//   caption <TAB> text <TAB> buttons (comma separated) <TAB> icon
// with line breaks of the text written as \n. The X server tells a box's caption, not its text.
// Tooltips that show (Qt's own tip window, as the tray icon's hint) go one a line, their text
// alone, into the file named by E2E_TOOLTIP_LOG. With E2E_PROBE_ANSWER_MS set, each box is
// answered with its default button (else its first) that many milliseconds after it shows, for
// tests that run many programs side by side and cannot take the keyboard focus for each box.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTimer>

namespace {

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1String("\r"), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString IconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information: return QStringLiteral("information");
    case QMessageBox::Warning: return QStringLiteral("warning");
    case QMessageBox::Critical: return QStringLiteral("critical");
    case QMessageBox::Question: return QStringLiteral("question");
    case QMessageBox::NoIcon: break;
    }
    return QStringLiteral("none");
}

class MessageLogger : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                Write(box);
                Answer(box);
            }
            else if (watched->inherits("QTipLabel"))
                WriteTip(static_cast<const QLabel *>(watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Answer(QMessageBox *box)
    {
        bool ok = false;
        const int delay = qEnvironmentVariableIntValue("E2E_PROBE_ANSWER_MS", &ok);
        if (!ok)
            return;
        QTimer::singleShot(delay, box, [box] {
            QAbstractButton *button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
        });
    }

    static void WriteTip(const QLabel *tip)
    {
        QFile log(qEnvironmentVariable("E2E_TOOLTIP_LOG"));
        if (log.fileName().isEmpty() || !log.open(QIODevice::Append | QIODevice::WriteOnly))
            return;
        log.write((OneLine(tip->text()) + QLatin1Char('\n')).toUtf8());
    }

    static void Write(const QMessageBox *box)
    {
        QStringList buttons;
        for (const QAbstractButton *button : box->buttons())
            buttons << QString(button->text()).remove(QLatin1Char('&'));
        const QString line = OneLine(box->windowTitle()) + QLatin1Char('\t') + OneLine(box->text())
            + QLatin1Char('\t') + buttons.join(QLatin1Char(',')) + QLatin1Char('\t')
            + IconName(box->icon()) + QLatin1Char('\n');
        QFile log(qEnvironmentVariable("E2E_PROBE_LOG"));
        if (log.fileName().isEmpty() || !log.open(QIODevice::Append | QIODevice::WriteOnly))
            return;
        log.write(line.toUtf8());
    }
};

class ProbeStyle : public QProxyStyle
{
public:
    ProbeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        if (qApp)
            qApp->installEventFilter(new MessageLogger(qApp));
    }
};

} // namespace

class MessageProbePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "probe.json")

public:
    QStyle *create(const QString &key) override
    {
        return key.compare(QLatin1String("e2eprobe"), Qt::CaseInsensitive) == 0 ? new ProbeStyle : nullptr;
    }
};

#include "MessageProbe.moc"
