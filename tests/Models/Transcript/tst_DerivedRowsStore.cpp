#include "Models/Transcript/DerivedRowsStore.h"

#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/RecoveryChips.h"
#include "TranscriptFixtures.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Fixtures;

namespace {

const QString agentId = QStringLiteral("agent-1");
const QString agentName = QStringLiteral("Ana");

ChatBackend employee(const QString& name = agentName)
{
    Agent agent;
    agent.id = agentId;
    agent.name = name;
    return ChatBackend::agent(agent);
}

ChatBackend team(const QString& label = QStringLiteral("Launch team"))
{
    return ChatBackend::team(QStringLiteral("launch"), label, std::nullopt);
}

QString labels(const QHash<qint64, QString>& spend)
{
    QStringList out;
    for (auto it = spend.constBegin(); it != spend.constEnd(); ++it)
        out.append(QString::number(it.key()) + QLatin1Char('=') + it.value());
    out.sort();
    return out.join(QLatin1Char(' '));
}

// A message of any kind the transcript tells apart, drawn from `random`: steps of turns
// (by actor or as collaboration events), team-turn replies and reports, plain replies
// with and without choices, artifacts and media, spend lines, notices, alerts, blank
// replies and delivery echoes, the owner's messages.
ChatMessage anyMessage(QRandomGenerator& random, qint64 id)
{
    const QString work = QStringLiteral("'work_kind':'chat_turn','work_id':'w%1'").arg(random.bounded(3));
    const QString actor = QStringLiteral("'from':'%1'").arg(random.bounded(2) ? QStringLiteral("ana") : QStringLiteral("ben"));
    switch (random.bounded(16)) {
    case 0: return user(id);
    case 1: return step(id, QLatin1Char('{') + work + QLatin1Char('}'));
    case 2: return step(id, QLatin1Char('{') + actor + QLatin1Char('}'));
    case 3: return step(id);
    case 4: return stepEvent(id, QStringLiteral("delegate_task"), work);
    case 5: return stepEvent(id, QStringLiteral("send_email"));
    case 6: return reply(id, QStringLiteral("Reply %1").arg(id), QLatin1Char('{') + work + QLatin1Char('}'));
    case 7: return reply(id, QStringLiteral("Pick one\nOPTIONS: Yes | No"));
    case 8: return reply(id, QStringLiteral("Report"), QLatin1Char('{') + work + QStringLiteral(",'kind':'chain_report'}"));
    case 9: return artifact(id);
    case 10: return media(id);
    case 11: return usage(id, QStringLiteral("0.0%1").arg(random.bounded(1, 9)));
    case 12: return notice(id);
    case 13: return reply(id, QStringLiteral("Failed"), QStringLiteral("{'error':'quota'}"));
    case 14: return reply(id, QStringLiteral(" \t"));
    default: return step(id, QStringLiteral("{'tool':'reply_in_chat','status':'done'}"), QStringLiteral("Delivered"));
    }
}

// A chat's history changed at random as a session changes it: messages arriving (fewer than
// `arrivalsBelow` at once), one settling, one edited into another, the newest removed, older
// history put in front (fewer than `olderBelow` at once). Each step returns the change it
// made (0 for arrivals); a 9 changes nothing here and is the caller's own.
struct RandomHistory {
    QList<ChatMessage> messages;
    qint64 nextId = 1000;
    qint64 olderId = 999;

