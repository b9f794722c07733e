// The mailbox as the service hands it out: a message needs only its id (every digit kept),
// every other key reads leniently; an attachment with a mistyped key is left out alone, and
// a message without a readable id is left out of its page alone. The derived texts.

#include "Core/Foundation/DecodeError.h"
#include "Models/Mail/AgentEmailPage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A fixture that is no JSON aborts the whole run through qFatal, so a typing error in a row cannot
// pass for a decoding failure. A top-level array is handed on as an array, which lets the row with
// [1] reach fromJson as a value that is no object.
QJsonValue parsed(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("fixture is no JSON: %s", text.constData());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// A DecodeError passes through to the caller; identifier() catches it, and in the other tests it
// would be an unexpected exception.
AgentEmailMessage messageFrom(const QByteArray& json)
{
    return AgentEmailMessage::fromJson(parsed(json));
}

// Keeps order and duplicates, so comparing the result also checks the order of the items in a
// page.
QList<qint64> idsOf(const QList<AgentEmailMessage>& items)
{
    QList<qint64> ids;
    for (const AgentEmailMessage& m : items)
        ids << m.id;
    return ids;
}

} // namespace

// The reading tests go through fromJson, while attachmentNames and copyText fill the records by
// hand and so check the derived texts without the reader.
class TestAgentEmailRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A message with every key of the wrong type still reads, with the defaults.
    void lenientMessage()
    {
        const AgentEmailMessage m = messageFrom(R"({"id": 7, "direction": "sideways", "from": 3, "to": "a@b.se",
            "cc": [1, "c@d.se"], "subject": false, "body": 4, "attachments": {}, "created_at": 9, "read_at": []})");
        QCOMPARE(m.id, qint64(7));
        // An unknown word falls back to incoming instead of failing the message.
        QCOMPARE(m.direction, AgentEmailMessage::Direction::incoming);
        QCOMPARE(m.from, std::nullopt);
        // A single string is not taken as a list of one: "to" becomes empty. In "cc", which is a
        // list, just the number 1 is dropped and the address after it stays.
        QCOMPARE(m.to, QStringList());
        QCOMPARE(m.cc, QStringList{QStringLiteral("c@d.se")});
        QCOMPARE(m.subject, std::nullopt);
        QCOMPARE(m.snippet, QString());
        QCOMPARE(m.body, QString());
        QVERIFY(m.attachments.isEmpty());
        QCOMPARE(m.createdAt, std::nullopt);
        QCOMPARE(m.readAt, std::nullopt);
        // The mistyped read_at reads as absent, and a message without a read time counts as
        // unread.
        QVERIFY(m.isUnread());
        QCOMPARE(messageFrom(R"({"id": 1, "direction": "out"})").direction, AgentEmailMessage::Direction::outgoing);
        // The match is exact in case, so "OUT" is one more unknown word and gives the default.
        QCOMPARE(messageFrom(R"({"id": 1, "direction": "OUT"})").direction, AgentEmailMessage::Direction::incoming);
    }

    // The id is required and whole; above 2^53 every digit stays.
    void identifier_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id"); // -1: the message does not read
        // This is 2^53 + 1, the first whole number a double cannot hold. Read through a double it
        // would come out as 9007199254740992, and the row would fail.
        QTest::newRow("above 2^53") << QByteArray(R"({"id": 9007199254740993})") << qint64(9007199254740993LL);
        // The upper limit of qint64, 2^63 - 1. A double would round it up to 2^63, which no longer
        // fits the type.
        QTest::newRow("the largest") << QByteArray(R"({"id": 9223372036854775807})") << qint64(9223372036854775807LL);
        QTest::newRow("missing") << QByteArray(R"({"subject": "Hi"})") << qint64(-1);
        QTest::newRow("null") << QByteArray(R"({"id": null})") << qint64(-1);
        QTest::newRow("text") << QByteArray(R"({"id": "12"})") << qint64(-1);
        QTest::newRow("a fraction") << QByteArray(R"({"id": 1.5})") << qint64(-1);
        QTest::newRow("no object") << QByteArray(R"([1])") << qint64(-1);
    }
    void identifier()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        try {
            QCOMPARE(messageFrom(json).id, id);
        } catch (const DecodeError&) {
            // A throw is right just for the rows marked -1. For a row with a real id this
            // comparison fails, so an unexpected DecodeError is not swallowed.
            QCOMPARE(id, qint64(-1));
        }
    }

    // A mistyped attachment key drops that attachment alone; missing and null keys are absent.
    void attachments()
    {
        // Plain strings: the addresses hold two slashes.
        const AgentEmailMessage m = messageFrom(
            "{\"id\": 3, \"attachments\": ["
            "{\"filename\": \"quote.pdf\", \"content_type\": \"application/pdf\","
            " \"public_url\": \"https://files.example.com/q.pdf\", \"size\": 48213},"
            "{\"filename\": \"notes.docx\", \"size\": \"12 kB\"},"
            "{\"filename\": 5},"
            "{\"size\": 1.5},"
            "\"not an object\","
            "{\"filename\": null, \"public_url\": \"https://files.example.com/a/b.txt\"},"
            "{}]}");
        // Three of the seven entries remain: the complete one, the one with a null filename and
        // the empty object. The size as text, the number as filename, the fractional size and the
        // plain string each cost their own entry and nothing else.
        QCOMPARE(m.attachments.size(), 3);
        QCOMPARE(m.attachments[0].filename, QStringLiteral("quote.pdf"));
        QCOMPARE(m.attachments[0].contentType, QStringLiteral("application/pdf"));
        QCOMPARE(m.attachments[0].size, qint64(48213));
        // The identity is the address followed directly by the file name, with no separator. An
        // absent part adds nothing, so the next entry gives its address alone and the empty one an
        // empty string.
        QCOMPARE(m.attachments[0].identity(), QStringLiteral("https://files.example.com/q.pdfquote.pdf"));
        QCOMPARE(m.attachments[1].filename, std::nullopt);
        QCOMPARE(m.attachments[1].identity(), QStringLiteral("https://files.example.com/a/b.txt"));
        // An empty object is kept and equals a default-constructed attachment, since no key is
        // required.
        QCOMPARE(m.attachments[2], AgentEmailMessage::Attachment{});
        QCOMPARE(m.attachments[2].identity(), QString());
    }

    // A page drops only the message without a readable id; a mistyped cursor or count is absent.
    void page_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<qint64>("cursor"); // -1: absent
        QTest::addColumn<qint64>("unread"); // -1: absent
        // Both ids and the cursor lie above 2^53, so the list and the cursor must keep all digits
        // too: through a double, a final 993 would turn into 992 and a final 995 into 996.
        QTest::newRow("a full page") << QByteArray(R"({"items": [{"id": 9007199254740995}, {"id": 9007199254740993}],
            "next_before_id": 9007199254740993, "unread_total": 4})")
                                     << QList<qint64>{9007199254740995LL, 9007199254740993LL} << qint64(9007199254740993LL)
                                     << qint64(4);
        QTest::newRow("the second item without id") << QByteArray(R"({"items": [{"id": 5}, {"subject": "lost"}, {"id": 3}]})")
                                                    << QList<qint64>{5, 3} << qint64(-1) << qint64(-1);
        // The text "12" is not converted to the number 12; the cursor is absent, and so is the
        // count.
        QTest::newRow("a cursor as text") << QByteArray(R"({"items": [], "next_before_id": "12", "unread_total": "2"})")
                                          << QList<qint64>{} << qint64(-1) << qint64(-1);
        // The object would be a readable message by itself, but it is not taken as a list of one:
        // the page is empty and does not fail.
        QTest::newRow("items not a list") << QByteArray(R"({"items": {"id": 1}, "next_before_id": null})")
                                          << QList<qint64>{} << qint64(-1) << qint64(-1);
        QTest::newRow("nothing at all") << QByteArray(R"({})") << QList<qint64>{} << qint64(-1) << qint64(-1);
    }
    void page()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, ids);
        QFETCH(qint64, cursor);
        QFETCH(qint64, unread);
        const AgentEmailPage page = AgentEmailPage::fromJson(parsed(json));
        QCOMPARE(idsOf(page.items), ids);
        // An absent value is mapped to the -1 that marks it in the rows, so no row can expect a
        // real -1.
        QCOMPARE(page.nextBeforeId.value_or(-1), cursor);
        QCOMPARE(page.unreadTotal.value_or(-1), unread);
    }

    void subjectAndCounterparty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("counterparty");
        QTest::newRow("received, trimmed")
            << QByteArray(R"({"id": 1, "direction": "in", "from": " ops@northfold.example\n", "subject": "  Invoice  "})")
            << "Invoice" << "ops@northfold.example";
        // Without a direction the message counts as received. A sender or subject made up of
        // blanks and line breaks is empty after trimming and gives way to the placeholder.
        QTest::newRow("received without sender") << QByteArray(R"({"id": 1, "from": "  ", "subject": " \n"})")
                                                 << "(no subject)" << "Unknown sender";
        // For a sent message the other side is the recipient, so "from" plays no part even though
        // it is filled in.
        QTest::newRow("sent: the first recipient")
            << QByteArray(R"({"id": 1, "direction": "out", "to": [" a@b.se ", "c@d.se"], "from": "me@x.se"})")
            << "(no subject)" << "a@b.se";
        QTest::newRow("sent: a blank first recipient is not passed over")
            << QByteArray(R"({"id": 1, "direction": "out", "to": ["   ", "c@d.se"]})") << "(no subject)" << "No recipient";
        QTest::newRow("sent to nobody") << QByteArray(R"({"id": 1, "direction": "out", "from": "me@x.se"})")
                                        << "(no subject)" << "No recipient";
    }
    void subjectAndCounterparty()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, subject);
        QFETCH(QString, counterparty);
        const AgentEmailMessage m = messageFrom(json);
        QCOMPARE(m.displaySubject(), subject);
        QCOMPARE(m.counterparty(), counterparty);
    }
    // Which name a row shows and whether it opens: only an http or https address opens.
    void attachmentNames_data()
    {
        QTest::addColumn<QString>("filename"); // "-": absent
        QTest::addColumn<QString>("address");  // "-": absent
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a file name") << "Quote.pdf" << "https://files.example.com/x/q.pdf" << "Quote.pdf" << true;
        // Without a file name the row shows the last component of the address's path, here q.pdf
        // from /x/q.pdf.
        QTest::newRow("the address's last component") << "-" << "https://files.example.com/x/q.pdf" << "q.pdf" << true;
        QTest::newRow("neither") << "-" << "-" << "Attachment" << false;
        // An address that cannot open does not lend its name either: the row shows "Attachment",
        // not "passwd".
        QTest::newRow("another scheme cannot open") << "-" << "file:///etc/passwd" << "Attachment" << false;
        // A given file name is shown whatever the address is; the scheme decides just whether the
        // row opens.
        QTest::newRow("javascript cannot open") << "run.pdf" << "javascript:alert(1)" << "run.pdf" << false;
        // Nothing follows the last slash, so the placeholder is shown, yet the address still
        // opens. Name and address are judged separately.
        QTest::newRow("an address ending in a slash") << "-" << "https://files.example.com/" << "Attachment" << true;
    }
    void attachmentNames()
    {
        QFETCH(QString, filename);
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QFETCH(bool, opens);
        AgentEmailMessage::Attachment a;
        // The marker "-" leaves the optional unset, which is not the same as setting it to an
        // empty string.
        if (filename != QLatin1String("-"))
            a.filename = filename;
        if (address != QLatin1String("-"))
            a.publicURL = address;
        QCOMPARE(a.displayName(), shown);
        QCOMPARE(a.address().has_value(), opens);
    }

    // The reader's copy: four lines, the snippet when the body is empty, the first recipient
    // of a sent message.
    void copyText()
    {
        // The direction is left at its default, incoming, which gives the "From:" line. With no
        // body set, the snippet takes its place after the blank line.
        AgentEmailMessage received;
        received.from = QStringLiteral("ops@northfold.example");
        received.subject = QStringLiteral("Samples");
        received.snippet = QStringLiteral("They ship Monday.");
        QCOMPARE(received.copyText(), QStringLiteral("Samples\nFrom: ops@northfold.example\n\nThey ship Monday."));
        AgentEmailMessage sent;
        sent.direction = AgentEmailMessage::Direction::outgoing;
        sent.to = QStringList{QStringLiteral("a@b.se"), QStringLiteral("c@d.se")};
        sent.snippet = QStringLiteral("short");
        sent.body = QStringLiteral("Line one\nLine two");
        QCOMPARE(sent.copyText(), QStringLiteral("(no subject)\nTo: a@b.se\n\nLine one\nLine two"));
    }
};

QTEST_GUILESS_MAIN(TestAgentEmailRecords)
#include "tst_AgentEmailRecords.moc"
