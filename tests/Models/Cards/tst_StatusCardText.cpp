/*
 * Builds alert messages and checks three texts and one flag that StatusCardText derives from them:
 * the full detail, the inline detail, the text to copy, and whether the card can expand. Each row
 * of texts_data gives a body, metadata rows and a next action, then the expected results, and
 * texts() runs once per row. The title is the same in all rows and shows up only in the copied
 * text.
 */
#include "Models/Cards/StatusCardText.h"

#include <QTest>

namespace {

MessagePresentation presentation(const QString& body, const QList<PresentationMetadata>& rows = {},
                                 const QString& next = {})
{
    MessagePresentation p;
    p.variant = MessageVariant::alert;
    p.title = QStringLiteral("Email not sent");
    p.body = body;
    p.metadata = rows;
    p.nextAction = next;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(QList<PresentationMetadata>)

class TestStatusCardText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<PresentationMetadata>>("rows");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("inlineText");
        QTest::addColumn<bool>("canExpand");
        QTest::addColumn<QString>("copy");
        const QString dot = QStringLiteral(" \u00B7 ");
        QTest::newRow("nothing") << "" << QList<PresentationMetadata>{} << "" << "" << "" << false << "Email not sent";
        // The next action goes into the inline and copied texts but not into the full detail,
        // which stays empty here.
        QTest::newRow("next action only") << "" << QList<PresentationMetadata>{} << "Try again" << "" << "Try again"
                                          << true << "Email not sent\nTry again";
        QTest::newRow("line feeds") << "  First\nSecond \n" << QList<PresentationMetadata>{} << ""
                                    << "First\nSecond" << "First Second" << true << "Email not sent\nFirst\nSecond";
        // The full detail drops a row whose trimmed value equals the body, so " Bounced " goes,
        // and a row with an empty value. The inline text drops only the empty row and keeps the
        // blanks around the repeated value.
        QTest::newRow("row equal to the body")
            << "Bounced" << QList<PresentationMetadata>{{QStringLiteral("Reason"), QStringLiteral(" Bounced ")},
                                                        {QStringLiteral("To"), QStringLiteral("a@b.c")},
                                                        {QStringLiteral("Empty"), QString()}}
            << "Check the address" << "Bounced\nTo: a@b.c"
            << "Bounced" + dot + "Reason:  Bounced " + dot + "To: a@b.c" + dot + "Check the address" << true
            << "Email not sent\nBounced\nTo: a@b.c\nCheck the address";
        // Both details read "Body" here and the card can still expand, so equal texts alone do not
        // rule expansion out.
        QTest::newRow("tabs trimmed inline, line breaks kept in full")
            << "\tBody\t" << QList<PresentationMetadata>{} << "" << "Body" << "Body" << true << "Email not sent\nBody";
    }
    void texts()
    {
        QFETCH(QString, body);
        QFETCH(QList<PresentationMetadata>, rows);
        QFETCH(QString, next);
        const MessagePresentation p = presentation(body, rows, next);
        QTEST(StatusCardText::fullDetail(p), "full");
        QTEST(StatusCardText::inlineDetail(p), "inlineText");
        QTEST(StatusCardText::canExpand(p), "canExpand");
        QTEST(StatusCardText::copyText(p), "copy");
    }
};

QTEST_GUILESS_MAIN(TestStatusCardText)
#include "tst_StatusCardText.moc"
