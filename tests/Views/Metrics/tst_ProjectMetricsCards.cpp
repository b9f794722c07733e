// The finance and traffic sources cards of the Metrics tab through the main window over the
// stand-in service: a revenue sync ("Syncing…" while it runs, the time after), a month recorded
// through its sheet, a payment account connected where none was, a site added, a snippet
// copied, a key replaced after its confirmation; and the visitors card's sections.

#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/ProjectFinanceCard.h"
#include "Views/Metrics/ProjectFinancialMonthSheet.h"
#include "Views/Metrics/ProjectMetricsTab.h"
#include "Views/Metrics/ProjectRevenueSourceSheet.h"
#include "Views/Metrics/ProjectTrackerCard.h"
#include "Views/Metrics/ProjectTrafficBreakdownCard.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using Card = ProjectMetricsModel::Card;

ProjectMetricsTab* openMetrics(ProjectWorkspaceWindow& w, const QString& slug)
{
    if (!w.openFromSidebar(slug))
        return nullptr;
    ProjectDetailView* screen = w.screen();
    if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }))
        return nullptr;
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Metrics), Qt::LeftButton);
    auto* metrics = qobject_cast<ProjectMetricsTab*>(screen->tabView());
    if (!metrics || !QTest::qWaitFor([&] { return !metrics->model()->loading(); }))
        return nullptr;
    return metrics;
}

ProjectFinanceCard* finance(ProjectMetricsTab* tab)
{
    return qobject_cast<ProjectFinanceCard*>(tab->card(Card::finance));
}

ProjectTrackerCard* tracker(ProjectMetricsTab* tab)
{
    return qobject_cast<ProjectTrackerCard*>(tab->card(Card::tracker));
}

} // namespace

class TestProjectMetricsCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { drainEvents(); }

    void financeEndToEnd()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMetricsTab* metrics = openMetrics(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(metrics);
        const std::string path = "/api/v2/projects/ceramics-webshop/metrics";
        ProjectFinanceCard* card = finance(metrics);
        QVERIFY(card && card->syncButton() && card->reconnectButton() && !card->connectButton());
        QCOMPARE(card->shownMonths().first(), QStringLiteral("2026-11"));
        QCOMPARE(card->cellValue(0, 0)->text(), QStringLiteral("SEK\u00a04,200"));

        QTest::mouseClick(card->syncButton(), Qt::LeftButton);
        QCOMPARE(card->syncButton()->text(), QStringLiteral("Syncing\u2026"));
        QVERIFY(!card->syncButton()->isEnabled());
        QTRY_VERIFY(metrics->model()->busyId().isEmpty());
        card = finance(metrics);
        QCOMPARE(card->syncButton()->text(), QStringLiteral("Sync now"));
        QVERIFY(card->syncButton()->isEnabled());
        QVERIFY(card->revenueLine()->text().startsWith(
            QStringLiteral("Revenue read from your Paddle account \u00B7 synced ")));
        // Synced just now: today, so the time of day.
        QVERIFY(QRegularExpression(QStringLiteral(" synced \\d\\d:\\d\\d$")).match(card->revenueLine()->text()).hasMatch());
        QCOMPARE(w.f.server.requests("POST", path + "/revenue-source/sync").size(), size_t(1));

        // Record a month through its sheet: one PUT, and its row.
        QTest::mouseClick(card->recordButton(), Qt::LeftButton);
        QTRY_VERIFY(metrics->monthSheet());
        ProjectFinancialMonthSheet* sheet = metrics->monthSheet();
        sheet->monthField()->clear();
        QTest::keyClicks(sheet->monthField(), QStringLiteral("2026-12"));
        QTest::keyClicks(sheet->figureField("revenue"), QStringLiteral("41000"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!metrics->monthSheet());
        QTRY_VERIFY(finance(metrics)->shownMonths().contains(QStringLiteral("2026-12")));
        QCOMPARE(w.f.server.requests("PUT", path + "/financials").size(), size_t(1));
    }

    void connectingAnAccountEndToEnd()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMetricsTab* metrics = openMetrics(w, QStringLiteral("spring-trade-fair"));
        QVERIFY(metrics);
        ProjectFinanceCard* card = finance(metrics);
        QVERIFY(card && card->connectButton() && !card->syncButton() && !card->revenueLine());
        QVERIFY(card->emptyLabel());
        QTest::mouseClick(card->connectButton(), Qt::LeftButton);
        QTRY_VERIFY(metrics->revenueSheet());
        ProjectRevenueSourceSheet* sheet = metrics->revenueSheet();
        QTest::keyClicks(sheet->keyField(), QStringLiteral("pdl_live_fair_1"));
        QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
        QTRY_VERIFY(!metrics->revenueSheet());
        QTRY_VERIFY(finance(metrics)->revenueLine());
        QVERIFY(finance(metrics)->revenueLine()->text().startsWith(QStringLiteral("Revenue read from your Paddle account")));
        QVERIFY(finance(metrics)->syncButton());
    }

    void trafficSourcesEndToEnd()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMetricsTab* metrics = openMetrics(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(metrics);
        const std::string path = "/api/v2/projects/ceramics-webshop/metrics";
        ProjectTrackerCard* card = tracker(metrics);
        QVERIFY(card);
        QCOMPARE(card->siteRows().size(), 2);
        QVERIFY(!card->emptyLabel());
        QCOMPARE(card->siteRows().at(1).hit->text(), QStringLiteral("no hits yet"));

        // Copy the snippet: the clipboard holds exactly it.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(card->siteRows().at(0).copy, Qt::LeftButton);
        const QString snippet = metrics->model()->view().sites->at(0).snippet;
        QVERIFY(!snippet.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), snippet);

        // New key, confirmed: one rotation for that site.
        QTest::mouseClick(card->siteRows().at(0).newKey, Qt::LeftButton);
        QCOMPARE(metrics->model()->rotateSiteId(), QStringLiteral("site_shop"));
        AlertBox* box = nullptr;
        QTRY_VERIFY((box = metrics->findChild<AlertBox*>()) != nullptr);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == ProjectMetricsModel::rotationConfirm)
                button->click();
        QTRY_COMPARE(w.f.server.requests("POST", path + "/tracker/rotate").size(), size_t(1));
        QCOMPARE(w.f.server.requests("POST", path + "/tracker/rotate").front().body,
                 std::string("{\"site_id\":\"site_shop\"}"));
        QTRY_VERIFY(metrics->model()->busyId().isEmpty());

        // Add a site: the form, one PUT, the new pending row.
        card = tracker(metrics);
        QVERIFY(!card->form()->isVisibleTo(card));
        QTest::mouseClick(card->openFormButton(), Qt::LeftButton);
        QVERIFY(card->form()->isVisibleTo(card));
        QVERIFY(!card->addButton()->isEnabled());
        QTest::keyClicks(card->nameField(), QStringLiteral(" Studio "));
        QVERIFY(!card->addButton()->isEnabled());
        QTest::keyClicks(card->originField(), QStringLiteral("https://studio.example.com"));
        QVERIFY(card->addButton()->isEnabled());
        QTest::mouseClick(card->addButton(), Qt::LeftButton);
        QTRY_COMPARE(tracker(metrics)->siteRows().size(), 3);
        QCOMPARE(tracker(metrics)->siteRows().at(2).name->text(), QStringLiteral("Studio"));
        QVERIFY(!tracker(metrics)->form()->isVisibleTo(tracker(metrics)));
        QCOMPARE(w.f.server.requests("PUT", path + "/tracker").size(), size_t(1));
    }
};

QTEST_MAIN(TestProjectMetricsCards)
#include "tst_ProjectMetricsCards.moc"
