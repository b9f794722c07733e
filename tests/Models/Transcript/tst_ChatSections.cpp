/*
 * Checks how the messages of a conversation are divided into the sections of a bar that runs from
 * 0 to 1. Rows are first reduced to the single messages that count; each of these gets a weight
 * from its text length, a title from its role and member handle, and a short snippet. Snippet and
 * length come from a cache shared by all the tests, which is why it is emptied before each of
 * them.
 */
#include "Models/Transcript/ChatSections.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

namespace {

const QString fallback = QStringLiteral("Ana");

} // namespace

class TestChatSections : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before every test function and every data row. Many rows reuse identifier
    // 1, and the cache key is identifier plus text length, so an entry left by one row could
    // answer for another text of equal length. The entry counts and costs below also need an empty
    // start.
    void init() { ChatSections::snippetCache().clear(); }

    void onlySingleRowsCount()
    {
        GoalReviewItem review;
        review.runId = QStringLiteral("r");
        const QList<ChatRowItem> noSingles{ChatRowItem::stepGroup(step(1), {}, step(2)),
                                           ChatRowItem::artifactChips({artifact(3), artifact(4)}), ChatRowItem::goalReview(review)};
        QVERIFY(ChatSections::fromRows(noSingles, fallback).isEmpty());

        // The rows that gave nothing stay in the list, so the reply must still fill the whole bar
        // alone.
        QList<ChatRowItem> rows = noSingles;
        rows.append(ChatRowItem::single(reply(5)));
        rows.append(ChatRowItem::single(step(6))); // a step shown alone takes no share
        const QList<ChatSection> sections = ChatSections::fromRows(rows, fallback);
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections[0].id, 5);
        QCOMPARE(sections[0].start, 0.0);
        QCOMPARE(sections[0].end, 1.0);
    }

    void weights()
    {
        // Weights are 60 + 40 = 100 and 0 + 40 = 40, so the border lies at 100 / 140.
        const QList<ChatSection> sections =
            ChatSections::computeSections({reply(1, QString(60, QLatin1Char('x'))), reply(2, QString())}, fallback);
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].start, 0.0);
        QCOMPARE(sections[0].end, 100.0 / 140.0);
        QCOMPARE(sections[1].start, 100.0 / 140.0);
        QCOMPARE(sections[1].end, 1.0);
        QCOMPARE(sections[1].snippet, QStringLiteral("(no text)"));
    }

    // The sections tile the bar from 0 to 1 without gaps, whatever the texts.
    void tilesZeroToOne()
    {
        QList<ChatMessage> messages;
        // Every third message is a user's emoji text, the others are plain replies of growing
        // length. Number 0 has no text at all, and the fixed part of the weight still gives it a
        // width.
        for (int i = 0; i < 37; ++i)
            messages.append(i % 3 ? reply(i, QString(i * 7, QLatin1Char('y'))) : user(i, QStringLiteral("\U0001F600").repeated(i)));
        const QList<ChatSection> sections = ChatSections::computeSections(messages, fallback);
        QCOMPARE(sections.size(), messages.size());
        QCOMPARE(sections.first().start, 0.0);
        for (qsizetype i = 1; i < sections.size(); ++i) {
            QCOMPARE(sections[i].start, sections[i - 1].end);
            QVERIFY(sections[i].end > sections[i].start);
        }
        QCOMPARE(sections.last().end, 1.0);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("title");
        // The user role wins over the handle: the owner is "You" even when a handle is present.
        QTest::newRow("owner with a handle") << "user" << "{'member_handle':'ana'}" << "You";
        QTest::newRow("member") << "assistant" << "{'member_handle':'ana'}" << "@ana";
        QTest::newRow("empty handle") << "assistant" << "{'member_handle':''}" << "Ana";
        QTest::newRow("no handle") << "assistant" << "" << "Ana";
        QTest::newRow("User in capitals is not the owner") << "User" << "" << "Ana";
    }
    void titles()
    {
        QFETCH(QString, role);
        QFETCH(QString, meta);
        QFETCH(QString, title);
        QCOMPARE(ChatSections::computeSections({message(1, role, QStringLiteral("Hi"), meta)}, fallback)[0].title, title);
    }

    void metrics_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("snippet");
        QTest::addColumn<int>("textCount");
        QTest::newRow("empty") << "" << "" << "(no text)" << 0;
        // The marks are left out of the snippet but still count towards the length: six
        // characters, nothing to show.
        QTest::newRow("marks only") << "**  ##" << "" << "(no text)" << 6;
        // Parts replace the content and are joined by two line breaks: "a", two breaks and "b"
        // make 4. In the snippet each break becomes a space.
        QTest::newRow("parts") << "ignored" << "{'msg_parts':['a','b']}" << "a  b" << 4;
        // The length is taken before the marks go: 7 for the heading, 1 for the break and 10 for
        // the bold line.
        QTest::newRow("heading and bold") << "## Plan\n**Step 1**" << "" << "Plan Step 1" << 18;
        QTest::newRow("code marks") << "Run `make`" << "" << "Run make" << 10;
        QTest::newRow("500 characters") << QString(500, QLatin1Char('z')) << "" << QString(90, QLatin1Char('z')) << 500;
        // Three emoji held together by two joiners: 8 UTF-16 units that count as one character.
        // Cutting the snippet by units would split a family.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("characters, not units") << family.repeated(100) << "" << family.repeated(90) << 100;
    }
    void metrics()
    {
        QFETCH(QString, content);
        QFETCH(QString, meta);
        QFETCH(QString, snippet);
        QFETCH(int, textCount);
        const ChatMessage m = reply(1, content, meta);
        const SectionMetrics metrics = ChatSections::sectionMetrics(m);
        QCOMPARE(metrics.snippet, snippet);
        QCOMPARE(metrics.textCount, textCount);
        // Weight: characters + 40.
        const QList<ChatSection> two = ChatSections::computeSections({m, reply(2, QString())}, fallback);
        QCOMPARE(two[0].end, double(textCount + 40) / double(textCount + 80));
    }

    // The cache is keyed by identifier and text length: a message that grows while it
    // streams gets a fresh entry, and a lookup with the same key returns what is stored.
    void cacheKeyFollowsTheTextLength()
    {
        ChatMessage m = reply(7, QStringLiteral("Hel"));
        QCOMPARE(ChatSections::sectionMetrics(m).snippet, QStringLiteral("Hel"));
        m.content = QStringLiteral("Hello");
        QCOMPARE(ChatSections::sectionMetrics(m).snippet, QStringLiteral("Hello"));
        // The entry for "Hel" is still there: growth adds a key and does not replace the old one.
        QCOMPARE(ChatSections::snippetCache().count(), 2);
        QVERIFY(ChatSections::snippetCache().find(QStringLiteral("7:5")));
        // Parts count as they are shown: "a" + "\n\n" + "bc" is 5 bytes.
        const ChatMessage parts = reply(8, QString(), QStringLiteral("{'msg_parts':['a','bc']}"));
        ChatSections::sectionMetrics(parts);
        QVERIFY(ChatSections::snippetCache().find(QStringLiteral("8:5")));

        // The planted entry differs from what "Hello" would give, so getting it back proves that
        // the cache was read and nothing computed anew.
        ChatSections::snippetCache().insert(QStringLiteral("7:5"), SectionMetrics{QStringLiteral("stored"), 3}, 12);
        QCOMPARE(ChatSections::sectionMetrics(m).snippet, QStringLiteral("stored"));
        QCOMPARE(ChatSections::snippetCache().maxEntries(), 2000);
        QCOMPARE(ChatSections::snippetCache().maxCost(), 2097152);
        // Cost: twice the snippet's UTF-8 bytes.
        ChatSections::snippetCache().clear();
        ChatSections::sectionMetrics(reply(9, QStringLiteral("\u00e9t\u00e9")));
        // Two bytes for each "é" and one for "t" make 5, doubled to 10.
        QCOMPARE(ChatSections::snippetCache().totalCost(), 10);
    }
};

QTEST_GUILESS_MAIN(TestChatSections)
#include "tst_ChatSections.moc"