    int advance(QRandomGenerator& random, int arrivalsBelow, int olderBelow)
    {
        const int change = random.bounded(10);
        if (change < 5 || messages.isEmpty()) {
            for (int n = random.bounded(1, arrivalsBelow); n > 0; --n)
                messages.append(anyMessage(random, nextId++));
            return 0; // an empty history can only grow
        }
        if (change == 5) {
            ChatMessage& m = messages[random.bounded(int(messages.size()))];
            m.metadata.raw.insert(QStringLiteral("status"), JSONValue(QStringLiteral("done")));
        } else if (change == 6) {
            messages[random.bounded(int(messages.size()))] = anyMessage(random, nextId++);
        } else if (change == 7) {
            messages.removeLast();
        } else if (change == 8) {
            for (int n = random.bounded(1, olderBelow); n > 0; --n)
                messages.prepend(anyMessage(random, olderId--));
        }
        return change;
    }
};

// Turns of an employee chat, oldest first from `firstId`: the owner asks, two steps, the
// reply and its spend line.
QList<ChatMessage> turns(int count, qint64 firstId)
{
    QList<ChatMessage> out;
    for (qint64 id = firstId; out.size() < count; id += 5) {
        out.append(user(id));
        out.append(step(id + 1));
        out.append(step(id + 2));
        out.append(reply(id + 3, QStringLiteral("Answer %1").arg(id)));
        out.append(usage(id + 4, QStringLiteral("0.002")));
    }
    return out.mid(0, count);
}

// What a chip shows and sends (each chip has an identity of its own).
QStringList chipTexts(const QList<SoloChoiceChip>& chips)
{
    QStringList out;
    for (const SoloChoiceChip& chip : chips)
        out.append(chip.icon + u'|' + chip.label + u'|' + chip.sendText.value_or(QStringLiteral("-")));
    return out;
}

// How many messages have been classified since the caches were last cleared.
qsizetype classified()
{
    return MessagePresentationResolver::variantCache().count();
}

void clearClassifications()
{
    MessagePresentationResolver::cache().clear();
    MessagePresentationResolver::variantCache().clear();
}

} // namespace

class TestDerivedRowsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyList()
    {
        DerivedRowsStore store;
        QCOMPARE(store.messagesVersion(), -1);
        QVERIFY(store.backendID().isEmpty() && store.title().isEmpty() && !store.box());
        const auto box = store.derivedRows(employee(), {}, 0);
        QVERIFY(box->rendered.isEmpty());
        QVERIFY(box->rows.isEmpty());
        QVERIFY(box->spendByMessageId.isEmpty());
        QVERIFY(!box->teamChoiceMessageId);
        QVERIFY(box->teamChoices.isEmpty());
        QCOMPARE(store.backendID(), agentId);
        QCOMPARE(store.title(), agentName);
        QCOMPARE(store.messagesVersion(), 0);
    }

    // A read with the key unchanged gives the same box; the messages version, the title and
    // the chat partner each make a new one.
    void rebuildsOnlyWhenTheKeyChanges()
    {
        DerivedRowsStore store;
        const QList<ChatMessage> messages{user(1), reply(2)};
        const auto first = store.derivedRows(employee(), messages, 5);
        QCOMPARE(store.derivedRows(employee(), messages, 5), first);
        // Same version: the list is taken as unchanged, whatever it holds.
        QCOMPARE(store.derivedRows(employee(), {user(1)}, 5), first);

        const auto renamed = store.derivedRows(employee(QStringLiteral("Ana Maria")), messages, 5);
        QVERIFY(renamed != first);
        QCOMPARE(*renamed, *first);
        QCOMPARE(store.title(), QStringLiteral("Ana Maria"));

        const auto newer = store.derivedRows(employee(QStringLiteral("Ana Maria")), messages, 6);
        QVERIFY(newer != renamed);

        const auto asTeam = store.derivedRows(team(), messages, 6);
        QVERIFY(asTeam != newer);
        QCOMPARE(store.backendID(), QStringLiteral("team:launch"));
        QCOMPARE(store.title(), QStringLiteral("Launch team"));
        QCOMPARE(store.reusedMessages(), 0);
    }

    void spendPass()
    {
        const QList<ChatMessage> messages{
            usage(1, QStringLiteral("0.5")), // before any reply: dropped, no label
            reply(2),
            user(3),
            usage(4, QStringLiteral("0.001")), // labels reply 2 across the owner's message
            usage(5, QStringLiteral("0.0173")), // the later label wins
            reply(6),
            usage(7, QStringLiteral("0")),
            usage(8, QStringLiteral("-1")),
            usage(9, QStringLiteral("'0.5'")),
        };
        const DerivedRowsBox box = DerivedRowsStore::derive(messages, ChatSurface::solo);
        QCOMPARE(ids(box.rendered), QStringLiteral("2 3 6"));
        QCOMPARE(labels(box.spendByMessageId), QStringLiteral("2=\u25c6 35"));
    }

    void teamOrderAndRows()
    {
        const QString w = QStringLiteral("{'work_kind':'chat_turn','work_id':'w1'}");
        const QList<ChatMessage> messages{
            user(1),
            reply(2, QStringLiteral("Findings\nOPTIONS: Go | Wait"), w),
            reply(3, QStringLiteral("Summary"), QStringLiteral("{'work_kind':'chat_turn','work_id':'w1','kind':'chain_report'}")),
            step(4, w),
            step(5, w),
            notice(6),
        };
        const DerivedRowsBox teamBox = DerivedRowsStore::derive(messages, ChatSurface::team);
        QCOMPARE(ids(teamBox.rendered), QStringLiteral("1 4 5 2 3 6"));
        QCOMPARE(shape(teamBox.rows), QStringLiteral("1 [4,5] 2 3 6"));
        // The newest message that is not a notice is the chain report: no choices.
        QVERIFY(!teamBox.teamChoiceMessageId);

        const DerivedRowsBox soloBox = DerivedRowsStore::derive(messages, ChatSurface::solo);
        QCOMPARE(ids(soloBox.rendered), QStringLiteral("1 2 3 4 5 6"));
        QCOMPARE(shape(soloBox.rows), QStringLiteral("1 2 3 [4,5] 6"));
        QVERIFY(!soloBox.teamChoiceMessageId);

        const DerivedRowsBox choosing = DerivedRowsStore::derive(messages.mid(0, 2), ChatSurface::team);
        QCOMPARE(choosing.teamChoiceMessageId.value_or(0), 2);
        QCOMPARE(choosing.teamChoices, (QStringList{QStringLiteral("Go"), QStringLiteral("Wait")}));
    }

    void artifactRunsBecomeChips()
    {
        const DerivedRowsBox box =
            DerivedRowsStore::derive({artifact(1), media(2), step(3), step(4), artifact(5)}, ChatSurface::solo);
        QCOMPARE(shape(box.rows), QStringLiteral("{1,2} [3,4] 5"));
    }

    // Appending re-examines no message before the change.
    void appendReusesThePrefix()
    {
        DerivedRowsStore store;
        QList<ChatMessage> messages{user(1), step(2), step(3)};
        store.derivedRows(employee(), messages, 1);
        messages.append(step(4));
        const auto box = store.derivedRows(employee(), messages, 2);
        QCOMPARE(store.reusedMessages(), 3);
        QCOMPARE(shape(box->rows), QStringLiteral("1 [2,3,4]"));

        // A change in the middle (an approval's outcome) restarts there.
        messages[1].metadata.raw.insert(QStringLiteral("status"), JSONValue(QStringLiteral("done")));
        store.derivedRows(employee(), messages, 3);
        QCOMPARE(store.reusedMessages(), 1);
    }

    // Whatever the changes (messages arriving, edited in place, removed, older history
    // prepended, the partner renamed), the box the store gives equals the box built from
    // nothing for the same messages.
    void incrementalEqualsFromScratch_data()
    {
        QTest::addColumn<bool>("isTeam");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u}) {
            QTest::addRow("employee %u", seed) << false << seed;
            QTest::addRow("team %u", seed) << true << seed;
        }
    }
    void incrementalEqualsFromScratch()
    {
        QFETCH(bool, isTeam);
        QFETCH(quint32, seed);
        const ChatSurface surface = isTeam ? ChatSurface::team : ChatSurface::solo;
        QRandomGenerator random(seed);
        DerivedRowsStore store;
        RandomHistory history;
        const QList<ChatMessage>& messages = history.messages;
        qint64 version = 0;
        QString title = QStringLiteral("Ana");
        for (int round = 0; round < 400; ++round) {
            const int change = history.advance(random, 4, 5);
            if (change == 9)
                title += QLatin1Char('!');
            if (change != 9)
                ++version;
            const auto box = store.derivedRows(QStringLiteral("agent-1"), title, surface, messages, version);
            const DerivedRowsBox expected = DerivedRowsStore::derive(messages, surface);
            if (*box != expected) {
                qWarning() << "round" << round << "change" << change;
                QCOMPARE(shape(box->rows), shape(expected.rows));
                QCOMPARE(ids(box->rendered), ids(expected.rendered));
                QCOMPARE(labels(box->spendByMessageId), labels(expected.spendByMessageId));
                QCOMPARE(box->teamChoiceMessageId, expected.teamChoiceMessageId);
                QFAIL("boxes differ");
            }
        }
    }

    // With a reach, whatever the changes (messages arriving, edited, removed, older history
    // put in front, a larger reach), the box holds at least that many of the newest rows,
    // exactly the rows the whole chat ends with, the spend labels of their replies, the
    // team's choices and the chips that follow the last row; and when it says it is
    // complete, it is the box built from nothing.
    void aReachGivesTheNewestRows_data()
    {
        QTest::addColumn<bool>("isTeam");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("reach");
        for (quint32 seed : {4u, 5u})
            for (int reach : {1, 6, 25}) {
                QTest::addRow("employee %u, reach %d", seed, reach) << false << seed << reach;
                QTest::addRow("team %u, reach %d", seed, reach) << true << seed << reach;
            }
    }
    void aReachGivesTheNewestRows()
    {
        QFETCH(bool, isTeam);
        QFETCH(quint32, seed);
        QFETCH(int, reach);
        const ChatSurface surface = isTeam ? ChatSurface::team : ChatSurface::solo;
        QRandomGenerator random(seed);
        DerivedRowsStore store;
        RandomHistory history;
        const QList<ChatMessage>& messages = history.messages;
        qsizetype wanted = reach;
        for (int round = 0; round < 300; ++round) {
            const int change = history.advance(random, 6, 9);
            if (change == 9)
                wanted += random.bounded(1, 5); // the reader revealed earlier rows
            const auto box = store.derivedRows(QStringLiteral("agent-1"), agentName, surface, messages, round, wanted);
            const DerivedRowsBox expected = DerivedRowsStore::derive(messages, surface);
            const char* fault = nullptr;
            const qsizetype shown = box->rows.size();
            const RecoveryChips::Chat chat{isTeam, false, true};
            if (shown < qMin(wanted, expected.rows.size()) || shown > expected.rows.size())
                fault = "too few rows";
            else if (box->rows != expected.rows.mid(expected.rows.size() - shown))
                fault = "not the newest rows";
            else if (box->complete != (store.firstDerived() == 0) || (box->complete && *box != expected))
                fault = "complete, yet not the whole";
            else if (box->teamChoiceMessageId != expected.teamChoiceMessageId || box->teamChoices != expected.teamChoices)
                fault = "team choices differ";
            else if (chipTexts(RecoveryChips::soloChoiceChips(chat, *box))
                     != chipTexts(RecoveryChips::soloChoiceChips(chat, expected)))
                fault = "chips differ";
            for (const ChatRowItem& row : box->rows)
                for (const ChatMessage& m : row.messages())
                    if (!fault && box->spendByMessageId.value(m.id) != expected.spendByMessageId.value(m.id))
                        fault = "spend labels differ";
            if (fault) {
                qWarning() << "round" << round << "change" << change << "reach" << wanted << fault;
                QCOMPARE(shape(box->rows), shape(expected.rows));
                QCOMPARE(ids(box->rendered), ids(expected.rendered));
                QFAIL(fault);
            }
        }
    }

    // Opening a long chat for its newest rows classifies only the newest end; older history
    // put in front of it classifies nothing of it, and then a larger reach only what it adds;
    // and a store of every row takes older history in front without classifying the rest
    // again.
    void aReachLeavesEarlierMessagesUnexamined()
    {
        const QList<ChatMessage> chat = turns(5000, 100000);
        const DerivedRowsBox everything = DerivedRowsStore::derive(chat, ChatSurface::solo);
        clearClassifications();
        DerivedRowsStore store;
        const auto box = store.derivedRows(employee(), chat, 1, 41);
        QVERIFY2(classified() < 100, qPrintable(QString::number(classified())));
        QVERIFY(!box->complete);
        QVERIFY(box->rows.size() >= 41);
        QCOMPARE(box->rows, everything.rows.mid(everything.rows.size() - box->rows.size()));
        const qsizetype start = store.firstDerived();
        QVERIFY(start > 4800);

        const QList<ChatMessage> older = turns(50, 1) + chat;
        clearClassifications();
        store.derivedRows(employee(), older, 2, 41);
        QVERIFY2(classified() < 5, qPrintable(QString::number(classified()))); // the last row's again at most

        QCOMPARE(store.firstDerived(), start + 50);

        clearClassifications();
        const auto revealed = store.derivedRows(employee(), older, 2, 41 + 16);
        QVERIFY(revealed->rows.size() >= 57);
        QVERIFY2(classified() < 40, qPrintable(QString::number(classified())));

        DerivedRowsStore whole;
        whole.derivedRows(employee(), chat, 1);
        clearClassifications();
        const auto prepended = whole.derivedRows(employee(), older, 2);
        QVERIFY(prepended->complete);
        QVERIFY2(classified() < 60, qPrintable(QString::number(classified())));
        QCOMPARE(*prepended, DerivedRowsStore::derive(older, ChatSurface::solo));
    }

    // A box handed out stays as it was when the store builds the next one.
    void handedOutBoxIsNotChanged()
    {
        DerivedRowsStore store;
        QList<ChatMessage> messages{user(1), step(2), step(3)};
        const auto kept = store.derivedRows(employee(), messages, 1);
        const DerivedRowsBox copy = *kept;
        messages.append(step(4));
        messages[0].content = QStringLiteral("edited");
        store.derivedRows(employee(), messages, 2);
        QCOMPARE(*kept, copy);
    }

    // The same when the next build puts earlier rows in front of the derived part (older
    // history, a larger reach): what the store moves into its new lists is never taken
    // from a box a reader still holds.
    void aBoxHeldWhileEarlierRowsComeInFrontIsNotChanged()
    {
        const QList<ChatMessage> chat = turns(400, 100000);
        DerivedRowsStore store;
        const auto kept = store.derivedRows(employee(), chat, 1, 41);
        const DerivedRowsBox copy = *kept;
        const QList<ChatMessage> older = turns(50, 1) + chat;
        const auto grown = store.derivedRows(employee(), older, 2, 41 + 60);
        QCOMPARE(*kept, copy);
        const DerivedRowsBox everything = DerivedRowsStore::derive(older, ChatSurface::solo);
        QCOMPARE(grown->rows, everything.rows.mid(everything.rows.size() - grown->rows.size()));
    }

    void clear()
    {
        DerivedRowsStore store;
        store.derivedRows(employee(), {user(1)}, 3);
        store.clear();
        QCOMPARE(store.messagesVersion(), -1);
        QVERIFY(store.backendID().isEmpty() && !store.box());
    }
};

QTEST_GUILESS_MAIN(TestDerivedRowsStore)
#include "tst_DerivedRowsStore.moc"
