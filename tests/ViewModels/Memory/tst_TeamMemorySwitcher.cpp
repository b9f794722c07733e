// Which member the team's memory panel shows: the chosen one, else the first; nobody when
// there are no members or the chosen one is gone.

#include "ViewModels/Memory/TeamMemorySwitcher.h"

#include <QSignalSpy>
#include <QTest>

using Entry = TeamMemorySwitcher::Entry;

namespace {

// Keeps the order of the ids, which matters because the first entry is the default. The handle
// gets the prefix "h-", so a mix-up of handle and id would show.
QList<Entry> members(const QStringList& ids)
{
    QList<Entry> entries;
    for (const QString& id : ids)
        entries.append({QStringLiteral("h-") + id, std::nullopt, id});
    return entries;
}

} // namespace

// Each case builds a switcher over a list, may choose a member, replaces the list and then reads
// who is current.
class tst_TeamMemorySwitcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void currentMember_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("chosen"); // empty: nothing chosen
        QTest::addColumn<QStringList>("idsAfter");
        QTest::addColumn<QString>("current"); // empty: none
        QTest::addColumn<QString>("shown");   // empty: no panel
        QTest::newRow("nothing chosen: the first") << QStringList{"a", "b", "c"} << QString() << QStringList{"a", "b", "c"}
                                                   << "a" << "a";
        QTest::newRow("the chosen one") << QStringList{"a", "b", "c"} << "b" << QStringList{"a", "b", "c"} << "b" << "b";
        QTest::newRow("no members") << QStringList() << QString() << QStringList() << QString() << QString();
        // A choice is not dropped when its member goes: currentId() stays "b" while currentEntry()
        // is empty, with no fallback to the first.
        QTest::newRow("chosen one gone") << QStringList{"a", "b"} << "b" << QStringList{"a", "c"} << "b" << QString();
        // Without a choice the default is worked out from the new list, so "c" takes over although
        // "a" is still there.
        QTest::newRow("the first changes under no choice")
            << QStringList{"a", "b"} << QString() << QStringList{"c", "a"} << "c" << "c";
    }
    void currentMember()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, chosen);
        QFETCH(QStringList, idsAfter);
        QFETCH(QString, current);
        QFETCH(QString, shown);
        TeamMemorySwitcher switcher(members(ids));
        // An empty id here means that nobody was chosen, so it must not reach select() as a
        // choice.
        if (!chosen.isEmpty())
            switcher.select(chosen);
        switcher.setEntries(members(idsAfter));
        QCOMPARE(switcher.currentId().value_or(QString()), current);
        const std::optional<Entry> entry = switcher.currentEntry();
        QCOMPARE(entry ? entry->id : QString(), shown);
        // Counting over all entries also catches two members marked at once.
        int highlighted = 0;
        for (const Entry& e : switcher.entries())
            highlighted += switcher.isCurrent(e) ? 1 : 0;
        QCOMPARE(highlighted, shown.isEmpty() ? 0 : 1);
    }

    // The spy is made after the first select(), so only the repeated choice is measured.
    void choosingTheCurrentMemberKeepsItCurrent()
    {
        TeamMemorySwitcher switcher(members({"a", "b"}));
        switcher.select(QStringLiteral("a"));
        QCOMPARE(switcher.currentId(), std::optional<QString>(QStringLiteral("a")));
        QSignalSpy changed(&switcher, &TeamMemorySwitcher::changed);
        switcher.select(QStringLiteral("a"));
        QCOMPARE(changed.size(), 0);
    }

    // The sign is added for display; the handle itself is stored without it.
    void theShownNameCarriesTheAtSign()
    {
        QCOMPARE(TeamMemorySwitcher::shownName({QStringLiteral("milo"), std::nullopt, QStringLiteral("a")}),
                 QStringLiteral("@milo"));
    }
};

QTEST_GUILESS_MAIN(tst_TeamMemorySwitcher)
#include "tst_TeamMemorySwitcher.moc"
