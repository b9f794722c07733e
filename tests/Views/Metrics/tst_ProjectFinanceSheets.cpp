// The two finance sheets as the Metrics tab presents them while its flags are set: the month
// sheet over the document's months (the stored figures in its fields, the unit economics open
// when one of them has a figure), Cancel sending nothing, a save that closes the sheet and
// hands the document to the tab; the payment sheet with its masked key, the provider's hint,
// the store id only for the provider that needs it, "Connect" as the key allows, a refusal in
// the sheet's error line, a connect that outlives its cancelled sheet, and a reply that is no
// document read again by the tab.

#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/ProjectFinancialMonthSheet.h"
#include "Views/Metrics/ProjectMetricsTab.h"
#include "Views/Metrics/ProjectRevenueSourceSheet.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const std::string base = "/api/v2/projects/shop/metrics";

std::string json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

QJsonObject withMonths()
{
    const QJsonObject month{{"month", QDate::currentDate().toString(QStringLiteral("yyyy-MM"))},
                            {"mrr", 4200}, {"expenses", 21400.5}, {"paying_customers", 61}};
    return {{"currency", "EUR"},
            {"financials", QJsonObject{{"months", QJsonArray{month}}}},
            {"revenue_source", QJsonObject{{"provider", "polar"}}}};
}

} // namespace

