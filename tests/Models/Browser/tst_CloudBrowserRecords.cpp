/*
 * Checks the decoding of the cloud computer's replies, its stored keys and its browse trail. Test
 * JSON goes through object(), and for most state replies through stateWith(), which starts from a
 * valid computer and lets the caller alter it. A strict record raises DecodeError, which decodes()
 * turns into a bool for the table test. The browse history instead replaces or drops what it
 * cannot use. Some records are also written back to JSON and read again, to show that nothing they
 * hold is lost on the way.
 */
#include "Core/Foundation/DecodeError.h"
#include "Models/Browser/BrowseHistoryResponse.h"
#include "Models/Browser/ComputerOpenResponse.h"
#include "Models/Browser/ComputerStateResponse.h"
#include "Models/Browser/ExternalApiKey.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// Text that does not parse, or is not an object, comes back as an empty object, so a slip in a
// test's JSON shows up as missing members and not as a parse error.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A state that reads, with `change` applied to its "computer".
QJsonObject stateWith(const std::function<void(QJsonObject&)>& change)
{
    // Built anew on every call, so one row's change cannot reach the next. Optional members not
    // listed here, such as use_proxy, stay absent unless the change adds them.
    QJsonObject computer = object(R"({"status": "idle", "provider": "cloud", "providers": [{"id": "cloud", "label": "Cloud", "configured": true, "residentialProxy": true}], "agent_sessions": [{"agent_id": "a1", "session_id": "s1"}], "handoff_sites": [{"hostname": "mail.example.com", "at": "2025-03-06T16:02:11Z"}]})");
    change(computer);
    return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("computer"), computer}};
}

