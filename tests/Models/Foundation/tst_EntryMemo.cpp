// What is derived from each entry is made again only when the entry changed: the same text read
// again derives nothing and hands back what was derived before; a changed entry shows its
// change; an entry gone is let go; two entries of one identity keep apart.
#include "Models/Foundation/EntryMemo.h"

#include <QString>
#include <QTest>

namespace {

using Memo = EntryMemo<QString, QString>;

QString upper(const QString& text)
{
    return text.toUpper();
}

QStringList read(Memo& memo, const QList<std::pair<QString, QString>>& entries)
{
    Memo::Pass pass(memo);
    QStringList out;
    for (const auto& [id, text] : entries)
        out.append(pass.get(id, text, upper));
    return out;
}

} // namespace

class TestEntryMemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anUnchangedEntryDerivesNothing()
    {
        Memo memo;
        const QString note = QStringLiteral("tiers: bronze, silver, gold");
        const QStringList first = read(memo, {{"n1", note}, {"n2", QStringLiteral("we bill in euros")}});
        QCOMPARE(memo.derivations(), 2);
        // The same text again, and an equal one read anew (another reply): nothing is derived,
        // and what was derived before comes back with its data shared.
        QString again = note;
        again.detach();
        const QStringList second = read(memo, {{"n1", again}, {"n2", QStringLiteral("we bill in euros")}});
        QCOMPARE(memo.derivations(), 2);
        QCOMPARE(second, first);
        QCOMPARE(second.at(0).constData(), first.at(0).constData());
        read(memo, {{"n1", again}, {"n2", QStringLiteral("we bill in euros")}});
        QCOMPARE(memo.derivations(), 2);
    }

    void aChangedEntryShowsItsChange()
    {
        Memo memo;
        read(memo, {{"n1", QStringLiteral("tiers")}, {"n2", QStringLiteral("euros")}});
        const QStringList changed = read(memo, {{"n1", QStringLiteral("tiers")}, {"n2", QStringLiteral("pounds")}});
        QCOMPARE(changed, (QStringList{QStringLiteral("TIERS"), QStringLiteral("POUNDS")}));
        QCOMPARE(memo.derivations(), 3);
    }

    void anEntryGoneIsLetGo()
    {
        Memo memo;
        read(memo, {{"n1", QStringLiteral("tiers")}, {"n2", QStringLiteral("euros")}});
        read(memo, {{"n1", QStringLiteral("tiers")}});
        // Back again, it is derived anew: nothing of it was kept.
        read(memo, {{"n1", QStringLiteral("tiers")}, {"n2", QStringLiteral("euros")}});
        QCOMPARE(memo.derivations(), 3);
    }

    void entriesOfOneIdentityKeepApart()
    {
        Memo memo;
        const QList<std::pair<QString, QString>> twins{{"f", QStringLiteral("one")}, {"f", QStringLiteral("two")}};
        QCOMPARE(read(memo, twins), (QStringList{QStringLiteral("ONE"), QStringLiteral("TWO")}));
        QCOMPARE(read(memo, twins), (QStringList{QStringLiteral("ONE"), QStringLiteral("TWO")}));
        QCOMPARE(memo.derivations(), 2);
    }
};

QTEST_MAIN(TestEntryMemo)
#include "tst_EntryMemo.moc"
