/*
 * Checks that TeamDraft::fromJson fills the team and its nested members, refuses values of the
 * wrong type at both levels, and gives an equal draft after encoding and decoding. The shared
 * sample serves the field test and the round trip. Short JSON texts, each built around one rule,
 * cover the strict cases.
 */
#include "Models/Creation/TeamDraft.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Gives the decoder's message or a fixed marker, so that a row which fails can print the reason.
// strictness() looks for that exact marker.
QString outcome(const QByteArray& json)
{
    try {
        TeamDraft::fromJson(Json::parseDocument(json));
    } catch (const DecodeError& e) {
        return e.text();
    }
    return QStringLiteral("<decodes>");
}

// The summary starts and ends with an escaped line break, the member's work profile is a text
// where the team's is an object, and the second member is empty. The tests below rely on each of
// these.
const QByteArray fullTeam = R"({
  "mode": "ready", "questions": [{"key": "size"}], "error": "", "name": "Content Studio",
  "tagline": "One article a week", "summary": "\n@a → @b\n", "orchestration": "Mentions",
  "response_language": "mixed", "team_work_profile": {"outcome": "Articles"}, "tools": ["web_search"],
  "members": [
    {"handle": "@researcher", "role": "Researcher", "out": "Sources", "boundaries": "Writing",
     "response_language": "en", "knowledge_base": "KB", "knowledge_urls": ["https:\/\/example.com"],
     "work_profile": "free text", "skills": [{"name": "Digest", "description": "d", "content": "c"}],
     "builtin_tools": ["browser"], "system_prompt": "You research.", "constraints": ["Cite"]},
    {}
  ]
})";

} // namespace

class TestTeamDraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFieldIsRead()
    {
        const TeamDraft t = TeamDraft::fromJson(Json::parseDocument(fullTeam));
        QCOMPARE(t.name, std::optional(QStringLiteral("Content Studio")));
        // The line breaks at both ends are still there: decoding does not trim, so any clean-up
        // belongs to the code that shows the text.
        QCOMPARE(t.summary, std::optional(QStringLiteral("\n@a → @b\n")));
        QCOMPARE(t.responseLanguage, std::optional(QStringLiteral("mixed")));
        QVERIFY(t.teamWorkProfile->objectValue());
        QCOMPARE(t.members->size(), 2);
        // The reference points into the list held by t, so it is valid only as long as t is.
        const TeamMemberDraft& m = t.members->first();
        QCOMPARE(m.handle, std::optional(QStringLiteral("@researcher")));
        QCOMPARE(m.builtinTools, std::optional(QStringList{QStringLiteral("browser")}));
        QCOMPARE(m.systemPrompt, std::optional(QStringLiteral("You research.")));
        // A work profile may be any JSON value. Here it is a text, while the team's own, checked
        // above, is an object.
        QCOMPARE(m.workProfile, std::optional(JSONValue(QStringLiteral("free text"))));
        // An empty object counts as a member with nothing set and keeps its place in the list.
        QCOMPARE(t.members->at(1), TeamMemberDraft());
        QCOMPARE(TeamDraft::fromJson(Json::parseDocument("{}")), TeamDraft());
    }

    void strictness_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("nulls") << QByteArray(R"({"members":null,"tools":null,"team_work_profile":null,"tagline":null})")
                               << true;
        // The first member is valid, but the text after it fails the whole team; bad members are
        // not skipped.
        QTest::newRow("a member that is a text") << QByteArray(R"({"members":[{"handle":"@a"},"@b"]})") << false;
        QTest::newRow("a member handle as a number") << QByteArray(R"({"members":[{"handle":1}]})") << false;
        // The wrong type sits in a skill inside a member, so strictness has to reach through both
        // lists.
        QTest::newRow("a member skill without text name") << QByteArray(R"({"members":[{"skills":[{"name":[]}]}]})")
                                                          << false;
        QTest::newRow("builtin tools with a number") << QByteArray(R"({"members":[{"builtin_tools":[1]}]})") << false;
        // The number would fail as a list of tools, so decoding works only because this spelling
        // of the key is not read.
        QTest::newRow("camelCase builtinTools is not read")
            << QByteArray(R"({"members":[{"builtinTools":1}]})") << true;
        QTest::newRow("tagline as a number") << QByteArray(R"({"tagline":1})") << false;
        QTest::newRow("members as an object") << QByteArray(R"({"members":{}})") << false;
        QTest::newRow("a question that is a number") << QByteArray(R"({"questions":[1]})") << false;
        // The bare number 7 passes, since the work profile is stored without a check of its kind.
        QTest::newRow("team work profile of any kind") << QByteArray(R"({"team_work_profile":7})") << true;
    }
    void strictness()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        const QString result = outcome(json);
        // The printed text tells why a row was refused, or shows the marker if it was accepted
        // against expectation.
        QVERIFY2((result == QLatin1String("<decodes>")) == decodes, qPrintable(result));
    }

    void encodingRoundTrips()
    {
        const TeamDraft t = TeamDraft::fromJson(Json::parseDocument(fullTeam));
        const QByteArray encoded = QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact);
        // Drafts are compared, not JSON texts, so key order and escapes such as \/ in the sample
        // do not matter.
        QCOMPARE(TeamDraft::fromJson(Json::parseDocument(encoded)), t);
    }
};

QTEST_GUILESS_MAIN(TestTeamDraft)
#include "tst_TeamDraft.moc"
