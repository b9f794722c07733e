#include "Models/Chat/ConversationTail.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// A message from a short notation: "role" or "role{metadata json}".
ChatMessage msg(const QString& shape)
{
    ChatMessage m;
    const qsizetype brace = shape.indexOf(QLatin1Char('{'));
    m.role = brace < 0 ? shape : shape.left(brace);
    if (brace >= 0)
        m.metadata = MessageMetadata::fromJson(QJsonDocument::fromJson(shape.mid(brace).toUtf8()).object());
    return m;
}

} // namespace

class TestConversationTail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnComplete_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("complete");
        QTest::newRow("empty") << QStringList{} << true;
        QTest::newRow("steps only") << QStringList{"step", "step"} << true;
        QTest::newRow("reply then three steps") << QStringList{"user", "assistant", "step", "step", "step"} << true;
        QTest::newRow("owner spoke last") << QStringList{"assistant", "user"} << false;
        QTest::newRow("owner, then steps") << QStringList{"user", "step"} << false;
        QTest::newRow("still calling a tool")
            << QStringList{"user", R"(assistant{"tool_calls":[{"name":"web_search"}]})"} << false;
        QTest::newRow("tool_calls empty") << QStringList{"user", R"(assistant{"tool_calls":[]})"} << true;
        QTest::newRow("tool_calls null") << QStringList{"user", R"(assistant{"tool_calls":null})"} << true;
        QTest::newRow("tool_calls a text") << QStringList{"user", R"(assistant{"tool_calls":"web"})"} << true;
        QTest::newRow("other metadata") << QStringList{"user", R"(assistant{"kind":"turn_spend"})"} << true;
        QTest::newRow("another role") << QStringList{"user", "system"} << false;
        QTest::newRow("Assistant capitalised") << QStringList{"user", "Assistant"} << false;
        QTest::newRow("User capitalised is not the owner, but not a reply either") << QStringList{"assistant", "User"}
                                                                                   << false;
        QTest::newRow("Step capitalised decides") << QStringList{"assistant", "Step"} << false;
    }
    void turnComplete()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, complete);
        QList<ChatMessage> messages;
        for (const QString& r : roles)
            messages.append(msg(r));
        QCOMPARE(ConversationTail::isTurnComplete(messages), complete);
    }
};

QTEST_GUILESS_MAIN(TestConversationTail)
#include "tst_ConversationTail.moc"
