// The site domains as the service reports them: lenient domains and DNS records with their
// defaults, strict hosts and sites, three lists read apart (one bad item empties only its
// own list, and says so), and the texts derived from them.

#include "Core/Foundation/DecodeError.h"
#include "Models/Domains/SiteDomainCopy.h"
#include "Models/Domains/SiteDomainsResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Handles objects and arrays only; a bare string has to be wrapped in a QJsonValue by hand, as
// domainDefaults() does. Malformed text arrives as an empty object, so a slip in a test's JSON
// looks like absent members.
QJsonValue parsed(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

SiteDomain domainFrom(const QByteArray& json)
{
    return SiteDomain::fromJson(parsed(json));
}

// True only when the call throws a DecodeError. Other exceptions pass through, so they cannot
// satisfy a test that expects a refusal.
bool fails(const std::function<void()>& read)
{
    try {
        read();
    } catch (const DecodeError&) {
        return true;
    }
    return false;
}

// The parameters run name, type, value, base, but the record is filled as name, base, type, value.
// All four are QString, so a swapped pair would compile without a warning; keep the order in mind
// when adding rows.
SiteDnsRecord dns(QString name, QString type, QString value, QString base = QStringLiteral("shop.example"))
{
    return {std::move(name), std::move(base), std::move(type), std::move(value)};
}

} // namespace

class TestSiteDomainRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dnsRecordIdentity_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        // An absent name becomes "@", and the id is put together as type, colon, name, dot, base,
        // equals sign, value.
        QTest::newRow("no name: the base itself")
            << QByteArray(R"({"base": "a.com", "type": "TXT", "value": "v"})") << "@" << "TXT:@.a.com=v";
        // Sent as empty, the name does not become "@", so the id has a dot right after its colon.
        // The two spellings therefore give different ids for the same base.
        QTest::newRow("an empty name stays empty")
            << QByteArray(R"({"name": "", "base": "a.com", "type": "A", "value": "1.2.3.4"})") << "" << "A:.a.com=1.2.3.4";
        QTest::newRow("a number for the name") << QByteArray(R"({"name": 5, "base": "a.com", "type": "A", "value": "x"})")
                                               << "@" << "A:@.a.com=x";
        // Base and value are absent as well and read as empty, leaving only the separators around
        // "www".
        QTest::newRow("a null type is empty") << QByteArray(R"({"name": "www", "type": null})") << "www" << ":www.=";
        // Nothing is trimmed or lower-cased, so records differing only in case or blanks have
        // different ids.
        QTest::newRow("kept as sent, case and blanks")
            << QByteArray(R"({"name": " WWW", "base": "A.com", "type": "cname", "value": "x "})") << " WWW"
            << "cname: WWW.A.com=x ";
    }
    void dnsRecordIdentity()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, id);
        const SiteDnsRecord record = SiteDnsRecord::fromJson(parsed(json));
        QCOMPARE(record.name, name);
        QCOMPARE(record.id(), id);
    }

    void domainDefaults()
    {
        const SiteDomain only = domainFrom(R"({"id": "d1"})");
        // A default-built domain plus the id must equal the decoded one, which keeps the struct's
        // initial values and the decoder's defaults in step.
        SiteDomain expected;
        expected.id = QStringLiteral("d1");
        QCOMPARE(only, expected);
        QCOMPARE(only.kind, QStringLiteral("base_only"));
        QCOMPARE(only.certStatus, QStringLiteral("none"));
        QVERIFY(!only.dnsProbe);
        QCOMPARE(only.statusLine(), QStringLiteral("Waiting for DNS"));
        // Mistyped members take their defaults; a list with one non-object is empty as a whole.
        const SiteDomain odd = domainFrom(R"({"id": "d2", "domain": 4, "kind": null, "is_validated": "yes",
            "cert_status": false, "cert_error": 3, "dns": [{"type": "A"}, "x"], "dns_fallback": {"a": 1},
            "dns_unsafe_for_mail": 1, "dns_probe": []})");
        QCOMPARE(odd.domain, QString());
        QCOMPARE(odd.kind, QStringLiteral("base_only"));
        // Only a real JSON boolean sets a flag: neither the text "yes" here nor the number 1 for
        // dns_unsafe_for_mail counts as true.
        QVERIFY(!odd.isValidated);
        QCOMPARE(odd.certStatus, QStringLiteral("none"));
        QVERIFY(!odd.certError);
        // The readable A record is given up together with the stray string, so a list is never
        // shown in part.
        QVERIFY(odd.dns.isEmpty());
        QVERIFY(odd.dnsFallback.isEmpty());
        QVERIFY(!odd.dnsUnsafeForMail);
        // An array is no probe at all, which matters because an empty object would be one and
        // would change the status line.
        QVERIFY(!odd.dnsProbe);
        // An empty probe object is a probe that sees nothing; null is none.
        QCOMPARE(domainFrom(R"({"id": "d3", "dns_probe": {}})").statusLine(), QStringLiteral("We see neither record yet"));
        QCOMPARE(domainFrom(R"({"id": "d3", "dns_probe": null})").statusLine(), QStringLiteral("Waiting for DNS"));
        // Only an id that is text makes a domain.
        QVERIFY(fails([] { domainFrom(R"({"domain": "a.com"})"); }));
        QVERIFY(fails([] { domainFrom(R"({"id": 7})"); }));
        // Even the text that would serve as an id is refused when it stands alone: a domain has to
        // be an object.
        QVERIFY(fails([] { SiteDomain::fromJson(QJsonValue(QStringLiteral("d1"))); }));
    }

    void statusLine_data()
    {
        // Validation decides first. For a validated domain the certificate picks the wording and
        // the probe is ignored; for any other the probe decides, and without one the line is
        // "Waiting for DNS".
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("verified, issued") << QByteArray(R"({"id":"d","is_validated":true,"cert_status":"issued"})")
                                          << QStringLiteral("Verified \u00B7 certificate ready");
        QTest::newRow("verified, ready") << QByteArray(R"({"id":"d","is_validated":true,"cert_status":"ready"})")
                                         << QStringLiteral("Verified \u00B7 certificate ready");
        QTest::newRow("verified, pending") << QByteArray(R"({"id":"d","is_validated":true,"cert_status":"pending"})")
                                           << QStringLiteral("Verified \u00B7 certificate on its way");
        // A failed certificate has no wording of its own here and leaves the plain "Verified".
        QTest::newRow("verified, failed: the probe plays no part")
            << QByteArray(R"({"id":"d","is_validated":true,"cert_status":"failed","dns_probe":{"ownership":true}})")
            << QStringLiteral("Verified");
        // The certificate status is compared with its case, so "Ready" is treated like an unknown
        // one.
        QTest::newRow("verified, Ready is not ready")
            << QByteArray(R"({"id":"d","is_validated":true,"cert_status":"Ready"})") << QStringLiteral("Verified");
        QTest::newRow("both seen") << QByteArray(R"({"id":"d","dns_probe":{"ownership":true,"routing":true}})")
                                   << QStringLiteral("Both records visible \u00B7 waiting for the host");
        QTest::newRow("ownership only") << QByteArray(R"({"id":"d","dns_probe":{"ownership":true,"routing":false}})")
                                        << QStringLiteral("Ownership confirmed \u00B7 route not visible yet");
        // An absent ownership flag reads as false, and the line then names the record that is
        // lacking, not the route that is already seen.
        QTest::newRow("route only") << QByteArray(R"({"id":"d","dns_probe":{"routing":true}})")
                                    << QStringLiteral("Ownership record not visible yet");
        QTest::newRow("no probe") << QByteArray(R"({"id":"d"})") << QStringLiteral("Waiting for DNS");
    }
    void statusLine()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QCOMPARE(domainFrom(json).statusLine(), line);
    }

    // The hosts and the sites are strict: a required text missing or mistyped, or an
    // optional one mistyped, fails the record.
    void strictRecords_data()
    {
        // Selects the decoder: true reads the JSON as a SiteHostname, false as an OwnerSite.
        QTest::addColumn<bool>("host");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        const QByteArray fullHost = R"({"id":"h","hostname":"a.com","deployed_site_id":"s","attach_status":"attached"})";
        QTest::newRow("host") << true << fullHost << true;
        QTest::newRow("host: no attach status")
            << true << QByteArray(R"({"id":"h","hostname":"a.com","deployed_site_id":"s"})") << false;
        // For an optional text null means the same as absent; only a value of another type, like
        // the numeric error in the next row, fails the host.
        QTest::newRow("host: null domain id reads as none")
            << true << QByteArray(R"({"id":"h","hostname":"a","deployed_site_id":"s","attach_status":"p","site_domain_id":null})")
            << true;
        QTest::newRow("host: numeric error")
            << true << QByteArray(R"({"id":"h","hostname":"a","deployed_site_id":"s","attach_status":"p","attach_error":1})")
            << false;
        // The id is the one required text of a site, so title, slug and address may all be absent.
        QTest::newRow("site: id alone") << false << QByteArray(R"({"id":"s"})") << true;
        QTest::newRow("site: null title") << false << QByteArray(R"({"id":"s","title":null})") << true;
        QTest::newRow("site: numeric slug") << false << QByteArray(R"({"id":"s","slug":3})") << false;
        QTest::newRow("site: no id") << false << QByteArray(R"({"title":"x"})") << false;
    }
    void strictRecords()
    {
        QFETCH(bool, host);
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        const QJsonValue value = parsed(json);
        // Both branches are cast to void because the two decoders return different types and a
        // conditional expression needs a common one. The result itself is not used, only whether
        // reading it threw.
        QCOMPARE(!fails([&] { host ? void(SiteHostname::fromJson(value)) : void(OwnerSite::fromJson(value)); }), reads);
    }

    // One bad item empties its own list and marks it dropped; the other lists read on.
    void listsReadApart()
    {
        const SiteDomainsResponse reply = SiteDomainsResponse::fromJson(parsed(R"({
            "domains": [{"id": "d1"}, {"id": 2}],
            "hostnames": [{"id":"h","hostname":"a","deployed_site_id":"s","attach_status":"attached"}],
            "sites": [{"id": "s", "title": "Shop"}]})"));
        // The numeric id of the second domain costs the first one its place too. The dropped flag
        // is what tells such a list from one that came empty.
        QVERIFY(reply.domains.items.isEmpty());
        QVERIFY(reply.domains.dropped);
        QCOMPARE(reply.hostnames.items.size(), 1);
        QVERIFY(!reply.hostnames.dropped);
        QCOMPARE(reply.sites.items.size(), 1);
        // The host lacks its attach_status, a required text, so the strictness of a single record
        // turns into an emptied list here and not into a failed reply.
        const SiteDomainsResponse badHost = SiteDomainsResponse::fromJson(parsed(R"({
            "domains": [{"id": "d1"}], "hostnames": [{"id":"h","hostname":"a","deployed_site_id":"s"}]})"));
        QCOMPARE(badHost.domains.items.size(), 1);
        QVERIFY(badHost.hostnames.items.isEmpty());
        QVERIFY(badHost.hostnames.dropped);
        QVERIFY(!badHost.sites.dropped); // missing: simply empty
        const SiteDomainsResponse empty = SiteDomainsResponse::fromJson(parsed("{}"));
        QVERIFY(empty.domains.items.isEmpty() && !empty.domains.dropped);
        // Only the outermost value can fail the reply as a whole.
        QVERIFY(fails([] { SiteDomainsResponse::fromJson(parsed("[]")); }));
    }

    void displayTitle_data()
    {
        // The title is taken if anything is left of it after trimming, then the slug, then the
        // address, and "Site" comes last.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        // The doubled backslash reaches the JSON as an escape, so the decoded title ends in a real
        // line feed, which is trimmed along with the blanks.
        QTest::newRow("title trimmed") << QByteArray("{\"id\":\"s\",\"title\":\"  Shop \\n\",\"slug\":\"x\"}") << "Shop";
        QTest::newRow("blank title: the slug") << QByteArray(R"({"id":"s","title":"   ","slug":"spring"})") << "spring";
        // Being present is enough for a slug, so an empty one gives an empty title and does not
        // pass on to "Site". The title, by contrast, has to have visible text.
        QTest::newRow("empty slug stays") << QByteArray(R"({"id":"s","slug":""})") << "";
        QTest::newRow("slug untrimmed") << QByteArray(R"({"id":"s","slug":" a "})") << " a ";
        QTest::newRow("only an address") << QByteArray("{\"id\":\"s\",\"url\":\"https://x.test/p\"}") << "https://x.test/p";
        QTest::newRow("nothing") << QByteArray(R"({"id":"s"})") << "Site";
    }
    void displayTitle()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QCOMPARE(OwnerSite::fromJson(parsed(json)).displayTitle(), title);
    }

    void labels_data()
    {
        // Names the function under test; labels() sends any value other than "attach" and "kind"
        // to typedName(), so a new row has to spell these two exactly.
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("label");
        QTest::newRow("attached") << "attach" << "attached" << "Live";
        QTest::newRow("pending") << "attach" << "pending" << QStringLiteral("Attaching\u2026");
        QTest::newRow("failed") << "attach" << "failed" << "Attach failed";
        // Does not match "attached", so it misses "Live" and is merely recased by the general
        // rule, which capitalises each word and lowers the rest.
        QTest::newRow("case differs") << "attach" << "ATTACHED" << "Attached";
        QTest::newRow("other words") << "attach" << "waiting for dns" << "Waiting For Dns";
        QTest::newRow("empty status") << "attach" << "" << "";
        QTest::newRow("base only") << "kind" << "base_only" << "Domain only";
        QTest::newRow("wildcard only") << "kind" << "wildcard_only" << "Subdomains only";
        QTest::newRow("both") << "kind" << "base_and_wildcard" << "Domain and subdomains";
        // Unknown kinds only have their underscores replaced by blanks. Letter case stays as sent,
        // unlike in the attach labels.
        QTest::newRow("another kind") << "kind" << "apex_and_www_only" << "apex and www only";
        QTest::newRow("case differs: not matched") << "kind" << "Base_Only" << "Base Only";
        QTest::newRow("typed: trimmed, lower-cased") << "typed" << "  Shop.Example.COM \n" << "shop.example.com";
        // The typed text is not taken apart as an address: scheme, port, path and the final dot
        // all stay, and only the case changes.
        QTest::newRow("typed: nothing else changes") << "typed" << "HTTPS://A.com:80/x." << "https://a.com:80/x.";
    }
    void labels()
    {
        QFETCH(QString, which);
        QFETCH(QString, input);
        QFETCH(QString, label);
        const QString shown = which == QLatin1String("attach") ? SiteDomainCopy::attachLabel(input)
            : which == QLatin1String("kind")                   ? SiteDomainCopy::kindLabel(input)
                                                               : SiteDomainCopy::typedName(input);
        QCOMPARE(shown, label);
    }

    // A record is missing by its whole identity, against the domain's one probe, in either set.
    void isMissing_data()
    {
        QTest::addColumn<bool>("probe");
        QTest::addColumn<QList<SiteDnsRecord>>("missing");
        QTest::addColumn<SiteDnsRecord>("record");
        QTest::addColumn<bool>("isMissing");
        const SiteDnsRecord alias = dns(QString(), QStringLiteral("ALIAS"), QStringLiteral("sites.test"));
        // Without a probe nothing has been looked up, so the answer is false: a record is called
        // missing only when a probe lists it.
        QTest::newRow("no probe") << false << QList<SiteDnsRecord>{} << alias << false;
        QTest::newRow("nothing missing") << true << QList<SiteDnsRecord>{} << alias << false;
        QTest::newRow("listed") << true << QList<SiteDnsRecord>{alias} << alias << true;
        // Records are compared exactly, so "alias" in the probe's list says nothing about "ALIAS".
        // The next row shows the same for a trailing blank in the value.
        QTest::newRow("letter case differs")
            << true << QList<SiteDnsRecord>{dns(QString(), QStringLiteral("alias"), QStringLiteral("sites.test"))} << alias
            << false;
        QTest::newRow("a blank around the value")
            << true << QList<SiteDnsRecord>{dns(QString(), QStringLiteral("ALIAS"), QStringLiteral("sites.test "))} << alias
            << false;
        QTest::newRow("the fallback's record")
            << true << QList<SiteDnsRecord>{dns(QString(), QStringLiteral("A"), QStringLiteral("203.0.113.10"))}
            << dns(QString(), QStringLiteral("A"), QStringLiteral("203.0.113.10")) << true;
    }
    void isMissing()
    {
        QFETCH(bool, probe);
        QFETCH(QList<SiteDnsRecord>, missing);
        QFETCH(SiteDnsRecord, record);
        QFETCH(bool, isMissing);
        // The domain's own record lists stay empty, so the answer can come only from the probe. A
        // record need not belong to the domain's main or fallback set to be reported.
        SiteDomain domain;
        domain.id = QStringLiteral("d");
        if (probe)
            domain.dnsProbe = SiteDnsProbe{true, false, missing, {}};
        QCOMPARE(domain.isMissing(record), isMissing);
    }

    // What a record writes reads back equal.
    void writesBackWhatItReads()
    {
        // The empty name in "dns" has to be written out as it is: left out on writing, it would
        // read back as "@" and the two domains would differ.
        const QByteArray json = R"({"id":"d","domain":"a.com","kind":"wildcard_only","is_validated":false,
            "cert_status":"pending","cert_error":"e","created_at":"2026-01-01T00:00:00Z",
            "dns":[{"name":"","base":"a.com","type":"A","value":"1"}],"dns_fallback":[],"dns_kind":"alias",
            "dns_reason":"r","dns_unsafe_for_mail":true,
            "dns_probe":{"ownership":true,"routing":true,"missing":[{"type":"A"}],"routingSeen":"1.2.3.4"}})";
        const SiteDomain domain = domainFrom(json);
        // Compares decoded records and not JSON text, so the order of keys and the defaults filled
        // in while reading play no part.
        QCOMPARE(SiteDomain::fromJson(domain.toJson()), domain);
        // Has no site_domain_id, so an absent optional text has to come back as absent for the two
        // hosts to be equal.
        const SiteHostname host = SiteHostname::fromJson(
            parsed(R"({"id":"h","hostname":"a","deployed_site_id":"s","attach_status":"p","attach_error":"x"})"));
        QCOMPARE(SiteHostname::fromJson(host.toJson()), host);
        const OwnerSite site = OwnerSite::fromJson(parsed(R"({"id":"s","slug":"x","updated_at":"t"})"));
        QCOMPARE(OwnerSite::fromJson(site.toJson()), site);
    }
};

// Runs without an application object; what is tested here only reads JSON and builds texts, with
// no event loop involved.
QTEST_APPLESS_MAIN(TestSiteDomainRecords)
#include "tst_SiteDomainRecords.moc"
