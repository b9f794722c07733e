// The forget confirmation's title names where the pending fact is removed from.

#include "ViewModels/Memory/MemoryPanelPrompts.h"

#include <QTest>

// Compares whole titles built from plain values, with no panel or service behind them, so
// rewording any scope's title means changing its row here too.
class tst_MemoryPanelPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forgetTitleByScope_data()
    {
        // QFETCH looks columns up by name and type, so both must match there.
        QTest::addColumn<MemoryEntryItem::Scope>("scope");
        QTest::addColumn<QString>("title");
        QTest::newRow("note") << MemoryEntryItem::Scope::note(QStringLiteral("n1"))
                              << QStringLiteral("Forget this note? This is permanent.");
        // The expected text has the typographic apostrophe U+2019; a plain ' would fail the
        // comparison.
        QTest::newRow("employee's own")
            << MemoryEntryItem::Scope::agent()
            << QStringLiteral("Forget this fact for good? It will be removed from this employee\u2019s memory.");
        QTest::newRow("shared") << MemoryEntryItem::Scope::shared()
                                << QStringLiteral("Forget this fact for good? It will be removed from this "
                                                  "employee or team workspace memory.");
    }
    void forgetTitleByScope()
    {
        QFETCH(MemoryEntryItem::Scope, scope);
        QFETCH(QString, title);
        // Only the scope is set, so the title must not need any other field.
        MemoryEntryItem item;
        item.scope = scope;
        QCOMPARE(MemoryPanelPrompts::forgetTitle(item), title);
    }

    // QString equality treats null and empty alike, so either passes.
    void nothingPendingHasNoTitle() { QCOMPARE(MemoryPanelPrompts::forgetTitle(std::nullopt), QString()); }
};

QTEST_GUILESS_MAIN(tst_MemoryPanelPrompts)
#include "tst_MemoryPanelPrompts.moc"
