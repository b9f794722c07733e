/*
 * Checks which quick-reply chips a chat offers. QtTest runs a slot with a matching _data slot once
 * per table row, so the tables carry most of the cases. The messages of a row go through
 * rendered() into a DerivedRowsBox, soloChoiceChips() derives the chips from that box and the chat
 * flags, and labels() reduces them to strings for comparison. Team chats take another path: their
 * choices and the id of the offering message already lie in the box, and choiceChipsFor() matches
 * that id against a row.
 */
#include "Models/Transcript/RecoveryChips.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

namespace {

// Long enough in form, with a heading and a list, to count as a report; the default text of
// reply(1) yields no chips, as the "plain reply" row shows.
const QString report = QStringLiteral("## Findings\n\n- The checkout page is slow.\n- Two links are broken.");

// Sets just the rendered list and leaves the other fields of the box at their defaults, so the
// solo rules work from the messages alone.
DerivedRowsBox rendered(QList<ChatMessage> messages)
{
    DerivedRowsBox box;
    box.rendered = std::move(messages);
    return box;
}

// The flags stand in the order team, thinking, loaded. This is the one state used here in which
// chips may appear; chatStateHidesChips() changes one flag at a time from it.
RecoveryChips::Chat solo()
{
    return RecoveryChips::Chat{false, false, true};
}

QStringList labels(const QList<SoloChoiceChip>& chips)
{
    QStringList out;
    for (const SoloChoiceChip& chip : chips)
        out.append(chip.label);
    return out;
}

ChatMessage failedStep(qint64 id)
{
    return step(id, QStringLiteral("{'error':'The site timed out'}"), QStringLiteral("Open the site"));
}

} // namespace

class TestRecoveryChips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first rule that applies decides.
    void ruleOrder_data()
    {
        QTest::addColumn<QList<ChatMessage>>("messages");
        QTest::addColumn<QStringList>("expected");

        const QStringList failure{QStringLiteral("Try again"), QStringLiteral("Skip and continue"),
                                  QStringLiteral("Try another approach")};
        QTest::newRow("offered choices") << QList<ChatMessage>{reply(1, QStringLiteral("Which one?\nOPTIONS: Red | Green | Blue"))}
                                         << QStringList{"Red", "Green", "Blue"};
        QTest::newRow("choices before report")
            << QList<ChatMessage>{reply(1, report + QStringLiteral("\nOPTIONS: Fix it | Leave it"))}
            << QStringList{"Fix it", "Leave it"};
        // A single option is no choice, so the rule for offered choices does not apply and the
        // report rule decides: "Fix it" is absent from the expected labels.
        QTest::newRow("one choice falls through to report")
            << QList<ChatMessage>{reply(1, report + QStringLiteral("\nOPTIONS: Fix it"))}
            << QStringList{"Fix the top issue", "Track as a goal"};
        QTest::newRow("report") << QList<ChatMessage>{reply(1, report)}
                                << QStringList{"Fix the top issue", "Track as a goal"};
        // The kind is written in mixed case and still counts as a goal's report, which loses the
        // chip for tracking it as a goal.
        QTest::newRow("goal report") << QList<ChatMessage>{reply(1, report, QStringLiteral("{'kind':'Goal_Summary'}"))}
                                     << QStringList{"Fix the top issue"};
        // An object under "kind" is not read as a goal, even with a "goal" key inside, so both
        // report chips stay.
        QTest::newRow("kind not a text") << QList<ChatMessage>{reply(1, report, QStringLiteral("{'kind':{'goal':1}}"))}
                                         << QStringList{"Fix the top issue", "Track as a goal"};
        QTest::newRow("failed step") << QList<ChatMessage>{failedStep(1)} << failure;
        QTest::newRow("notice after failure skipped") << QList<ChatMessage>{failedStep(1), notice(2)} << failure;
        QTest::newRow("owner last") << QList<ChatMessage>{reply(1, report), user(2)} << QStringList{};
        // The same report with id 1 gives two chips; with -1 or 0 it gives none, so the id alone
        // makes the difference.
        QTest::newRow("optimistic id") << QList<ChatMessage>{reply(-1, report)} << QStringList{};
        QTest::newRow("id zero") << QList<ChatMessage>{reply(0, report)} << QStringList{};
        QTest::newRow("plain reply") << QList<ChatMessage>{reply(1)} << QStringList{};
        QTest::newRow("only notices") << QList<ChatMessage>{notice(1)} << QStringList{};
    }
    void ruleOrder()
    {
        QFETCH(QList<ChatMessage>, messages);
        QFETCH(QStringList, expected);
        QCOMPARE(labels(RecoveryChips::soloChoiceChips(solo(), rendered(messages))), expected);
    }

    void chipTexts()
    {
        const QList<SoloChoiceChip> choices =
            RecoveryChips::soloChoiceChips(solo(), rendered({reply(1, QStringLiteral("Pick\nOPTIONS: A | B"))}));
        // An offered choice has no icon and sends its own label, whereas the report and failure
        // chips send a sentence that differs from the label.
        QCOMPARE(choices.at(0).icon, QString());
        QCOMPARE(choices.at(1).sendText, std::optional<QString>(QStringLiteral("B")));

        const QList<SoloChoiceChip> reportChips = RecoveryChips::soloChoiceChips(solo(), rendered({reply(1, report)}));
        QCOMPARE(reportChips.at(0).sendText,
                 std::optional<QString>(QStringLiteral("Start with the most important issue from this report and fix it.")));
        QCOMPARE(reportChips.at(1).sendText, std::nullopt); // opens the goal tool instead

        const QList<SoloChoiceChip> failure = RecoveryChips::soloChoiceChips(solo(), rendered({failedStep(1)}));
        // The icon is two code points, U+23ED and the variation selector U+FE0F. QString compares
        // code units, so an icon without the selector would not be equal.
        QCOMPARE(failure.at(1).icon, QStringLiteral("\u23ED\uFE0F"));
        QCOMPARE(failure.at(2).sendText, std::optional<QString>(QStringLiteral("Try a different approach for that step.")));
    }

    void chatStateHidesChips_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<bool>("thinking");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("team") << true << false << true;
        QTest::newRow("thinking") << false << true << true;
        QTest::newRow("history not loaded") << false << false << false;
    }
    void chatStateHidesChips()
    {
        QFETCH(bool, team);
        QFETCH(bool, thinking);
        QFETCH(bool, loaded);
        // This report gives two chips under solo(), so an empty list here can come only from the
        // flag that the row changes.
        QVERIFY(RecoveryChips::soloChoiceChips({team, thinking, loaded}, rendered({reply(1, report)})).isEmpty());
    }

    void teamChoicesOnTheirRowOnly()
    {
        DerivedRowsBox box;
        box.teamChoiceMessageId = 5;
        box.teamChoices = {QStringLiteral("Ship"), QStringLiteral("Wait")};
        QCOMPARE(RecoveryChips::choiceChipsFor(ChatRowItem::single(reply(5)), box), box.teamChoices);
        QVERIFY(RecoveryChips::choiceChipsFor(ChatRowItem::single(reply(6)), box).isEmpty());
        // The group's first step carries the matching id 5, yet a step group gets no choices.
        QVERIFY(RecoveryChips::choiceChipsFor(ChatRowItem::stepGroup(step(5), {}, step(6)), box).isEmpty());
        // With no id set, the choices still in the box must not show on any row, not even on the
        // one that had them.
        box.teamChoiceMessageId.reset();
        QVERIFY(RecoveryChips::choiceChipsFor(ChatRowItem::single(reply(5)), box).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRecoveryChips)
#include "tst_RecoveryChips.moc"
