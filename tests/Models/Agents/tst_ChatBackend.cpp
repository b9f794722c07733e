#include "Models/Agents/ChatBackend.h"

#include <QTest>

class TestChatBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The identifier keys the history cache and names the chat screen: an employee and a
    // team must never share one, and equality must see every field.
    void identityAndEquality()
    {
        Agent ann;
        ann.id = QStringLiteral("a-1");
        ann.name = QStringLiteral("Ann");
        const ChatBackend employee = ChatBackend::agent(ann);
        QCOMPARE(employee.id(), QStringLiteral("a-1"));
        QCOMPARE(employee.kind(), ChatBackend::Kind::Agent);

        const ChatBackend team = ChatBackend::team(QStringLiteral("sales"), QStringLiteral("Sales"), std::nullopt);
        QCOMPARE(team.id(), QStringLiteral("team:sales"));
        QCOMPARE(team.kind(), ChatBackend::Kind::Team);

        QVERIFY(!(ChatBackend::team(QStringLiteral("a-1"), QStringLiteral("Ann"), std::nullopt) == employee));
        // An absent avatar equals only an absent avatar.
        QVERIFY(!(ChatBackend::team(QStringLiteral("sales"), QStringLiteral("Sales"), QString()) == team));
        QCOMPARE(ChatBackend::team(QStringLiteral("sales"), QStringLiteral("Sales"), std::nullopt), team);

        Agent renamed = ann;
        renamed.name = QStringLiteral("Anna");
        QVERIFY(!(ChatBackend::agent(renamed) == employee));
        QCOMPARE(ChatBackend::agent(renamed).id(), employee.id());
    }
};

QTEST_GUILESS_MAIN(TestChatBackend)
#include "tst_ChatBackend.moc"
