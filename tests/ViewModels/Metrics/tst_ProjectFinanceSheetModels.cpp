// The two finance sheets' models. The month: which months are taken, how typed figures read,
// that only the fields seeded or typed into are sent, the stored figures' texts, and the
// figures of the month named shown in every field not typed into (so a save sends back what
// the owner saw); a failure's text, a cancelled save silent. The payment account: when
// "Connect" may run, the key and store id sent trimmed, the provider's hint, the reconnect's
// provider, and the key in no log line.

#include "HeldReply.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Metrics/ProjectFinancialMonthModel.h"
#include "ViewModels/Metrics/ProjectRevenueSourceModel.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// "shop" has to match the project id that month() and account() hand to their models, or scripted
// replies and recorded requests would not be found.
const std::string base = "/api/v2/projects/shop/metrics";

// A figure passed as std::nullopt is one that is not stored, which is not the same as a stored 0.
ProjectFinancialMonth stored(const QString& month, std::optional<double> mrr, std::optional<double> expenses,
                             std::optional<double> customers = std::nullopt)
{
    ProjectFinancialMonth m;
    m.month = month;
    m.mrr = mrr;
    m.expenses = expenses;
    m.payingCustomers = customers;
    return m;
}

// Gives the whole body of the latest PUT to this path; callers pick "month" or the nested "values"
// from it. Without a request, or with a body that is no JSON object, the result is empty.
QJsonObject sentValues(const LocalServer& server, const std::string& path)
{
    const auto requests = server.requests("PUT", path);
    if (requests.empty())
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(requests.back().body)).object();
}

// Qt's message handler is a plain function pointer and cannot capture anything, so the lines are
// gathered in a static list.
QStringList s_logged;
void keepAll(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_logged << message;
}

} // namespace

