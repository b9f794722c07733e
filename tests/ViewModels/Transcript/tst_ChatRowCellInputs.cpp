/*
 * Checks equality of the cell inputs by comparing freshly built samples. Two samples stay equal
 * when one of them is given callbacks, and stop being equal as soon as one data field is changed.
 * The data rows carry a field number, and a switch turns that number into the single change made
 * before the comparison.
 */
#include "ViewModels/Transcript/ChatRowCellInputs.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

class TestChatRowCellInputs : public QObject {
    Q_OBJECT
    static ChatRowCellInputs sample()
    {
        // Built anew on each call, so two samples can be equal through their values but not
        // through being one object.
        ChatRowCellInputs inputs;
        inputs.item = ChatRowItem::single(reply(3));
        inputs.title = QStringLiteral("Mira");
        inputs.roster = {{QStringLiteral("ops"), QStringLiteral("https://a.example.com/ops.png")}};
        inputs.phoneVerifyAgentID = QStringLiteral("emp-1");
        return inputs;
    }

private Q_SLOTS:
    void callbacksTakeNoPart()
    {
        ChatRowCellInputs a = sample();
        ChatRowCellInputs b = sample();
        int calls = 0;
        // Only b gets callbacks while a keeps its defaults. If the comparison looked at them,
        // these two would differ.
        b.callbacks.onStarter = [&](const QString&) { ++calls; };
        b.callbacks.onOpenWebURL = [&](const QUrl&) { ++calls; };
        b.callbacks.onMemoryUndo = [](qint64) -> QCoro::Task<CardOutcome> { co_return CardOutcome::succeeded(); };
        QVERIFY(a == b);
    }

    // Each data input on its own makes two inputs differ.
    void everyDataInputCounts_data()
    {
        QTest::addColumn<int>("field");
        // A name's position is the case number in the switch below: "title" is at index 4, and
        // case 4 changes the title. A new field needs both, at the same place, or the row's name
        // reports the wrong field.
        const char* names[] = {"item", "isTeam", "phoneVerifyAgentID", "phoneVerifyTeamSlug", "title",
                               "avatarURL", "modelLabel", "roster", "aliases", "approvalBusy",
                               "approvalError", "browserEnded", "stepsSettled", "spendLabel", "choiceChips"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void everyDataInputCounts()
    {
        QFETCH(int, field);
        ChatRowCellInputs b = sample();
        switch (field) {
        // The message id stays 3 and the text alone differs, so comparing items by id would not be
        // enough.
        case 0: b.item = ChatRowItem::single(reply(3, QStringLiteral("Other text"))); break;
        case 1: b.isTeam = true; break;
        case 2: b.phoneVerifyAgentID = QStringLiteral("emp-2"); break;
        case 3: b.phoneVerifyTeamSlug = QStringLiteral("growth"); break;
        case 4: b.title = QStringLiteral("Otto"); break;
        case 5: b.avatarURL = QStringLiteral("https://a.example.com/m.png"); break;
        case 6: b.modelLabel = QStringLiteral("Model"); break;
        case 7: b.roster.clear(); break;
        case 8: b.aliases.insert(QStringLiteral("id:x"), QStringLiteral("ops")); break;
        case 9: b.approvalBusy = true; break;
        case 10: b.approvalError = QStringLiteral("Could not send"); break;
        case 11: b.browserEnded = true; break;
        case 12: b.stepsSettled = false; break;
        case 13: b.spendLabel = QStringLiteral("\u25C6 35"); break;
        case 14: b.choiceChips = {QStringLiteral("Ship")}; break;
        }
        QVERIFY(!(sample() == b));
    }
};

QTEST_GUILESS_MAIN(TestChatRowCellInputs)
#include "tst_ChatRowCellInputs.moc"