class TestProjectFinanceSheets : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ProjectMetricsModel> model;
    std::unique_ptr<ProjectMetricsTab> tab;
    int changed = 0;

    void open(const QJsonObject& document)
    {
        f->server.script("GET", base, {200, json(document)});
        model = std::make_unique<ProjectMetricsModel>(QStringLiteral("shop"),
                                                      ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
                                                      [this]() -> QCoro::Task<void> {
                                                          ++changed;
                                                          co_return;
                                                      });
        tab = std::make_unique<ProjectMetricsTab>(model.get());
        tab->resize(760, 900);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        QTRY_VERIFY(!model->loading());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        changed = 0;
    }
    void cleanup()
    {
        tab.reset();
        model.reset();
        drainEvents();
        f.reset();
    }

    void theMonthSheet()
    {
        open(withMonths());
        model->setShowFinancialSheet(true);
        QTRY_VERIFY(tab->monthSheet());
        ProjectFinancialMonthSheet* sheet = tab->monthSheet();
        QCOMPARE(sheet->size(), ProjectFinancialMonthSheet::sheetSize);
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Record a month"));
        QCOMPARE(sheet->monthField()->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
        QCOMPARE(sheet->figureField("mrr")->text(), QStringLiteral("4200.0"));
        QCOMPARE(sheet->figureField("expenses")->text(), QStringLiteral("21400.5"));
        QVERIFY(sheet->figureField("revenue")->text().isEmpty());
        QVERIFY(sheet->extendedGroup()->isVisibleTo(sheet));
        QCOMPARE(sheet->figureField("paying_customers")->text(), QStringLiteral("61.0"));

        // Cancel sends nothing and lowers the flag.
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!tab->monthSheet());
        QVERIFY(!model->showFinancialSheet());
        QVERIFY(f->server.requests("PUT", base + "/financials").empty());

        // A figure that does not read stays in the sheet; a save closes it and the tab takes its document.
        model->setShowFinancialSheet(true);
        QTRY_VERIFY(tab->monthSheet());
        sheet = tab->monthSheet();
        sheet->figureField("revenue")->clear();
        QTest::keyClicks(sheet->figureField("revenue"), QStringLiteral("1,500.50"));
        QTest::keyClick(sheet->figureField("revenue"), Qt::Key_Return);
        QTRY_COMPARE(sheet->errorLine()->text(), QStringLiteral("Revenue is not a number."));
        QVERIFY(sheet->errorLine()->isVisibleTo(sheet));
        sheet->figureField("revenue")->selectAll();
        QTest::keyClicks(sheet->figureField("revenue"), QStringLiteral("36 800"));
        QJsonObject after = withMonths();
        after.insert("overall_status", "on_track");
        f->server.script("PUT", base + "/financials", {200, json(after)});
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!tab->monthSheet());
        QTRY_COMPARE(model->view().overallStatus, std::optional<QString>(QStringLiteral("on_track")));
        QTRY_COMPARE(changed, 1);
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                             f->server.requests("PUT", base + "/financials").back().body))
                                     .object();
        QCOMPARE(sent.value("currency").toString(), QStringLiteral("EUR"));
        const QJsonObject values = sent.value("values").toObject();
        QCOMPARE(values.value("revenue").toDouble(), 36800.0);
        QCOMPARE(values.value("expenses").toDouble(), 21400.5); // shown, so sent back
        QVERIFY(values.value("cash_balance").isNull());
        QCOMPARE(values.value("paying_customers").toDouble(), 61.0);
    }

    void thePaymentSheet()
    {
        open(withMonths());
        model->setShowRevenueSheet(true);
        QTRY_VERIFY(tab->revenueSheet());
        ProjectRevenueSourceSheet* sheet = tab->revenueSheet();
        QCOMPARE(sheet->size(), ProjectRevenueSourceSheet::sheetSize);
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Reconnect the payment account"));
        QCOMPARE(sheet->providerPicker()->currentText(), QStringLiteral("Polar"));
        QCOMPARE(sheet->keyField()->echoMode(), QLineEdit::Password);
        const QString polarHint = sheet->keyField()->placeholderText();
        QVERIFY(polarHint.endsWith(QChar(0x2026)));
        QVERIFY(!sheet->storeBox()->isVisibleTo(sheet));
        sheet->providerPicker()->setCurrentIndex(sheet->providerPicker()->findText(QStringLiteral("Lemon Squeezy")));
        QVERIFY(sheet->storeBox()->isVisibleTo(sheet));
        QVERIFY(sheet->keyField()->placeholderText() != polarHint);
        sheet->providerPicker()->setCurrentIndex(sheet->providerPicker()->findText(QStringLiteral("Dodo Payments")));
        QCOMPARE(sheet->keyField()->placeholderText(), QStringLiteral("API key"));

        QVERIFY(!sheet->connectButton()->isEnabled());
        QTest::keyClicks(sheet->keyField(), QStringLiteral("   "));
        QVERIFY(!sheet->connectButton()->isEnabled());
        QTest::keyClicks(sheet->keyField(), QStringLiteral("dodo_live_1"));
        QVERIFY(sheet->connectButton()->isEnabled());
        f->server.script("PUT", base + "/revenue-source", {422, errorBody("The provider refused this key.")});
        QTest::keyClick(sheet->keyField(), Qt::Key_Return);
        QTRY_COMPARE(sheet->errorLine()->text(), QStringLiteral("The provider refused this key."));
        QVERIFY(tab->revenueSheet());

        // Cancelled while the connect runs: the sheet goes, the connect ends and reaches the tab.
        HeldReply held;
        QJsonObject connected = withMonths();
        connected.insert("revenue_source", QJsonObject{{"provider", "dodo"}});
        f->server.handle("PUT", base + "/revenue-source", [held, connected](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(json(connected), "application/json");
        });
        QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->connectButton()->text(), QStringLiteral("Connecting\u2026"));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!tab->revenueSheet());
        QVERIFY(!model->showRevenueSheet());
        held.release();
        QTRY_COMPARE(model->view().revenueSource->provider, std::optional<QString>(QStringLiteral("dodo")));
        QTRY_COMPARE(changed, 1);
        const std::string body = f->server.requests("PUT", base + "/revenue-source").back().body;
        QVERIFY(body.find("dodo_live_1") != std::string::npos);
        QVERIFY(body.find("   ") == std::string::npos);
    }

    // A reply that is no document: the connect went through, so the sheet closes; the tab keeps
    // what it shows and reads the document again.
    void aSaveWithoutADocumentReadsAgain()
    {
        open(withMonths());
        model->setShowRevenueSheet(true);
        QTRY_VERIFY(tab->revenueSheet());
        ProjectRevenueSourceSheet* sheet = tab->revenueSheet();
        QTest::keyClicks(sheet->keyField(), QStringLiteral("polar_oat_1"));
        f->server.script("PUT", base + "/revenue-source", {200, "<html>ok</html>"});
        QJsonObject reread = withMonths();
        reread.insert("overall_status", "no_data");
        f->server.script("GET", base, {200, json(reread)});
        const size_t reads = f->server.requests("GET", base).size();
        QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
        QTRY_VERIFY(!tab->revenueSheet());
        QTRY_COMPARE(model->view().overallStatus, std::optional<QString>(QStringLiteral("no_data")));
        QCOMPARE(f->server.requests("GET", base).size(), reads + 1);
        QTRY_COMPARE(changed, 1);
        QVERIFY(model->error().isEmpty());
    }
};

QTEST_MAIN(TestProjectFinanceSheets)
#include "tst_ProjectFinanceSheets.moc"
