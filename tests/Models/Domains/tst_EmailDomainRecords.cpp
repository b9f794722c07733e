// The sending domains as the service reports them: lenient domains and DNS records with their
// defaults, a list that leaves out only the entry it cannot read, the status lines and the
// identity of a record.

#include "Core/Foundation/DecodeError.h"
#include "IdsOf.h"
#include "Models/Domains/EmailDomainsResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Takes an object or an array only. Text that does not parse gives a null document, whose object()
// is empty, so a typo in a test's JSON shows up as absent keys and not as a parse error.
QJsonValue parsed(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

EmailDnsRecord recordFrom(const QByteArray& json)
{
    return EmailDnsRecord::fromJson(parsed(json));
}

// Only a DecodeError counts as the expected failure; any other exception leaves the helper and is
// not mistaken for one.
bool fails(const std::function<void()>& read)
{
    try {
        read();
    } catch (const DecodeError&) {
        return true;
    }
    return false;
}

} // namespace

class TestEmailDomainRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The time to live: text as sent, a number as its whole decimal, else absent.
    void recordTtl_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("ttl"); // "-" for absent
        QTest::newRow("a whole number") << QByteArray(R"({"ttl": 3600})") << "3600";
        QTest::newRow("text stays as sent") << QByteArray(R"({"ttl": "auto"})") << "auto";
        QTest::newRow("numeric text stays text") << QByteArray(R"({"ttl": " 300"})") << " 300";
        // The fraction is cut off, not rounded: 3600.9 gives "3600", where rounding would give
        // "3601".
        QTest::newRow("a fraction toward zero") << QByteArray(R"({"ttl": 3600.9})") << "3600";
        QTest::newRow("negative") << QByteArray(R"({"ttl": -5})") << "-5";
        QTest::newRow("null") << QByteArray(R"({"ttl": null})") << "-";
        QTest::newRow("missing") << QByteArray(R"({"type": "MX"})") << "-";
        // A flag is neither turned into 1 nor into the text "true"; it counts as no value.
        QTest::newRow("a flag") << QByteArray(R"({"ttl": true})") << "-";
        // Far beyond a 64-bit integer, where converting the double would be undefined behaviour in
        // C++, so the value is dropped and not clamped.
        QTest::newRow("out of range") << QByteArray(R"({"ttl": 1e300})") << "-";
    }
    void recordTtl()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, ttl);
        const EmailDnsRecord record = recordFrom(json);
        // "-" can stand for absent because no row sends it as a text of its own.
        QCOMPARE(record.ttl.value_or(QStringLiteral("-")), ttl);
    }

    void recordPriority_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("priority"); // -1 for absent
        QTest::newRow("a number") << QByteArray(R"({"priority": 10})") << qint64(10);
        QTest::newRow("numeric text") << QByteArray(R"({"priority": "10"})") << qint64(10);
        QTest::newRow("other text") << QByteArray(R"({"priority": "high"})") << qint64(-1);
        QTest::newRow("null") << QByteArray(R"({"priority": null})") << qint64(-1);
        // This is 2^53 + 1, which a double cannot hold: read through one it would end in 2 instead
        // of 3, so the text has to be parsed as an integer.
        QTest::newRow("every digit of a large one") << QByteArray(R"({"priority": "9007199254740993"})")
                                                    << qint64(9007199254740993LL);
    }
    void recordPriority()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, priority);
        QCOMPARE(recordFrom(json).priority.value_or(-1), priority);
    }

    void recordTextsAndIdentity()
    {
        const EmailDnsRecord dkim = recordFrom(R"({"type": "TXT", "name": "dkim", "value": "abc", "status": "pending"})");
        // The identity is built as type, colon, name, equals sign, value. Status and time to live
        // are not part of it.
        QCOMPARE(dkim.identity(), QStringLiteral("TXT:dkim=abc"));
        QCOMPARE(dkim.status, std::optional<QString>(QStringLiteral("pending")));
        // Mistyped texts read as empty; two records alike in type, name and value share one identity.
        const EmailDnsRecord odd = recordFrom(R"({"type": 5, "name": null, "value": ["x"], "status": 1})");
        QCOMPARE(odd.identity(), QStringLiteral(":="));
        // A mistyped status becomes absent, unlike type, name and value, which become empty and
        // leave just ":=" as the identity.
        QVERIFY(!odd.status);
        const EmailDnsRecord sameAsDkim = recordFrom(R"({"type": "TXT", "name": "dkim", "value": "abc", "ttl": 60})");
        QCOMPARE(sameAsDkim.identity(), dkim.identity());
        // Equality looks at more than the identity does: here the time to live and the status
        // differ.
        QVERIFY(sameAsDkim != dkim);
        // Leniency covers the members only; a record that is not an object still fails.
        QVERIFY(fails([] { recordFrom("[1]"); }));
        // Written back under the same keys, the optional ones only when present.
        QCOMPARE(EmailDnsRecord::fromJson(sameAsDkim.toJson()), sameAsDkim);
        QVERIFY(!dkim.toJson().contains(QStringLiteral("ttl")));
    }

    void statusLine_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("verified") << "verified" << QString::fromUtf8("Verified \u2014 mail goes out from this domain");
        QTest::newRow("pending") << "pending" << "Waiting for DNS";
        QTest::newRow("failed") << "failed" << "Verification failed";
        QTest::newRow("temporary") << "temporary_failure"
                                   << QString::fromUtf8("Temporary problem \u2014 the provider will retry");
        QTest::newRow("not started") << "not_started" << "Add the records below, then check";
        // Codes without a wording of their own are made readable: underscores become blanks, and
        // each word gets a capital followed by lower case.
        QTest::newRow("another, capitalised by word") << "dns_propagating" << "Dns Propagating";
        QTest::newRow("upper case lowered") << "DNS_CHECK" << "Dns Check";
        // Misses the exact match for "verified" because of its capital and goes through the
        // general rule, which gives the bare word without the part after the dash.
        QTest::newRow("compared exactly") << "Verified" << "Verified";
        QTest::newRow("empty") << "" << "";
    }
    void statusLine()
    {
        QFETCH(QString, status);
        QFETCH(QString, line);
        EmailDomain domain;
        // Set directly and not decoded, so no default of fromJson() can come between the row's
        // status and the line.
        domain.status = status;
        QCOMPARE(domain.statusLine(), line);
    }

    void domainDefaults()
    {
        const EmailDomain bare = EmailDomain::fromJson(parsed(R"({"id": "md-1"})"));
        QCOMPARE(bare.status, QStringLiteral("not_started"));
        QCOMPARE(bare.statusLine(), QStringLiteral("Add the records below, then check"));
        QVERIFY(bare.domain.isEmpty() && bare.region.isEmpty() && bare.records.isEmpty());
        QVERIFY(!bare.verifiedAt && !bare.createdAt);
        // Two kinds of mistyped text side by side: status 7 takes its default "not_started", while
        // created_at 3, being optional, is absent.
        const EmailDomain full = EmailDomain::fromJson(parsed(
            R"({"id": "md-2", "domain": "a.se", "region": "eu", "status": 7, "verified_at": "2026-12-01T00:00:00Z",
                "created_at": 3, "records": [{"type": "MX", "priority": 10}, {"type": "TXT"}]})"));
        QCOMPARE(full.status, QStringLiteral("not_started"));
        QCOMPARE(full.region, QStringLiteral("eu"));
        QCOMPARE(full.records.size(), 2);
        QCOMPARE(full.verifiedAt, std::optional<QString>(QStringLiteral("2026-12-01T00:00:00Z")));
        QVERIFY(!full.createdAt);
        QCOMPARE(EmailDomain::fromJson(full.toJson()), full);
        // One record that is not an object empties the records; the domain still reads.
        const EmailDomain mixed = EmailDomain::fromJson(parsed(R"({"id": "md-3", "records": [{"type": "MX"}, "TXT"]})"));
        // Records are all or nothing, so even the readable MX entry goes; the list of domains in a
        // reply instead drops its bad entries one by one.
        QVERIFY(mixed.records.isEmpty());
        // The id has no default: absent or not a text, it fails the whole domain.
        QVERIFY(fails([] { EmailDomain::fromJson(parsed(R"({"domain": "a.se"})")); }));
        QVERIFY(fails([] { EmailDomain::fromJson(parsed(R"({"id": 4})")); }));
    }

    // One entry without a text id is left out and the rest stay; only a reply that is not an
    // object fails.
    void listReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("in the service's order") << QByteArray(R"({"domains": [{"id": "b"}, {"id": "a"}]})")
                                                << QStringList{"b", "a"};
        QTest::newRow("one of three without an id")
            << QByteArray(R"({"domains": [{"id": "a"}, {"domain": "x.se"}, {"id": "c"}]})") << QStringList{"a", "c"};
        // Neither the numeric id nor the bare string fails the reply; both entries are skipped and
        // the one after them is still read.
        QTest::newRow("a mistyped id and a non-object") << QByteArray(R"({"domains": [{"id": 1}, "b", {"id": "c"}]})")
                                                        << QStringList{"c"};
        QTest::newRow("null") << QByteArray(R"({"domains": null})") << QStringList{};
        QTest::newRow("missing") << QByteArray("{}") << QStringList{};
        // The object would read as a domain, but it is not wrapped into a list of one.
        QTest::newRow("not a list") << QByteArray(R"({"domains": {"id": "a"}})") << QStringList{};
    }
    void listReply()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        // Compares the ids in sequence, so an entry that changed places fails as well as one that
        // is gone.
        QCOMPARE(idsOf(EmailDomainsResponse::fromJson(parsed(json)).domains), ids);
    }
    void aListReplyThatIsNotAnObjectFails()
    {
        // The entry inside is a readable domain; it is the array at the top, where an object
        // belongs, that fails.
        QVERIFY(fails([] { EmailDomainsResponse::fromJson(parsed(R"([{"id": "a"}])")); }));
    }
};

// Gives the tests a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TestEmailDomainRecords)
#include "tst_EmailDomainRecords.moc"
