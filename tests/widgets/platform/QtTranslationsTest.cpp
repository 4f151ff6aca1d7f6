// Qt's own texts follow the system's language: under a Chinese locale the standard buttons of a
// message box read in Chinese, beside the programs' Chinese; under a C or English locale they
// stay English.
#include "platform/controls/Application.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

class QtTranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void standardButtonsReadInTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("zh_CN") << "zh_CN" << "确定" << "是" << "否";
        QTest::newRow("en_US") << "en_US" << "OK" << "Yes" << "No";
        QTest::newRow("C") << "C" << "OK" << "Yes" << "No";
    }

    void standardButtonsReadInTheLocalesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, ok);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
        if (!QFileInfo::exists(catalogue)) {
            // A test run on a prepared machine must not pass by skipping.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable(catalogue + " is missing: install qt6-translations-l10n"));
            QSKIP(qPrintable(catalogue + " is missing: install qt6-translations-l10n"));
        }

        QLocale::setDefault(QLocale(locale));
        Platform::InstallQtTranslations();
        QMessageBox box(QMessageBox::Question, "caption", "text",
                        QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
        // The buttons' mnemonics ("&Yes", "是(&Y)") are not what a reader sees.
        const auto shown = [&](QMessageBox::StandardButton button) {
            return box.button(button)->text().remove('&').remove(QRegularExpression("\\(.\\)$"));
        };
        QCOMPARE(shown(QMessageBox::Ok), ok);
        QCOMPARE(shown(QMessageBox::Yes), yes);
        QCOMPARE(shown(QMessageBox::No), no);
    }

    void cleanup()
    {
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