// Both models get a callback that appends to the same list, so the list's size tells how many
// saves went through. Tests script the server's reply first, then run the save and look at the
// recorded PUT, the model's error text and that list.
class TestProjectFinanceSheetModels : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // An entry without a view is a save that went through with a reply that held none; a failed
    // save adds no entry.
    QList<std::optional<ProjectMetricsView>> saved;

    // An empty month opens a new record, a given one edits that month. The list is what is already
    // stored and supplies the texts of fields not typed into.
    std::unique_ptr<ProjectFinancialMonthModel> month(const QString& given = {}, QList<ProjectFinancialMonth> months = {})
    {
        return std::make_unique<ProjectFinancialMonthModel>(
            QStringLiteral("shop"), QStringLiteral("SEK"), given, std::move(months),
            ProjectFinancialMonthModel::Services{ProjectMetricsService(*f->client)},
            [this](std::optional<ProjectMetricsView> view) { saved << view; });
    }
    // An empty provider means that no account is connected yet; otherwise the model opens for a
    // reconnect with that provider.
    std::unique_ptr<ProjectRevenueSourceModel> account(const QString& connected = {})
    {
        return std::make_unique<ProjectRevenueSourceModel>(
            QStringLiteral("shop"), connected, ProjectRevenueSourceModel::Services{ProjectMetricsService(*f->client)},
            [this](std::optional<ProjectMetricsView> view) { saved << view; });
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        saved.clear();
    }
    // Events still queued are handled while the client and the server exist; only then does the
    // fixture go.
    void cleanup()
    {
        drainEvents();
        f.reset();
    }

    void months_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a month") << "2026-08" << true;
        // Only the shape of four digits, a dash and two digits is checked, not whether the month
        // exists.
        QTest::newRow("only the pattern: a thirteenth month") << "2026-13" << true;
        QTest::newRow("spaces and tabs around") << " \t2026-08  " << true;
        QTest::newRow("one digit for the month") << "2026-8" << false;
        QTest::newRow("two digits for the year") << "26-08" << false;
        QTest::newRow("a slash") << "2026/08" << false;
        // Spaces and tabs around the month are cut, but a line break is not, so a plain
        // QString::trimmed() before the check would wrongly take this one.
        QTest::newRow("a line break after") << "2026-08\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void months()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        auto m = month();
        m->setMonthDraft(typed);
        f->server.script("PUT", base + "/financials", {200, "{}"});
        runTask(m->save());
        // One comparison for both outcomes: the error is empty exactly when the month was taken.
        QCOMPARE(m->error().isEmpty(), taken);
        if (!taken) {
            QCOMPARE(m->error(), ProjectFinancialMonthModel::badMonthText);
            // A refused month is stopped before any request goes out.
            QVERIFY(f->server.requests("PUT", base + "/financials").empty());
            return;
        }
        // Cutting all white space is fine for the expected text, as the cases that get here hold
        // only spaces and tabs around the month.
        QCOMPARE(sentValues(f->server, base + "/financials").value("month").toString(), typed.trimmed());
    }

    void figures_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("sent"); // NaN: null
        // A double column has no empty value, so NaN marks the cases where null is expected or
        // where nothing is sent.
        const double none = std::nan("");
        // The space is skipped and the comma read as the decimal point: "1 500,50" becomes
        // 1500.50.
        QTest::newRow("spaces inside, a decimal comma") << "1 500,50" << true << 1500.5;
        QTest::newRow("a no-break space inside") << "12\u00a0500" << true << 12500.0;
        // With the comma taken as a decimal mark this would be 1.500.50, which is no number. It is
        // refused instead of guessed at.
        QTest::newRow("grouped with commas") << "1,500.50" << false << none;
        // Blank counts as readable: it means no value and is sent as null.
        QTest::newRow("only spaces: no value") << "   " << true << none;
        QTest::newRow("infinity") << "inf" << false << none;
        QTest::newRow("hexadecimal") << "0x10" << false << none;
        QTest::newRow("a currency sign") << "500 kr" << false << none;
    }
    void figures()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(double, sent);
        // The month is valid, so that a failure can only come from the figure.
        auto m = month(QStringLiteral("2026-11"));
        m->setField(QStringLiteral("expenses"), typed);
        f->server.script("PUT", base + "/financials", {200, "{}"});
        runTask(m->save());
        if (!readable) {
            QCOMPARE(m->error(), QStringLiteral("Expenses is not a number."));
            QVERIFY(f->server.requests("PUT", base + "/financials").empty());
            return;
        }
        QVERIFY(m->error().isEmpty());
        const QJsonObject values = sentValues(f->server, base + "/financials").value("values").toObject();
        // A key missing from a QJsonObject gives an undefined value, for which isNull() is false.
        // The check therefore also proves that the key was sent, with an explicit null.
        if (std::isnan(sent))
            QVERIFY(values.value("expenses").isNull());
        else
            QCOMPARE(values.value("expenses").toDouble(), sent);
        // The other core figures, never seeded nor typed into, go without a number.
        QVERIFY(values.value("mrr").isNull());
        QCOMPARE(saved.size(), 1);
    }

    // Only the fields seeded or typed into are in the map; an emptied extended figure is not
    // sent, so what is stored of it stays.
    void onlyDraftedKeys()
    {
        auto m = month(QStringLiteral("2026-11"), {stored(QStringLiteral("2026-11"), 4200, std::nullopt, 61)});
        QVERIFY(m->showExtended());
        // Emptying a field that showed 61 leaves its key in values() without a figure; it does not
        // remove the key.
        m->setField(QStringLiteral("paying_customers"), QString());
        m->setField(QStringLiteral("new_mrr"), QStringLiteral("300"));
        const auto values = m->values();
        QVERIFY(values);
        // "mrr" comes from the stored month, the other two from typing. "expenses" is absent
        // because it was neither stored nor typed.
        QCOMPARE(values->keys(), (QStringList{"mrr", "new_mrr", "paying_customers"}));
        QCOMPARE(values->value("mrr"), std::optional<double>(4200));
        QCOMPARE(values->value("paying_customers"), std::optional<double>());
        f->server.script("PUT", base + "/financials", {200, "{}"});
        runTask(m->save());
        const QJsonObject sent = sentValues(f->server, base + "/financials").value("values").toObject();
        // The request differs from values(): cash_balance, expenses, mrr and revenue go along even
        // when untouched, while the emptied paying_customers is left out. Only new_mrr comes from
        // the extended figures.
        QCOMPARE(sent.keys(), (QStringList{"cash_balance", "expenses", "mrr", "new_mrr", "revenue"}));
    }

    void seedTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Whole figures keep one decimal, so a seeded field reads "1500.0" and not "1500".
        QTest::newRow("whole") << 1500.0 << "1500.0";
        QTest::newRow("a fraction") << 0.25 << "0.25";
        QTest::newRow("a million") << 1e6 << "1000000.0";
        QTest::newRow("negative") << -42.5 << "-42.5";
        QTest::newRow("very large") << 1e20 << "1e+20";
    }
    // The text must read back to exactly the same number, since a save sends what untouched fields
    // show. A rounding here would alter stored figures without anyone typing.
    void seedTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ProjectFinancialMonthModel::figureText(value), text);
        bool readable = false;
        QCOMPARE(ProjectFinancialMonthModel::typedFigure(text, &readable), std::optional<double>(value));
    }

    // A new month opens on this month; every field not typed into shows what is stored for the
    // month the field names, and follows it when the month changes; typed fields stay.
    void theStoredFiguresFollowTheMonth()
    {
        // The two months lack different figures: November has no customers, October no expenses. A
        // text left over from the month shown before would therefore be noticed.
        const QList<ProjectFinancialMonth> months{stored(QStringLiteral("2026-11"), 4200, 21400),
                                                  stored(QStringLiteral("2026-10"), 3900, std::nullopt, 48)};
        auto m = month(QString(), months);
        QCOMPARE(m->title(), QStringLiteral("Record a month"));
        QCOMPARE(m->currencyLine(), QStringLiteral("Amounts in SEK"));
        QCOMPARE(m->monthDraft(), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
        // Stored months alone do not open the extended figures of a new record.
        QVERIFY(!m->showExtended());

        m->setMonthDraft(QStringLiteral("2026-11"));
        QCOMPARE(m->field("mrr"), QStringLiteral("4200.0"));
        QCOMPARE(m->field("expenses"), QStringLiteral("21400.0"));
        // From here "mrr" belongs to the owner: October stores 3900, but the field keeps 4300
        // below, while the untouched "expenses" goes from 21400.0 to empty.
        m->setField(QStringLiteral("mrr"), QStringLiteral("4300"));
        m->setMonthDraft(QStringLiteral("2026-10"));
        QCOMPARE(m->field("mrr"), QStringLiteral("4300"));
        QVERIFY(m->field("expenses").isEmpty());
        QCOMPARE(m->field("paying_customers"), QStringLiteral("48.0"));
        // A month that is not in the list has no figures, so the 48.0 shown for October has to go.
        m->setMonthDraft(QStringLiteral("2026-09"));
        QVERIFY(m->field("paying_customers").isEmpty());

        auto edit = month(QStringLiteral("2026-10"), months);
        QCOMPARE(edit->title(), QStringLiteral("Edit 2026-10"));
        QCOMPARE(edit->monthDraft(), QStringLiteral("2026-10"));
        QVERIFY(edit->showExtended());
        QCOMPARE(edit->field("mrr"), QStringLiteral("3900.0"));
    }

    void aFailedSave()
    {
        auto m = month(QStringLiteral("2026-11"));
        // The service's own text is shown word for word. For the 500 below, whose body is no JSON,
        // the test only asks that some text appears.
        f->server.script("PUT", base + "/financials", {422, errorBody("The currency is locked to SEK.")});
        runTask(m->save());
        QCOMPARE(m->error(), QStringLiteral("The currency is locked to SEK."));
        QVERIFY(!m->busy());
        f->server.script("PUT", base + "/financials", {500, "oops"});
        runTask(m->save());
        QVERIFY(!m->error().isEmpty());
        QVERIFY(saved.isEmpty());
        // A reply that is no document: the save went through, with none.
        QSignalSpy finished(m.get(), &ProjectFinancialMonthModel::finished);
        // The status says the write was done, so this must not look like a failure, or the owner
        // would be led to save again.
        f->server.script("PUT", base + "/financials", {200, "<html>"});
        runTask(m->save());
        QCOMPARE(finished.size(), 1);
        // Exactly one entry: neither of the two failures before it reached the callback.
        QCOMPARE(saved, (QList<std::optional<ProjectMetricsView>>{std::nullopt}));
    }

    // A save holds the project's work while it runs, also when its sheet has gone meanwhile.
    void aSaveHoldsTheProjectsWork()
    {
        // Declared before the model that gets its address, so it is destroyed after it.
        WorkInFlight work;
        auto m = month(QStringLiteral("2026-11"));
        m->setWork(&work);
        HeldReply held;
        // The handler holds a copy, so all copies have to share one state for release() on the
        // outer one to end this wait.
        f->server.handle("PUT", base + "/financials", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content("{}", "application/json");
        });
        auto saving = m->save();
        // True before any event is handled: save() marks the work while it is being called, so
        // there is no moment in which the project looks idle.
        QVERIFY(work.any());
        // The reply is still held, so the model is gone before the save can end.
        m.reset();
        held.release();
        // The mark has to be lifted by the running save itself, since no model is left to do it.
        QTRY_VERIFY(!work.any());
        // The callback is still called after the model has gone, so whatever it captures must live
        // until the save ends; here that is the test object.
        QCOMPARE(saved.size(), 1);
    }

    void connecting_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("sent");
        QTest::newRow("only spaces") << "   " << false << "";
        QTest::newRow("a tab") << "\t" << false << "";
        // Unlike the month, a key may end in a line break, as pasted text often does; it is cut
        // before sending.
        QTest::newRow("a trailing line break") << "pdl_live_abc\n" << true << "pdl_live_abc";
        QTest::newRow("spaces around") << "  pdl_live_abc " << true << "pdl_live_abc";
    }
    void connecting()
    {
        QFETCH(QString, key);
        QFETCH(bool, enabled);
        QFETCH(QString, sent);
        auto m = account();
        m->setApiKey(key);
        QCOMPARE(m->canConnect(), enabled);
        f->server.script("PUT", base + "/revenue-source", {200, "{}"});
        // Called even when canConnect() is false: the method has to refuse by itself and not rely
        // on a disabled button.
        runTask(m->connectAccount());
        if (!enabled) {
            QVERIFY(f->server.requests("PUT", base + "/revenue-source").empty());
            return;
        }
        const QJsonObject body = sentValues(f->server, base + "/revenue-source");
        QCOMPARE(body.value("api_key").toString(), sent);
        // The provider a first connection starts with, as none was picked in this test.
        QCOMPARE(body.value("provider").toString(), QStringLiteral("paddle"));
        // An empty store id is left out of the body instead of being sent as an empty text.
        QVERIFY(!body.contains("product_id"));
        // The key is dropped once the service has accepted it.
        QVERIFY(m->apiKey().isEmpty());
        QCOMPARE(saved.size(), 1);
    }

    void providersAndTheStoreId()
    {
        auto fresh = account();
        QCOMPARE(fresh->title(), QStringLiteral("Connect your payment account"));
        QCOMPARE(fresh->provider(), QStringLiteral("paddle"));
        // The character is the ellipsis: this provider's hint shows how a key begins, while "dodo"
        // below gets a general text.
        QVERIFY(fresh->keyPlaceholder().endsWith(QChar(0x2026)));
        fresh->setProvider(QStringLiteral("dodo"));
        QCOMPARE(fresh->keyPlaceholder(), QStringLiteral("API key"));
        QVERIFY(!fresh->showsStoreId());
        fresh->setProvider(QStringLiteral("lemonsqueezy"));
        QVERIFY(fresh->showsStoreId());
        // Typed while the field is shown; the id survives the change of provider and is sent as
        // "4711" without the blank and the line break.
        fresh->setProductID(QStringLiteral(" 4711\n"));
        fresh->setProvider(QStringLiteral("polar"));
        QVERIFY(!fresh->showsStoreId());
        fresh->setApiKey(QStringLiteral("polar_oat_1"));
        f->server.script("PUT", base + "/revenue-source", {200, "{}"});
        runTask(fresh->connectAccount());
        QCOMPARE(sentValues(f->server, base + "/revenue-source").value("product_id").toString(), QStringLiteral("4711"));
        QVERIFY(QString(ProjectRevenueSourceModel::explanation()).contains(QStringLiteral("Varnel never holds this money.")));

        // A connected provider changes the title and is selected from the start, in place of the
        // default.
        auto again = account(QStringLiteral("polar"));
        QCOMPARE(again->title(), QStringLiteral("Reconnect the payment account"));
        QCOMPARE(again->provider(), QStringLiteral("polar"));
    }

    // Refused and accepted alike, with every category on: the key shows in no line.
    void theKeyIsNeverLogged()
    {
        // The marker sits in the middle of the key, so a log line with only part of the key around
        // it is caught too.
        const QString secret = QStringLiteral("pdl_live_SECRET_9f8e7d");
        s_logged.clear();
        // Debug output is switched on for all categories, since a line that is filtered out would
        // never reach the handler and the test would prove nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(&keepAll);
        auto m = account();
        m->setApiKey(secret);
        f->server.script("PUT", base + "/revenue-source", {422, errorBody("The provider refused this key.")});
        runTask(m->connectAccount());
        QCOMPARE(m->error(), QStringLiteral("The provider refused this key."));
        QCOMPARE(m->apiKey(), secret); // kept for a second try
        f->server.script("PUT", base + "/revenue-source", {200, "{}"});
        // The second try uses the key kept from the refusal; nothing is typed again.
        runTask(m->connectAccount());
        // Put back before the loop, because keepAll() appends to the very list the loop walks
        // through.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        for (const QString& line : std::as_const(s_logged))
            QVERIFY2(!line.contains(QStringLiteral("SECRET")), qPrintable(line));
        QVERIFY(m->apiKey().isEmpty());
    }
};

// A core application is enough, as the models are tested without their sheets; its event loop
// drives the replies.
QTEST_GUILESS_MAIN(TestProjectFinanceSheetModels)
#include "tst_ProjectFinanceSheetModels.moc"
