// What the inbound e-mail card shows of a chat message: only the kind "email_inbound" makes
// one; the summary above the first "From:" line gives the code (the last code line) and the
// links (after the heading, http and https with a host); the header lines and the body; the
// sender's address from its last angle brackets; the body without the verification links and
// with other bracketed links unwrapped.

#include "Models/Cards/InboundEmailDisplay.h"
#include "TranscriptFixtures.h"

#include <QTest>

namespace {

// Stands for an absent link or code in the expected columns. An empty text would not do, since a
// code that is present but empty would then look the same as none.
const QString none = QStringLiteral("-");

QString orNone(const std::optional<QString>& text)
{
    return text.value_or(none);
}

// Lines joined with CRLF, as mail arrives.
QString crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QString lf(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// The link that most rows with a summary expect to be offered. The one below it serves where a
// second link has to be ignored, removed or unwrapped.
const QString verify = QStringLiteral("https://accounts.northfold.example/verify?t=9f2c");
const QString other = QStringLiteral("https://northfold.example/help");

} // namespace

// Drives three entry points: of() with whole messages, parse() with the content alone, and
// safeHTTPURL() with single addresses.
class TestInboundEmailDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whether a message is an inbound e-mail at all.
    void kind_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("display");
        QTest::newRow("the kind") << "{'kind':'email_inbound'}" << true;
        QTest::newRow("no kind") << "{'sender_email':'a@b.se'}" << false;
        QTest::newRow("a number") << "{'kind':7}" << false;
        QTest::newRow("another kind") << "{'kind':'email_outbound'}" << false;
        QTest::newRow("case counts") << "{'kind':'Email_Inbound'}" << false;
        QTest::newRow("no metadata") << "" << false;
    }
    void kind()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, display);
        // The content is the same short mail in every row, so the metadata alone decides the
        // outcome.
        const ChatMessage m = Fixtures::message(1, QStringLiteral("assistant"), QStringLiteral("From: a@b.se\nHi"), metadata);
        QCOMPARE(InboundEmailDisplay::of(m).has_value(), display);
    }

    void parse_data()
    {
        // Inserted after the kind inside the same braces, so a row that uses this column starts it
        // with a comma.
        QTest::addColumn<QString>("metadata"); // beside the kind
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("link"); // "-": none
        QTest::addColumn<QString>("code"); // "-": none

        // The code and the link come from the four lines above From:. The blank line after the
        // header is not part of the body. Taking out the bracketed link leaves the spaces on both
        // its sides, hence the two after "Click", and the CRLF breaks come back as LF.
        QTest::newRow("summary, header and body in CRLF")
            << "" << crlf({"- code(s): 482913", "- confirm / verify link(s):", verify, "To finish: open the link",
                           "From: Northfold <no-reply@northfold.example>", "Subject: Confirm your account", "",
                           "Hello,", "", "Click [" + verify + "] to confirm.", "Thanks"})
            << "no-reply@northfold.example" << "Confirm your account" << "Hello,\n\nClick  to confirm.\nThanks"
            << verify << "482913";
        QTest::newRow("a lone CR splits lines too")
            << "" << QString("- code(s): 11\rFrom: a@b.se\rSubject: S\rBody") << "a@b.se" << "S" << "Body" << none
            << "11";
        // Without a From: line nothing is summary, so the code and the link stay in the body and
        // neither is offered. The empty first line does not keep Subject: from being read as a
        // header.
        QTest::newRow("no From line: no summary, a Subject line may lead")
            << "" << lf({"", "Subject: Hello", "- code(s): 123", verify}) << "Unknown sender" << "Hello"
            << "- code(s): 123\n" + verify << none << none;
        // The code and link lines are written as in a summary, but From: stands first and leaves
        // nothing above it, so they are plain body.
        QTest::newRow("beginning with From: no summary")
            << "" << lf({"From: a@b.se", "Subject: S", "- code(s): 55", "- confirm / verify link(s):", verify})
            << "a@b.se" << "S" << "- code(s): 55\n- confirm / verify link(s):\n" + verify << none << none;
        // The From: line may be indented. All that stands above it is summary, so the code is
        // found there and the greeting is missing from the body.
        QTest::newRow("a forwarded header deep in the text decides")
            << "" << lf({"Hi, see below.", "- code(s): 777", "---------- Forwarded ----------",
                         "  From: Shop <shop@x.example>", "Subject: Your order", "", "Order 12 shipped."})
            << "shop@x.example" << "Your order" << "Order 12 shipped." << none << "777";
        QTest::newRow("a link above the heading and a mailto in the list are not taken, nor do they end it")
            << "" << lf({other, "- confirm / verify link(s):", "mailto:help@x.example", "not a link", verify,
                         "From: a@b.se"})
            << "a@b.se" << "No subject" << "" << verify << none;
        // The link is a valid one, but it comes after the line that closes the list and is not
        // collected.
        QTest::newRow("To finish ends the list")
            << "" << lf({"- confirm / verify link(s):", "To finish: click", verify, "From: a@b.se"}) << "a@b.se"
            << "No subject" << "" << none << none;
        // The code line closes the list and is still read itself, which gives the 9.
        QTest::newRow("a code line ends the list")
            << "" << lf({"- confirm / verify link(s):", "- code(s): 9", other, "From: a@b.se"}) << "a@b.se"
            << "No subject" << "" << none << "9";
        QTest::newRow("no host, another scheme")
            << "" << lf({"- confirm / verify link(s):", "https://", "ftp://files.x.example/a", "From: a@b.se"})
            << "a@b.se" << "No subject" << "" << none << none;
        QTest::newRow("two codes: the first")
            << "" << lf({"- code(s): 1111, 2222", "From: a@b.se"}) << "a@b.se" << "No subject" << "" << none << "1111";
        // After the colon stand an empty piece and 3333. Empty pieces are dropped before the first
        // one is chosen.
        QTest::newRow("a list that begins with a comma: the one after it")
            << "" << lf({"- code(s):,3333", "From: a@b.se"}) << "a@b.se" << "No subject" << "" << none << "3333";
        // The first piece is a space here. It is not empty, so it is chosen, and trimming then
        // leaves nothing; 4444 is not tried. Trimming the list before splitting it would give 4444
        // and break this row.
        QTest::newRow("a first piece of only a space: no code")
            << "" << lf({"- code(s): , 4444", "From: a@b.se"}) << "a@b.se" << "No subject" << "" << none << none;
        // Each code line replaces the result of the one before, even with no code, so 5555 is
        // lost.
        QTest::newRow("the later code line wins, even when empty")
            << "" << lf({"- code(s): 5555", "- code(s):", "From: a@b.se"}) << "a@b.se" << "No subject" << "" << none
            << none;
        QTest::newRow("the later code line wins")
            << "" << lf({"- code(s): 5555", "- code(s): 6666", "From: a@b.se"}) << "a@b.se" << "No subject" << ""
            << none << "6666";
        // The first link is offered, but both count as verification links for the body. Each goes
        // together with the round or square brackets around it, and the ends are trimmed, which
        // leaves the two words with the double space between them.
        QTest::newRow("two links: the first offered, both gone from the body")
            << "" << lf({"- confirm / verify link(s):", verify, other, "From: a@b.se", "Subject: S", "",
                         "(" + verify + ") and " + other + " and [" + other + "]"})
            << "a@b.se" << "S" << "and  and" << verify << none;
        // No summary lists this link, so it stays in the body and loses just its brackets.
        // Brackets around ordinary words are kept.
        QTest::newRow("another bracketed link loses its brackets")
            << "" << lf({"From: a@b.se", "", "See [" + other + "] or [not a link]."}) << "a@b.se" << "No subject"
            << "See " + other + " or [not a link]." << none << none;
        // The escape takes four hex digits, so the b after 00A0 is a letter of the address. With
        // the no-break space inside, the bracketed text does not count as a link to unwrap.
        QTest::newRow("a bracketed link holding a no-break space keeps its brackets")
            << "" << lf({"From: a@b.se", "", "See [https://x.example/a\u00A0b]."}) << "a@b.se" << "No subject"
            << QString("See [https://x.example/a\u00A0b].") << none << none;
        // The blank line ends the header, so the subject is not looked for any further down.
        QTest::newRow("a Subject line after a blank line is body")
            << "" << lf({"From: a@b.se", "", "Subject: late", "Text"}) << "a@b.se" << "No subject"
            << "Subject: late\nText" << none << none;
        // The three empty lines between A and B shrink to one. The line of two spaces is not empty
        // and interrupts the run, so nothing is removed between B and C.
        QTest::newRow("runs of blank lines become one; lines of spaces stay")
            << "" << lf({"From: a@b.se", "A", "", "", "", "B", "  ", "", "C"}) << "a@b.se" << "No subject"
            << "A\n\nB\n  \n\nC" << none << none;
        QTest::newRow("only blank lines") << "" << QString("\n \n\t\n") << "Unknown sender" << "No subject" << ""
                                          << none << none;
        // The last opening bracket has no closing one after it. The complete pair before it is not
        // tried instead: all the text after From: is used, trimmed.
        QTest::newRow("an opening bracket without a closing one after it")
            << "" << lf({"From:  Ann <ann@x.example> <broken  "}) << "Ann <ann@x.example> <broken" << "No subject"
            << "" << none << none;
        // Empty header values give the two default texts, yet both lines still count as header and
        // stay out of the body.
        QTest::newRow("an empty From line") << "" << lf({"From:", "Subject:", "Body"}) << "Unknown sender"
                                            << "No subject" << "Body" << none << none;
        // Metadata goes before the header lines, and its values also have the address taken from
        // the angle brackets and the subject trimmed. The header lines are removed from the body
        // all the same.
        QTest::newRow("metadata names sender and subject")
            << ",'sender_email':'Shop <orders@shop.example>','subject':' Receipt '"
            << lf({"From: other@x.example", "Subject: ignored", "Body"}) << "orders@shop.example" << "Receipt" << "Body"
            << none << none;
        // The two keys differ when empty. The sender is kept as given, replaced neither by the
        // From: line nor by "Unknown sender", while the subject becomes "No subject" without a
        // look at the Subject: line.
        QTest::newRow("an empty metadata sender stays empty; an empty subject is No subject")
            << ",'sender_email':'','subject':''" << lf({"From: other@x.example", "Subject: ignored"}) << "" << "No subject"
            << "" << none << none;
        // A number or a null lets the header lines through, where an empty text in the row before
        // did not.
        QTest::newRow("metadata values that are no text count as absent")
            << ",'sender_email':5,'subject':null" << lf({"From: a@b.se", "Subject: S"}) << "a@b.se" << "S" << "" << none
            << none;
    }
    void parse()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, content);
        QFETCH(QString, sender);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, link);
        QFETCH(QString, code);
        const ChatMessage m = Fixtures::message(1, QStringLiteral("assistant"), content,
                                                QStringLiteral("{'kind':'email_inbound'") + metadata + QLatin1Char('}'));
        const std::optional<InboundEmailDisplay> email = InboundEmailDisplay::of(m);
        // QVERIFY leaves the test when there is no value, so the lines below can dereference the
        // optional.
        QVERIFY(email);
        QCOMPARE(email->sender, sender);
        QCOMPARE(email->subject, subject);
        QCOMPARE(email->body, body);
        // The link is held as a URL and has to be turned into text first, so orNone() does not fit
        // here.
        QCOMPARE(email->verificationURL ? email->verificationURL->toString() : none, link);
        QCOMPARE(orNone(email->verificationCode), code);
    }

    // Lines after the header never add to the summary.
    void nothingBelowTheHeaderIsSummary()
    {
        // Calls parse() directly, since its result holds the whole list of links, where the
        // display offers a single one.
        const InboundEmailDisplay::ParsedContent parsed
            = InboundEmailDisplay::parse(lf({"From: a@b.se", "- confirm / verify link(s):", verify, "- code(s): 1"}));
        QVERIFY(parsed.verificationURLs.isEmpty());
        QCOMPARE(parsed.verificationCode, std::nullopt);
    }

    // An address is accepted when it is absolute, has the scheme http or https in any case, and
    // names a host.
    void safeAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << verify << true;
        QTest::newRow("upper-case scheme") << QString("HTTP://x.example/a") << true;
        // The third slash already begins the path, so the host is empty.
        QTest::newRow("no host") << QString("https:///path") << false;
        QTest::newRow("mailto") << QString("mailto:a@b.se") << false;
        QTest::newRow("javascript") << QString("javascript:alert(1)") << false;
        QTest::newRow("relative") << QString("/verify?t=1") << false;
        // A leading space is enough for a refusal, so a caller has to trim the text before asking.
        QTest::newRow("not trimmed here") << QString(" https://x.example") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void safeAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(InboundEmailDisplay::safeHTTPURL(text).has_value(), accepted);
    }
};

QTEST_GUILESS_MAIN(TestInboundEmailDisplay)
#include "tst_InboundEmailDisplay.moc"
