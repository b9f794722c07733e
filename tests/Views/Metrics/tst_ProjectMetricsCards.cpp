// The finance, traffic sources and visitors cards of the Metrics tab. Over a scripted service:
// the colour of the line on the payment account, the months a card lists and how their cells
// read, and the colour of a site's dot. Through the main window over the stand-in service: a
// revenue sync ("Syncing…" while it runs, the time after), a month recorded through its sheet, a
// payment account connected where none was, an account that no longer reads, a site added, a
// snippet copied, a key replaced after its confirmation; and where the webshop's visitors came
// from.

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
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using Card = ProjectMetricsModel::Card;
const std::string base = "/api/v2/projects/shop/metrics";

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

ProjectTrafficBreakdownCard* breakdown(ProjectMetricsTab* tab)
{
    return qobject_cast<ProjectTrafficBreakdownCard*>(tab->card(Card::breakdown));
}

// The texts of the card's labels, in the order they were made.
QStringList labelTexts(QWidget* card)
{
    QStringList texts;
    for (ThemedLabel* label : card->findChildren<ThemedLabel*>())
        texts.append(label->text());
    return texts;
}

} // namespace

class TestProjectMetricsCards : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ProjectMetricsModel> model;
    std::unique_ptr<ProjectMetricsTab> tab;

    // The tab over a service that answers its read with `document`.
    bool open(const QJsonObject& document)
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("GET", base, {200, QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString()});
        model = std::make_unique<ProjectMetricsModel>(QStringLiteral("shop"),
                                                      ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
                                                      []() -> QCoro::Task<void> { co_return; });
        tab = std::make_unique<ProjectMetricsTab>(model.get());
        tab->resize(760, 1200);
        tab->show();
        return QTest::qWaitForWindowExposed(tab.get()) && QTest::qWaitFor([this] { return !model->loading(); });
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        tab.reset();
        model.reset();
        drainEvents();
        f.reset();
    }

    // The line on the payment account warns only when the service says the account no longer
    // reads; an empty provider is no account at all.
    void theRevenueLine_data()
    {
        QTest::addColumn<QJsonObject>("source");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("warns");
        QTest::newRow("valid") << QJsonObject{{"provider", "paddle"}, {"is_valid", true}} << true << false;
        QTest::newRow("not said") << QJsonObject{{"provider", "paddle"}} << true << false;
        QTest::newRow("invalid") << QJsonObject{{"provider", "paddle"}, {"is_valid", false}} << true << true;
        QTest::newRow("empty provider") << QJsonObject{{"provider", ""}, {"is_valid", false}} << false << false;
    }
    void theRevenueLine()
    {
        QFETCH(QJsonObject, source);
        QFETCH(bool, shown);
        QFETCH(bool, warns);
        QVERIFY(open({{"revenue_source", source}}));
        ProjectFinanceCard* card = finance(tab.get());
        QVERIFY(card);
        QCOMPARE(card->revenueLine() != nullptr, shown);
        QCOMPARE(card->syncButton() != nullptr, shown);
        QCOMPARE(card->reconnectButton() != nullptr, shown);
        QCOMPARE(card->connectButton() == nullptr, shown);
        if (!shown)
            return;
        QCOMPARE(card->revenueLine()->label()->color(),
                 (warns ? Theme::warning : Theme::success).on(card->revenueLine()->label()));
    }

    // The months listed: none without financials, months or any month; the first six of seven
    // in the order sent.
    void theMonthsListed_data()
    {
        QTest::addColumn<QJsonObject>("document");
        QTest::addColumn<QStringList>("months");
        QJsonArray seven;
        QStringList firstSix;
        for (const char* month : {"2026-03", "2026-09", "2026-08", "2026-07", "2026-06", "2026-05", "2026-04"})
            seven.append(QJsonObject{{"month", month}});
        for (qsizetype i = 0; i < 6; ++i)
            firstSix.append(seven.at(i)["month"].toString());
        QTest::newRow("no financials") << QJsonObject{} << QStringList();
        QTest::newRow("no months") << QJsonObject{{"financials", QJsonObject{{"currency", "SEK"}}}} << QStringList();
        QTest::newRow("none recorded") << QJsonObject{{"financials", QJsonObject{{"months", QJsonArray{}}}}}
                                       << QStringList();
        QTest::newRow("seven") << QJsonObject{{"financials", QJsonObject{{"months", seven}}}} << firstSix;
    }
    void theMonthsListed()
    {
        QFETCH(QJsonObject, document);
        QFETCH(QStringList, months);
        QVERIFY(open(document));
        ProjectFinanceCard* card = finance(tab.get());
        QVERIFY(card);
        QCOMPARE(card->shownMonths(), months);
        QCOMPARE(card->emptyLabel() != nullptr, months.isEmpty());
        if (months.isEmpty())
            QCOMPARE(card->emptyLabel()->text(), ProjectFinanceCard::emptyText);
    }

    // A month's four cells: amounts in the document's currency (dollars without one), no cents
    // for a whole amount, a present zero as an amount, a missing figure as a faint dash.
    void aMonthsCells_data()
    {
        QTest::addColumn<QJsonValue>("currency");
        QTest::addColumn<QJsonObject>("month");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("dollars without a currency")
            << QJsonValue() << QJsonObject{{"month", "2026-05"}, {"mrr", 0}, {"revenue", 1200}, {"expenses", 1200.5}}
            << QStringList{"$0", "$1,200", "$1,200.50", "—"};
        QTest::newRow("dollars for an empty one")
            << QJsonValue("") << QJsonObject{{"month", "2026-05"}, {"profit", 1200}}
            << QStringList{"—", "—", "—", "$1,200"};
        QTest::newRow("euros") << QJsonValue("EUR")
                               << QJsonObject{{"month", "2026-05"}, {"revenue", 1200}, {"expenses", 1200.5}}
                               << QStringList{"—", "€1,200", "€1,200.50", "—"};
    }
    void aMonthsCells()
    {
        QFETCH(QJsonValue, currency);
        QFETCH(QJsonObject, month);
        QFETCH(QStringList, cells);
        QJsonObject document{{"financials", QJsonObject{{"months", QJsonArray{month}}}}};
        if (!currency.isUndefined())
            document.insert("currency", currency);
        QVERIFY(open(document));
        ProjectFinanceCard* card = finance(tab.get());
        QVERIFY(card);
        for (int column = 0; column < 4; ++column) {
            ThemedLabel* cell = card->cellValue(0, column);
            QVERIFY(cell);
            QCOMPARE(cell->text(), cells.at(column));
            const bool missing = cells.at(column) == QStringLiteral("—");
            QCOMPARE(cell->color(), (missing ? Theme::textFaint : Theme::textPrimary).on(cell));
        }
    }

    // A site's dot is green for exactly "active".
    void aSitesDot_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");
        QTest::newRow("active") << "active" << true;
        QTest::newRow("capitalised") << "Active" << false;
        QTest::newRow("pending") << "pending" << false;
        QTest::newRow("empty") << "" << false;
    }
    void aSitesDot()
    {
        QFETCH(QString, status);
        QFETCH(bool, active);
        const QJsonObject site{{"id", "s1"}, {"name", "Shop"}, {"status", status}, {"snippet", "<script></script>"},
                               {"public_key", "pk"}};
        QVERIFY(open({{"sites", QJsonArray{site}}}));
        ProjectTrackerCard* card = tracker(tab.get());
        QVERIFY(card);
        QCOMPARE(card->siteRows().size(), 1);
        auto* dot = dynamic_cast<ColorDot*>(card->siteRows().at(0).dot);
        QVERIFY(dot);
        QVERIFY(dot->token() == (active ? Theme::success : Theme::textFaint));
        QVERIFY(!card->emptyLabel());
    }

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

    // The partners' payment account no longer reads: its line warns, and it can be reconnected.
    void anAccountThatNoLongerReads()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMetricsTab* metrics = openMetrics(w, QStringLiteral("wholesale-partners"));
        QVERIFY(metrics);
        ProjectFinanceCard* card = finance(metrics);
        QVERIFY(card && card->revenueLine() && card->reconnectButton());
        QVERIFY(card->revenueLine()->text().startsWith(QStringLiteral("Revenue read from your Lemonsqueezy account \u00B7 synced ")));
        QCOMPARE(card->revenueLine()->label()->color(), Theme::warning.on(card->revenueLine()->label()));
    }

    // Where the webshop's visitors came from: the four lists, six pages of ten, the campaign
    // without a name, the outcome of every campaign with its note, and the countries by flag and
    // code (none for a code that is no country, nothing for a missing one).
    void whereVisitorsCameFrom()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMetricsTab* metrics = openMetrics(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(metrics);
        ProjectTrafficBreakdownCard* card = breakdown(metrics);
        QVERIFY(card);
        QCOMPARE(card->shownTitles(), (QStringList{"Campaigns", "Referrers", "Pages", "Countries"}));
        QVERIFY(card->noteLabel());
        const QStringList texts = labelTexts(card);
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^/"))).size(), 6);
        QVERIFY(texts.contains(QStringLiteral("/wholesale")));
        QVERIFY(!texts.contains(QStringLiteral("/shop/espresso-cups-set-of-six")));
        QVERIFY(texts.contains(QStringLiteral("(none)")));
        QVERIFY(texts.contains(QStringLiteral("(direct)")));
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral(" leads \u00B7 \\d+ orders$"))).size(), 4);
        QVERIFY(texts.contains(QStringLiteral("0 leads \u00B7 0 orders")));
        QVERIFY(texts.contains(QStringLiteral("\U0001F1E9\U0001F1EA DE")));
        QVERIFY(texts.contains(QStringLiteral("XYZ")));
        QVERIFY(texts.contains(QStringLiteral("62%")));
        QVERIFY(texts.contains(QStringLiteral("1,188"))); // Germany's visitors, not its page views
        QVERIFY(!texts.contains(QStringLiteral("1,690")));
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
        // The shop was hit today, so the time of day; the journal waits for its first hit.
        QVERIFY(QRegularExpression(QStringLiteral("^last hit \\d\\d:\\d\\d$")).match(card->siteRows().at(0).hit->text()).hasMatch());
        QVERIFY(dynamic_cast<ColorDot*>(card->siteRows().at(0).dot)->token() == Theme::success);
        QCOMPARE(card->siteRows().at(1).hit->text(), QStringLiteral("no hits yet"));
        QVERIFY(dynamic_cast<ColorDot*>(card->siteRows().at(1).dot)->token() == Theme::textFaint);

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
