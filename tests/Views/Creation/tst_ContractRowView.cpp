/*
 * Gives a contract row one value at a time and reads it back two ways: from the row's own accessor
 * and from its last label, whose text is parsed as HTML by a QTextDocument. Equal plain text shows
 * that escaping and white space survive the rendering.
 */
#include "Views/Creation/ContractRowView.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>

class TestContractRowView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A value is shown as the service wrote it: markup is text, blanks and line breaks stay,
    // and nothing in it is fetched.
    void theValueIsShownAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("bullets on two lines") << QStringLiteral("\u2022 A summary\n\u2022 An alert");
        QTest::newRow("markup is text") << QStringLiteral("<b>bold</b> & <img src=\"https://example.com/x.png\">");
        QTest::newRow("blanks kept") << QStringLiteral("  two  spaces ");
    }
    void theValueIsShownAsWritten()
    {
        QFETCH(QString, value);
        ContractRowView row(QStringLiteral("Deliverables"), value);
        QCOMPARE(row.value(), value);
        QLabel* shown = row.findChildren<QLabel*>().last();
        QTextDocument document;
        document.setHtml(shown->text());
        QCOMPARE(document.toPlainText(), value);
        // Unescaped, the markup row would parse into an image and its tag would turn up here.
        QCOMPARE(document.toHtml().contains(QLatin1String("<img")), false);
        QCOMPARE(row.findChildren<QLabel*>().first()->text(), QStringLiteral("DELIVERABLES"));
    }
};

QTEST_MAIN(TestContractRowView)
#include "tst_ContractRowView.moc"
