/*
 * Checks the settings catalogue and the search over it. Search works group by group, so two
 * helpers walk the groups in order and rebuild what a query leaves over: the pages in sequence,
 * and the headings of groups that still have a page. Each row gives one query with its pages, its
 * headings and its no-results text, so the three answers are held against each other.
 */
#include "Models/Settings/SettingsSearch.h"

#include <QTest>

using S = SettingsSection;
using G = SettingsGroup;

// Lets a list of sections be used as a table column, which QTest stores by meta-type.
Q_DECLARE_METATYPE(QList<SettingsSection>)

namespace {

// Joins the matches of each group in group order, so a comparison also notices a page in the wrong
// place.
QList<SettingsSection> listed(const QString& query)
{
    QList<SettingsSection> all;
    for (SettingsGroup group : SettingsGroups::all())
        all << SettingsSearch::sectionsIn(group, query);
    return all;
}

// A group without a match loses its heading too, so a query that finds nothing gives an empty
// list.
QStringList headings(const QString& query)
{
    QStringList shown;
    for (SettingsGroup group : SettingsGroups::all())
        if (!SettingsSearch::sectionsIn(group, query).isEmpty())
            shown << SettingsGroups::heading(group);
    return shown;
}

} // namespace

class TestSettingsSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins the order of the page ids as well as their spelling. The hint is optional, and these
    // two pages have none.
    void catalogue()
    {
        QStringList ids;
        for (SettingsSection section : SettingsSections::all())
            ids << SettingsSections::info(section).id;
        QCOMPARE(ids, (QStringList{"profile", "billing", "domains", "mailDomains", "identity", "guardrails", "apps",
                                   "audit", "recordings", "appearance", "updates"}));
        QCOMPARE(SettingsSections::info(S::Apps).keywords,
                 (QStringList{"key", "keys", "connect", "connection", "payout", "api"}));
        QVERIFY(!SettingsSections::info(S::Appearance).hint);
        QVERIFY(!SettingsSections::info(S::Updates).hint);
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<SettingsSection>>("pages");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("noResults");
        // A blank query has to give the whole catalogue in its own order, so joining the groups
        // one after another must produce the same sequence as SettingsSections::all().
        const QList<SettingsSection> every = SettingsSections::all();
        const QStringList allHeadings{"Account", "Employee", "App"};
        QTest::newRow("empty") << "" << every << allHeadings << "";
        QTest::newRow("spaces only") << "   " << every << allHeadings << "";
        QTest::newRow("tabs and spaces") << " \t " << every << allHeadings << "";
        // The blanks are the text rule's: no-break and other space separators count too.
        QTest::newRow("no-break spaces") << QStringLiteral("\u00A0Audit\u2003") << QList<S>{S::Audit}
                                         << QStringList{"Employee"} << "";
        QTest::newRow("spaces around, capital") << " Audit " << QList<S>{S::Audit} << QStringList{"Employee"} << "";
        // "tokens & plans" holds "ke"; the keyword "key" starts with it.
        QTest::newRow("ke") << "ke" << QList<S>{S::Billing, S::Apps} << QStringList{"Account", "Employee"} << "";
        // The query starts with the keyword "connection".
        QTest::newRow("connections") << "connections" << QList<S>{S::Apps} << QStringList{"Employee"} << "";
        // The heading "App" plays no part.
        QTest::newRow("app") << "app" << QList<S>{S::Apps, S::Appearance} << QStringList{"Employee", "App"} << "";
        QTest::newRow("hint") << "kill switch" << QList<S>{S::Guardrails} << QStringList{"Employee"} << "";
        // The query is matched as one piece. "kill switch" finds Guardrails, but "kill guardrails"
        // finds nothing although each word would. In the message, U+2068 and U+2069 isolate the
        // query's text direction, so right-to-left input cannot move the quotation marks around
        // it.
        QTest::newRow("no word splitting") << "kill guardrails" << QList<S>{} << QStringList{}
                                           << QStringLiteral("No settings match \u201C\u2068kill guardrails\u2069\u201D");
        // A line break is no blank: it stays in the query.
        QTest::newRow("line break kept") << "audit\n" << QList<S>{} << QStringList{}
                                         << QStringLiteral("No settings match \u201C\u2068audit\n\u2069\u201D");
        QTest::newRow("xyz") << "xyz" << QList<S>{} << QStringList{} << QStringLiteral("No settings match \u201C\u2068xyz\u2069\u201D");
        // The message shows the query without its outer blanks but in the case it was typed, so
        // any case folding for the match must not reach this text.
        QTest::newRow("trimmed, case kept") << "  XyZ\t" << QList<S>{} << QStringList{}
                                            << QStringLiteral("No settings match \u201C\u2068XyZ\u2069\u201D");
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QList<SettingsSection>, pages);
        QFETCH(QStringList, headings);
        QFETCH(QString, noResults);
        QCOMPARE(listed(query), pages);
        // The leading :: is needed because the fetched column of the same name hides the helper
        // function inside this body.
        QCOMPARE(::headings(query), headings);
        // An empty cell means that pages were found. The message is compared only when there is
        // one, so its text for a successful query is left open.
        QCOMPARE(SettingsSearch::noResults(query), !noResults.isEmpty());
        if (!noResults.isEmpty())
            QCOMPARE(SettingsSearch::noResultsText(query), noResults);
    }
};

// Runs without any application object, so code reached from these tests must not depend on one.
QTEST_APPLESS_MAIN(TestSettingsSearch)
#include "tst_SettingsSearch.moc"