// DecodeError alone counts as a refusal. An exception of another type is not caught here, so it
// cannot pass for an expected false.
bool decodes(const QJsonObject& reply)
{
    try {
        ComputerStateResponse::fromJson(reply);
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

// Four pages as the service sends them now and then.
const char* const forgivingHistory = R"({"history": [ {"id": 42, "url": "https://www.example.com/a", "title": "  A page \u000a "}, {"url": "https://example.org/b", "title": 7, "agent_id": ["x"]}, {"id": "h3", "title": "  "}, {"id": 1.5, "url": false} ]})";

} // namespace

using Change = std::function<void(QJsonObject&)>;
// Lets a function be a column of test data. The macro has to stand at global scope, which is why
// it and the alias come after the unnamed namespace.
Q_DECLARE_METATYPE(Change)

// The cloud computer's records: strict through every nested record, but for the browse
// trail, which reads whatever it can.
class TestCloudBrowserRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFullStateReads()
    {
        const ComputerStateResponse reply = ComputerStateResponse::fromJson(stateWith([](QJsonObject& c) {
            // This ok goes inside "computer"; the reply's own ok, set by stateWith(), stays true.
            c.insert(QStringLiteral("ok"), false);
            c.insert(QStringLiteral("live_view_url"), QStringLiteral("https://live.example/vnc.html"));
            c.insert(QStringLiteral("use_proxy"), true);
        }));
        QCOMPARE(reply.computer.provider, QStringLiteral("cloud"));
        QCOMPARE(reply.computer.providers.size(), 1);
        QCOMPARE(reply.computer.providers[0].residentialProxy, std::optional<bool>(true));
        // The sessions and the handoff sites are optional lists, hence the arrow to reach into
        // them.
        QCOMPARE(reply.computer.agentSessions->at(0).agentId, QStringLiteral("a1"));
        QCOMPARE(reply.computer.handoffSites->at(0).hostname, QStringLiteral("mail.example.com"));
        QCOMPARE(reply.computer.liveViewUrl, std::optional<QString>(QStringLiteral("https://live.example/vnc.html")));
        QCOMPARE(reply.computer.useProxy, std::optional<bool>(true));
        // The JSON says nothing of a profile, and the flag then has no value, which is not the
        // same as false.
        QCOMPARE(reply.computer.hasProfile, std::nullopt);
        // Written back under the same keys, it reads the same.
        QCOMPARE(ComputerStateResponse::fromJson(reply.toJson()).computer.toJson(), reply.computer.toJson());
    }

    void strictThroughNesting_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("reads");
        QTest::newRow("no providers") << Change([](QJsonObject& c) { c.remove(QStringLiteral("providers")); }) << false;
        // The list must be there but may be empty; the row before removes the key and fails.
        QTest::newRow("no providers at all is fine") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("providers"), QJsonArray());
        }) << true;
        // The fault sits one level down, in an entry of the list, and still fails the whole reply.
        QTest::newRow("an engine without configured") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("providers"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("x")},
                                                                         {QStringLiteral("label"), QStringLiteral("X")}}});
        }) << false;
        QTest::newRow("a session without agent_id") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("agent_sessions"), QJsonArray{QJsonObject{{QStringLiteral("session_id"), QStringLiteral("s")}}});
        }) << false;
        QTest::newRow("a site without hostname") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("handoff_sites"), QJsonArray{QJsonObject{{QStringLiteral("at"), QStringLiteral("t")}}});
        }) << false;
        // Optional members are typed too: a wrong type is refused, not treated as absent. The flag
        // given as text in the next row fails likewise.
        QTest::newRow("an optional text of another type") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("session_id"), 12);
        }) << false;
        QTest::newRow("an optional flag as text") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("byok"), QStringLiteral("true"));
        }) << false;
        // Null counts as absent, for a list and for another optional member alike.
        QTest::newRow("optional members null") << Change([](QJsonObject& c) {
            c.insert(QStringLiteral("agent_sessions"), QJsonValue::Null);
            c.insert(QStringLiteral("busy_by"), QJsonValue::Null);
        }) << true;
        QTest::newRow("no status") << Change([](QJsonObject& c) { c.remove(QStringLiteral("status")); }) << false;
    }
    void strictThroughNesting()
    {
        QFETCH(Change, change);
        QFETCH(bool, reads);
        QCOMPARE(decodes(stateWith(change)), reads);
    }

    // The provider record uses the key residentialProxy, while other parts of the reply, such as
    // agent_sessions, use underscores. Here the spelling with an underscore is an unknown key: it
    // raises no error, leaves the flag without a value, and toJson() then writes no key for it.
    void theEngineKeysAreMemberNames()
    {
        const ComputerProvider snake = ComputerProvider::fromJson(
            object(R"({"id": "cloud", "label": "Cloud", "configured": false, "residential_proxy": true})"));
        QCOMPARE(snake.residentialProxy, std::nullopt);
        QCOMPARE(snake.toJson().contains(QStringLiteral("residentialProxy")), false);
    }

    // Both members must be present, yet a false ok still decodes: the flag is data for the caller,
    // not a decoding failure.
    void theReplyNeedsOkAndAComputer()
    {
        QVERIFY(!decodes(object(R"({"computer": {"status": "s", "provider": "p", "providers": []}})")));
        QVERIFY(!decodes(object(R"({"ok": true})")));
        QVERIFY(decodes(object(R"({"ok": false, "computer": {"status": "s", "provider": "p", "providers": []}})")));
    }

    // A false ok still delivers the session id and the reused flag, while a reply without any ok
    // raises DecodeError.
    void anOpenReplyReadsWhateverItsOk()
    {
        const ComputerOpenResponse reply =
            ComputerOpenResponse::fromJson(object(R"({"ok": false, "session_id": "s1", "reused": true})"));
        QCOMPARE(reply.ok, false);
        QCOMPARE(reply.sessionId, std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(reply.reused, std::optional<bool>(true));
        QCOMPARE(ComputerOpenResponse::fromJson(reply.toJson()), reply);
        QVERIFY_THROWS_EXCEPTION(DecodeError, ComputerOpenResponse::fromJson(object(R"({"session_id": "s1"})")));
    }

    // Follows the four entries of forgivingHistory. The whole number 42 becomes the id "42"; a
    // missing id and the id 1.5 are each replaced by a generated one. A title or agent_id of the
    // wrong type has no value, and a missing url is empty. label() takes the trimmed title, else
    // the host, else the address, so the third entry, with a blank title and no address, ends with
    // an empty label.
    void historyItemsReadForgivingly()
    {
        const BrowseHistoryResponse reply = BrowseHistoryResponse::fromJson(object(forgivingHistory));
        QCOMPARE(reply.history.size(), 4);
        QCOMPARE(reply.history[0].id, QStringLiteral("42"));
        QCOMPARE(reply.history[0].label(), QStringLiteral("A page"));
        // The anchors and the capital ranges admit just the bare upper-case form, without braces
        // or small letters.
        const QRegularExpression upperUuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY2(upperUuid.match(reply.history[1].id).hasMatch(), qPrintable(reply.history[1].id));
        QCOMPARE(reply.history[1].title, std::nullopt);
        QCOMPARE(reply.history[1].agentID, std::nullopt);
        QCOMPARE(reply.history[1].label(), QStringLiteral("example.org"));
        QCOMPARE(reply.history[2].url, QString());
        QCOMPARE(reply.history[2].host(), QString());
        QCOMPARE(reply.history[2].label(), QString());
        QVERIFY(upperUuid.match(reply.history[3].id).hasMatch());
        // A missing id is made anew at every reading.
        const BrowseHistoryResponse again = BrowseHistoryResponse::fromJson(object(R"({"history": [{"url": "u"}]})"));
        // Two readings of the same text disagree on the id, so a generated id cannot match entries
        // between replies.
        QVERIFY(again.history[0].id != BrowseHistoryResponse::fromJson(object(R"({"history": [{"url": "u"}]})")).history[0].id);
    }

    // Forgiveness works inside an entry, not on the list: one entry that is no object discards the
    // others too, here the valid "a". A history of the wrong type, or none at all, also gives an
    // empty list and no exception.
    void oneNonObjectEmptiesTheHistory_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("a text among objects") << R"({"history": [{"id": "a", "url": "u"}, "b"]})";
        QTest::newRow("no list") << R"({"history": {"id": "a"}})";
        QTest::newRow("no history") << R"({})";
    }
    void oneNonObjectEmptiesTheHistory()
    {
        QFETCH(QString, json);
        QCOMPARE(BrowseHistoryResponse::fromJson(object(json.toUtf8().constData())).history.size(), 0);
    }

    void hostAndLabel_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("label");
        QTest::newRow("www. dropped") << "https://www.example.com/a" << "" << "example.com" << "example.com";
        QTest::newRow("capital WWW. kept") << "https://WWW.Example.com/" << "" << "WWW.Example.com" << "WWW.Example.com";
        // With neither a title nor a host, label() falls back to the address as it stands.
        QTest::newRow("no address") << "not an address" << "" << "" << "not an address";
        QTest::newRow("a mail link has no host") << "mailto:a@example.com" << "" << "" << "mailto:a@example.com";
        // The title is present but trims to nothing, so the host is used as if there were no
        // title.
        QTest::newRow("blank title") << "https://example.com/" << " \n\t " << "example.com" << "example.com";
        QTest::newRow("title wins") << "https://example.com/" << " Pricing " << "example.com" << "Pricing";
    }
    void hostAndLabel()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, host);
        QFETCH(QString, label);
        BrowseHistoryItem item;
        item.url = url;
        // An empty column leaves the optional unset, so those rows test a title that is absent;
        // the blank title is a case of its own.
        if (!title.isEmpty())
            item.title = title;
        QCOMPARE(item.host(), host);
        QCOMPARE(item.label(), label);
    }

    // id and slug both stand in the key that reads, and leaving out slug raises DecodeError. label
    // may be absent but must be text when given. The raw string hands the escaped slashes of
    // base_url to the JSON parser, which reads them as plain slashes.
    void aStoredKeyReads()
    {
        const ExternalApiKey key = ExternalApiKey::fromJson(
            object(R"({"id": "k1", "slug": "openweather", "is_valid": false, "base_url": "https:\/\/api.example"})"));
        QCOMPARE(key.slug, QStringLiteral("openweather"));
        QCOMPARE(key.isValid, std::optional<bool>(false));
        QCOMPARE(key.label, std::nullopt);
        QCOMPARE(ExternalApiKey::fromJson(key.toJson()).toJson(), key.toJson());
        QVERIFY_THROWS_EXCEPTION(DecodeError, ExternalApiKey::fromJson(object(R"({"id": "k1"})")));
        QVERIFY_THROWS_EXCEPTION(DecodeError, ExternalApiKey::fromJson(object(R"({"id": "k1", "slug": "s", "label": 3})")));
    }
};

QTEST_GUILESS_MAIN(TestCloudBrowserRecords)
#include "tst_CloudBrowserRecords.moc"
