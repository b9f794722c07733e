#include "Models/JsonDecode.h"
#include "Models/TeamChatResponse.h"

#include <QJsonDocument>
#include <QTest>

namespace {
TeamChatResponse read(const char* json)
{
    return TeamChatResponse::fromJson(Json::parseDocument(QByteArray(json)));
}
} // namespace

class TestTeamChatResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each key is read on its own; what cannot be read falls back alone.
    void lenient()
    {
        const auto empty = read("{}");
        QVERIFY(empty.messages.isEmpty());
        QVERIFY(empty.agents.isEmpty());
        QVERIFY(!empty.page);

        const auto noName = read(R"({"messages":[{"id":1,"content":"hi"}],
                                     "agents":[{"id":"a1","name":"Nora","handle":"nora"},{"id":"a2"}],
                                     "page":{"has_more":true,"oldest_id":1}})");
        QCOMPARE(noName.messages.size(), 1);
        QVERIFY(noName.agents.isEmpty()); // one unreadable member empties the roster
        QVERIFY(noName.page && noName.page->hasMore);

        const auto mistyped = read(R"({"messages":[{"id":1},2],"agents":[{"id":"a1","name":"Nora","handle":7}],
                                       "page":{"oldest_id":1}})");
        QVERIFY(mistyped.messages.isEmpty());
        QVERIFY(mistyped.agents.isEmpty());
        QVERIFY(!mistyped.page); // no "has_more"

        const auto members = read(R"({"agents":[{"id":"a1","name":"Nora","handle":"nora","avatar_url":null,
                                                 "is_reviewer":true}]})");
        QCOMPARE(members.agents.size(), 1);
        QCOMPARE(members.agents[0].handle, std::optional<QString>(QStringLiteral("nora")));
        QVERIFY(!members.agents[0].avatarUrl);
        QCOMPARE(members.agents[0].isReviewer, std::optional<bool>(true));
    }

    void notAnObjectFails()
    {
        bool failed = false;
        try {
            read("[]");
        } catch (const DecodeError&) {
            failed = true;
        }
        QVERIFY(failed);
    }
};

QTEST_GUILESS_MAIN(TestTeamChatResponse)
#include "tst_TeamChatResponse.moc"
