// The Metrics tab's model: which cards a document calls for and the verdict line; loads that
// overlap (the last window's document wins, whatever order the replies come in); a recorded
// value's steps in order; typed values that are and are not numbers; a proposal's answer and the
// reload after it; the key rotation's confirmation and its busy marker until the project's
// screen has heard of it; and writes that outlive the model.

#include "HeldReply.h"
#include "LogCapture.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

using Card = ProjectMetricsModel::Card;
// As with the model's id, "shop" has to match what the models below are built with, or the
// scripted routes would not be the ones asked.
const std::string base = "/api/v2/projects/shop/metrics";

// A manual metric with the fixed value 4. Tests tell documents apart by the ids in them or by how
// many metrics they hold, so the other fields can stay the same.
QJsonObject metric(const QString& id, bool pinned = false, bool editable = true)
{
    QJsonObject m{{"id", id},           {"key", id},          {"source_type", "manual"}, {"label", id.toUpper()},
                  {"definition", "d"}, {"unit", "count"},    {"direction", "higher"},   {"value_state", "value"},
                  {"value", 4},        {"editable", editable}};
    // An unpinned metric has no rank key at all, not a null one, because documentOf decides by the
    // key's presence what to list as pinned.
    if (pinned)
        m.insert("pinned_rank", 1);
    return m;
}

std::string json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// A document with the metrics given; the pinned ones listed as pinned too.
std::string documentOf(const QList<QJsonObject>& metrics, const QJsonObject& more = {})
{
    QJsonArray all;
    QJsonArray pinned;
    for (const QJsonObject& m : metrics) {
        all.append(m);
        if (m.contains("pinned_rank"))
            pinned.append(m);
    }
    // The extra keys go in first, so "metrics" or "pinned" among them would be replaced by the
    // lists built here.
    QJsonObject o = more;
    o.insert("metrics", all);
    o.insert("pinned", pinned);
    return json(o);
}

QJsonObject proposal(const QString& id)
{
    return {{"id", id}, {"kind", "manual_metric"}, {"status", "pending"}, {"rationale", "r"}, {"agent_label", "Elin"}, {"summary", "s"}};
}

} // namespace

class TestProjectMetricsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    int changedCalls = 0;
    std::unique_ptr<HeldReply> changedGate;

    // The callback returns without waiting, which suits tests that just count it. Those that look
    // at the model during the callback build their own.
    std::unique_ptr<ProjectMetricsModel> model()
    {
        return std::make_unique<ProjectMetricsModel>(QStringLiteral("shop"),
                                                     ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
                                                     [this]() -> QCoro::Task<void> {
                                                         ++changedCalls;
                                                         co_return;
                                                     });
    }
    // The handler keeps its own copy of the gate while the test releases the one it holds, so this
    // depends on copies of a HeldReply sharing one state.
    void hold(const std::string& method, const std::string& path, HeldReply held, int status, std::string reply)
    {
        f->server.handle(method, path, [held, status, reply](const httplib::Request&, httplib::Response& res) {
            // The wait blocks the server's handler and not the test, whose event loop goes on;
            // that is how a test can inspect the model with a request under way.
            held.wait();
            res.status = status;
            res.set_content(reply, "application/json");
        });
    }

private Q_SLOTS:
    void init()
    {
        // A new server for each data row, so that requests counted in one row do not include those
        // of the row before.
        f = std::make_unique<LoopbackFixture>();
        changedCalls = 0;
    }
    void cleanup()
    {
        // What is still queued runs before the fixture and its client are gone.
        drainEvents();
        f.reset();
    }

    void theCardsADocumentCallsFor_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QList<int>>("cards");
        const auto m = [](const QString& id, bool pinned) { return metric(id, pinned); };
        // Finance and tracker are expected in each row, even for a bare object. The empty card
        // takes the place of the metric cards and does not stand alone.
        QTest::newRow("nothing at all") << QByteArray("{}") << QList<int>{int(Card::empty), int(Card::finance), int(Card::tracker)};
        // Being present is not enough: an empty proposal list and a breakdown without rows call
        // for no card, so the result equals that of the bare object.
        QTest::newRow("an empty proposal list, breakdowns without rows")
            << QByteArray(R"({"proposals": [], "breakdowns": {"top_pages": []}})")
            << QList<int>{int(Card::empty), int(Card::finance), int(Card::tracker)};
        // With both metrics pinned nothing is left over for the list of the others, so that card
        // goes.
        QTest::newRow("all pinned") << QByteArray(documentOf({m("a", true), m("b", true)}).c_str())
                                    << QList<int>{int(Card::pinned), int(Card::finance), int(Card::tracker)};
        QTest::newRow("none pinned") << QByteArray(documentOf({m("a", false)}).c_str())
                                     << QList<int>{int(Card::allMetrics), int(Card::finance), int(Card::tracker)};
        // This row fixes the full order: one pinned and one unpinned metric call for both metric
        // cards, with proposals before them and the breakdown at the end.
        QTest::newRow("everything")
            << QByteArray(documentOf({m("a", true), m("b", false)},
                                     {{"proposals", QJsonArray{proposal("p")}},
                                      {"breakdowns", QJsonObject{{"top_countries", QJsonArray{QJsonObject{{"country", "SE"}}}}}}})
                              .c_str())
            << QList<int>{int(Card::proposals), int(Card::pinned), int(Card::allMetrics), int(Card::finance), int(Card::tracker), int(Card::breakdown)};
    }
    void theCardsADocumentCallsFor()
    {
        QFETCH(QByteArray, document);
        QFETCH(QList<int>, cards);
        auto mm = model();
        // Before the first reply: the spinner alone.
        QVERIFY(mm->showsSpinner());
        QVERIFY(mm->cards().isEmpty());
        f->server.script("GET", base, {200, document.toStdString()});
        runTask(mm->load());
        QVERIFY(!mm->showsSpinner());
        QList<int> shown;
        for (Card card : mm->cards())
            shown << int(card);
        QCOMPARE(shown, cards);
    }

    void verdicts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("on track") << "on_track" << "On track against the targets you set.";
        // Known statuses are matched whatever their case.
        QTest::newRow("off track in capitals") << "OFF_Track" << "Off track \u2014 at least one pinned KPI is moving the wrong way.";
        QTest::newRow("no data") << "no_data" << "Nothing measured yet. A metric without a value cannot close a goal.";
        // A status without a sentence of its own is turned into words: the underscore becomes a
        // space and each word gets one capital, so "needs_REVIEW" reads "Needs Review".
        QTest::newRow("another status") << "needs_REVIEW" << "Needs Review";
        QTest::newRow("empty: none") << "" << "";
    }
    void verdicts()
    {
        QFETCH(QString, status);
        QFETCH(QString, line);
        QCOMPARE(ProjectMetricsModel::verdictLine(status), line);
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        // The outer spaces go and the comma counts as the decimal point, giving 1.25.
        QTest::newRow("a comma, spaces around") << " 1,25 " << true << 1.25;
        QTest::newRow("negative") << "-3" << true << -3.0;
        // With the comma taken as a decimal point there would be two of them. The text is refused
        // instead of being read as 1234.5 or cut short at 1.234.
        QTest::newRow("grouped the German way") << "1.234,5" << false << 0.0;
        QTest::newRow("a percent sign") << "12%" << false << 0.0;
        // A plain conversion to double can accept "inf", but a recorded value has to be finite and
        // written in decimal digits. "1e999" is refused for the same reason: it exceeds the
        // largest double, about 1.8e308.
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("an overflow") << "1e999" << false << 0.0;
        QTest::newRow("only spaces") << "   " << false << 0.0;
        QTest::newRow("an inner space") << "1 000" << false << 0.0;
        QTest::newRow("a line break after") << "7\n" << true << 7.0;
    }
    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const std::optional<double> read = ProjectMetricsModel::typedNumber(typed);
        QCOMPARE(read.has_value(), isNumber);
        // The value column holds 0.0 as a filler in the refused rows, so it is compared just when
        // a number was read.
        if (read)
            QCOMPARE(*read, value);
    }

    // Two windows chosen in quick succession: the document of the last one shows and loading
    // ends with it, also when the older reply would come last.
    void overlappingLoadsEndWithTheLastWindow()
    {
        auto mm = model();
        HeldReply older;
        // The metric's id carries the window asked for, "w7" or "w90", so the view itself tells
        // whose reply it shows. The request for 7 is the one that waits.
        f->server.handle("GET", base, [older](const httplib::Request& req, httplib::Response& res) {
            const std::string window = req.get_param_value("window");
            if (window == "7")
                older.wait();
            res.status = 200;
            res.set_content(documentOf({metric(QString::fromStdString("w" + window))}), "application/json");
        });
        // Choosing a window starts the load by itself, and loading is already true when the call
        // returns.
        mm->setWindowDays(7);
        QVERIFY(mm->loading());
        mm->setWindowDays(90);
        QCOMPARE(mm->windowDays(), 90);
        // The reply for 7 is still held here, so loading has to end with the newest request and
        // not wait for the older one.
        QTRY_VERIFY(!mm->loading());
        QCOMPARE(mm->view().metrics->first().id, QStringLiteral("w90"));
        older.release();
        drainEvents();
        // That something does not happen cannot be waited for, so the late reply gets 100 ms to
        // arrive before the view is checked again.
        QTest::qWait(100);
        QCOMPARE(mm->view().metrics->first().id, QStringLiteral("w90"));
        QVERIFY(!mm->loading());
        QVERIFY(mm->error().isEmpty());
        // The same window again asks nothing.
        const size_t asked = f->server.requests("GET", base).size();
        mm->setWindowDays(90);
        QCOMPARE(f->server.requests("GET", base).size(), asked);
    }

    void aFailedLoadKeepsTheDocumentAndTheNextClearsTheError()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        // The service's own words become the error, and the one metric of the first load must
        // still be there afterwards.
        f->server.script("GET", base, {500, errorBody("Metrics are being recomputed")});
        runTask(mm->load());
        QCOMPARE(mm->error(), QStringLiteral("Metrics are being recomputed"));
        QCOMPARE(mm->view().metrics->size(), 1);
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        QVERIFY(mm->error().isEmpty());
    }

    // The one error line through reads and writes: a read's failure goes when a read next
    // succeeds; a write's stays until the owner acts again, whatever the reads bring.
    // Steps: "read" (a read that succeeds), "read fails", "pin" (a pin taken), "pin fails",
    // "form" (a value form opened).
    void theErrorLine_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("error");
        // These two texts repeat the replies scripted in theErrorLine and have to change together
        // with them.
        const QString readFailure = QStringLiteral("Metrics are being recomputed");
        const QString pinFailure = QStringLiteral("Five KPIs are pinned already.");
        QTest::newRow("a read's failure goes with the next read") << QStringList{"read fails", "read"} << QString();
        QTest::newRow("a write's failure outlasts a read that succeeds")
            << QStringList{"pin fails", "read"} << pinFailure;
        QTest::newRow("a write's failure over a read's") << QStringList{"read fails", "pin fails"} << pinFailure;
        QTest::newRow("the owner acting again puts the write's failure away")
            << QStringList{"pin fails", "form"} << QString();
        // Both failures are remembered separately, with the write's on top. Opening the form puts
        // away the write's, and the read's, which nothing has ended yet, shows again.
        QTest::newRow("a read's failure stays when the owner opens a form")
            << QStringList{"read fails", "pin fails", "form"} << readFailure;
        // The accepted pin answers with a whole document, which is as good as a successful read.
        QTest::newRow("a write's document ends a read's failure") << QStringList{"read fails", "pin"} << QString();
    }
    void theErrorLine()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, error);
        auto mm = model();
        // The first load gives the document its metric "a"; the pin steps take the first metric
        // and would have none without it.
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        for (const QString& step : steps) {
            if (step == QLatin1String("read")) {
                f->server.script("GET", base, {200, documentOf({metric("a")})});
                runTask(mm->load());
            } else if (step == QLatin1String("read fails")) {
                f->server.script("GET", base, {503, errorBody("Metrics are being recomputed")});
                runTask(mm->load());
            } else if (step == QLatin1String("pin")) {
                f->server.script("PATCH", base + "/a", {200, documentOf({metric("a", true)})});
                runTask(mm->togglePin(mm->view().metrics->first()));
            } else if (step == QLatin1String("pin fails")) {
                f->server.script("PATCH", base + "/a",
                                 {409, R"({"error": "Five KPIs are pinned already.", "code": "pin_limit"})"});
                runTask(mm->togglePin(mm->view().metrics->first()));
            } else {
                // Any step not named above lands here, so a misspelt one would open or close the
                // form instead of failing.
                mm->toggleValueForm(QStringLiteral("a"));
            }
        }
        QCOMPARE(mm->error(), error);
        QCOMPARE(mm->view().metrics->size(), 1); // no failure clears the document
    }

    // A read on its way when a write's document comes began before the write ended: its reply
    // does not replace the write's document, and the window chosen is read again.
    void aWritesDocumentOutranksAReadOnItsWay()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        HeldReply older;
        // The counter is raised by the server's handler and read by the test, hence the atomic;
        // the shared pointer lets the handler's copy and the test's refer to the same number.
        auto reads = std::make_shared<std::atomic<int>>(0);
        f->server.handle("GET", base, [older, reads](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            // fetch_add returns the number before adding, so 0 means the first read. That one is
            // held and carries the old document, without a pin.
            if (reads->fetch_add(1) == 0) {
                older.wait();
                res.set_content(documentOf({metric("a")}), "application/json");
                return;
            }
            // The second metric marks this reply: the old read and the write's document hold one
            // metric each, so a count of two can come just from the read made after the write.
            res.set_content(documentOf({metric("a", true), metric("b")}), "application/json");
        });
        auto reading = mm->load();
        // The pin must not start until the first read has reached the server. Otherwise the read
        // might be sent after the write, and the overlap would not be tested.
        QTRY_COMPARE(reads->load(), 1);
        f->server.script("PATCH", base + "/a", {200, documentOf({metric("a", true)})});
        runTask(mm->togglePin(mm->view().metrics->first()));
        QCOMPARE(mm->view().pinned->size(), 1);
        // Loading ends with the second read while the first is still held, so the old one no
        // longer counts.
        QTRY_VERIFY(!mm->loading());
        older.release();
        // The old read is run to its end so that its reply has really been handled before the view
        // is checked.
        runTask(std::move(reading));
        drainEvents();
        // Exactly two: the held read and the one repeated after the write. More would mean that
        // the late reply set off another.
        QCOMPARE(reads->load(), 2);
        QCOMPARE(mm->view().metrics->size(), 2); // the read asked after the write
        QCOMPARE(mm->view().pinned->size(), 1);
    }

    // The steps of a recorded value: the document, the draft emptied, the form closed, the error
    // cleared, then the project's screen told, and only then the busy marker let go.
    void aRecordedValueInOrder()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        // A copy, so the row stays valid whatever happens to the document it was taken from.
        const ProjectMetricRow row = mm->view().metrics->first();
        mm->toggleValueForm(row.id);
        // "12%" is no number, so the model stops before any request: the form stays open, no
        // marker remains and the server sees no PUT.
        mm->setDraft(row.id, QStringLiteral("12%"));
        runTask(mm->recordValue(row));
        QCOMPARE(mm->error(), ProjectMetricsModel::notANumberText);
        QCOMPARE(mm->openValueId(), row.id);
        QVERIFY(mm->busyId().isEmpty());
        QVERIFY(f->server.requests("PUT", base + "/a/value").empty());

        QJsonObject recorded = metric("a");
        recorded.insert("value", 1.25);
        f->server.script("PUT", base + "/a/value", {200, documentOf({recorded})});
        HeldReply told;
        QList<QString> busyWhileTold;
        // The callback has to read the model, which does not exist yet when the callback is handed
        // over. The pointer is filled in right after construction, before anything can call back.
        ProjectMetricsModel* raw = nullptr;
        auto m2 = std::make_unique<ProjectMetricsModel>(
            QStringLiteral("shop"), ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
            [&]() -> QCoro::Task<void> {
                // What the model shows at the moment it calls back, in this order: marker, draft,
                // open form, error. The expected "a" and three empty texts mean that all is tidied
                // up except the marker.
                busyWhileTold << raw->busyId() << raw->draft("a") << raw->openValueId() << raw->error();
                co_return;
            });
        raw = m2.get();
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(m2->load());
        m2->toggleValueForm("a");
        m2->setDraft("a", QStringLiteral(" 1,25 "));
        // A draft for another metric, to show that recording "a" empties that draft alone.
        m2->setDraft("b", QStringLiteral("kept"));
        runTask(m2->recordValue(m2->view().metrics->first()));
        QCOMPARE(busyWhileTold, (QList<QString>{"a", "", "", ""}));
        QVERIFY(m2->busyId().isEmpty());
        QCOMPARE(m2->view().metrics->first().value, std::optional<double>(1.25));
        QCOMPARE(m2->draft("b"), QStringLiteral("kept"));
        // The typed " 1,25 " leaves as the JSON number 1.25, not as text.
        QCOMPARE(f->server.requests("PUT", base + "/a/value").front().body, std::string(R"({"value":1.25})"));
    }

    void aRefusedValueKeepsTheFormAndTheDraft()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        mm->toggleValueForm("a");
        mm->setDraft("a", QStringLiteral("5"));
        f->server.script("PUT", base + "/a/value", {409, R"({"error": "This metric is measured for you."})"});
        runTask(mm->recordValue(mm->view().metrics->first()));
        QCOMPARE(mm->error(), QStringLiteral("This metric is measured for you."));
        QCOMPARE(mm->openValueId(), QStringLiteral("a"));
        QCOMPARE(mm->draft("a"), QStringLiteral("5"));
        QVERIFY(mm->busyId().isEmpty());
        // The callback belongs to a value that was taken; a refused one changed nothing to tell
        // of.
        QCOMPARE(changedCalls, 0);
        // Opening another form closes this one and clears the line.
        mm->toggleValueForm("b");
        QCOMPARE(mm->openValueId(), QStringLiteral("b"));
        QVERIFY(mm->error().isEmpty());
    }

    void pinningAsksForRankOneOrNone()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({metric("a"), metric("b", true)})});
        runTask(mm->load());
        f->server.script("PATCH", base + "/a", {200, documentOf({metric("a", true), metric("b", true)})});
        // rest() gives the metrics that are not pinned, here "a". Toggling it asks for rank 1
        // although "b" is pinned already.
        runTask(mm->togglePin(mm->view().rest().first()));
        QCOMPARE(f->server.requests("PATCH", base + "/a").front().body, std::string(R"({"pinned_rank":1})"));
        QCOMPARE(mm->view().pinned->size(), 2);
        f->server.script("PATCH", base + "/b", {409, R"({"error": "Five KPIs are pinned already.", "code": "pin_limit"})"});
        // The document now lists "a" and then "b" as pinned, so index 1 is "b". Toggling a pinned
        // metric sends an explicit null, not a body without the key.
        runTask(mm->togglePin(mm->view().pinned->at(1)));
        QCOMPARE(f->server.requests("PATCH", base + "/b").front().body, std::string(R"({"pinned_rank":null})"));
        QCOMPARE(mm->error(), QStringLiteral("Five KPIs are pinned already."));
        // Pinning does not call back at all, neither when "a" was accepted nor when "b" was
        // refused.
        QCOMPARE(changedCalls, 0);
    }

    // A decision clears the line before the reload, so a reload that fails still says so; the
    // reload asks for the window chosen now, and every answer button waits for it.
    void aDecisionReloadsWithTheWindowAndKeepsTheReloadsFailure()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({}, {{"proposals", QJsonArray{proposal("p1")}}})});
        runTask(mm->load());
        // A window chosen before the decision; the last check on "window" shows that the reload
        // asks for 7 and does not fall back on the one loaded first.
        mm->setWindowDays(7);
        QTRY_VERIFY(!mm->loading());
        f->server.script("POST", base + "/proposals/p1", {409, R"({"error": "Answered already.", "code": "proposal_decided"})"});
        // The refusal leaves the proposal in the document, so the same one can be answered again
        // below.
        runTask(mm->decide(mm->view().proposals->first(), true));
        QCOMPARE(mm->error(), QStringLiteral("Answered already."));

        HeldReply reload;
        // Holding the reload separates two moments that would otherwise run together: the decision
        // accepted, with the old error gone, and the reload failed, with a new one.
        hold("GET", base, reload, 503, errorBody("Metrics are being recomputed"));
        f->server.script("POST", base + "/proposals/p1", {200, R"({"ok": true})"});
        auto deciding = mm->decide(mm->view().proposals->first(), false);
        // The reload is still waiting, so the error can have been cleared by the accepted decision
        // alone. The marker, the proposal's id, must outlast that moment.
        QTRY_VERIFY(mm->error().isEmpty());
        QCOMPARE(mm->busyId(), QStringLiteral("p1"));
        reload.release();
        QTRY_VERIFY(mm->busyId().isEmpty());
        QCOMPARE(mm->error(), QStringLiteral("Metrics are being recomputed"));
        // The second answer was given with false, which is sent as "dismiss"; back() skips the
        // refused first answer.
        QCOMPARE(f->server.requests("POST", base + "/proposals/p1").back().body, std::string(R"({"action":"dismiss"})"));
        QCOMPARE(f->server.requests("GET", base).back().params.find("window")->second, std::string("7"));
        QCOMPARE(mm->view().proposals->size(), 1); // the document shown stays
        QCOMPARE(changedCalls, 0);
    }

    // Cancel sends nothing; "Issue a new key" closes the confirmation before the request, and the
    // busy marker stays "tracker" until the project's screen has heard of the new key.
    void theKeyRotation()
    {
        auto mm = model();
        // Asking just remembers the site to confirm. No marker is set and nothing is sent until
        // confirmRotation().
        mm->askRotation("site_shop");
        QCOMPARE(mm->rotateSiteId(), QStringLiteral("site_shop"));
        mm->cancelRotation();
        QVERIFY(mm->rotateSiteId().isEmpty());
        QVERIFY(mm->busyId().isEmpty());
        QVERIFY(f->server.requests("POST", base + "/tracker/rotate").empty());

        bool heard = false;
        auto m2 = std::make_unique<ProjectMetricsModel>(
            QStringLiteral("shop"), ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
            [&heard]() -> QCoro::Task<void> {
                // The 50 ms pause opens a gap between the new document and the end of the
                // callback, in which the marker can be checked.
                auto waiting = cancellableSleep(std::chrono::milliseconds(50), CancellationToken());
                co_await waiting;
                heard = true;
            });
        f->server.script("POST", base + "/tracker/rotate", {200, documentOf({}, {{"currency", "SEK"}})});
        m2->askRotation("site_shop");
        // The call returns with the request still to be answered; the confirmation is closed and
        // the marker set by then, so a second confirmation finds no site.
        m2->confirmRotation();
        QVERIFY(m2->rotateSiteId().isEmpty());
        QCOMPARE(m2->busyId(), ProjectMetricsModel::trackerBusy);
        QTRY_COMPARE(m2->view().currency, std::optional<QString>(QStringLiteral("SEK")));
        QVERIFY(!heard);
        QCOMPARE(m2->busyId(), ProjectMetricsModel::trackerBusy);
        QTRY_VERIFY(m2->busyId().isEmpty());
        QVERIFY(heard);
        // The site's id reached the request although rotateSiteId() was emptied beforehand, so it
        // has to be taken over before the confirmation is cleared.
        QCOMPARE(f->server.requests("POST", base + "/tracker/rotate").front().body, std::string(R"({"site_id":"site_shop"})"));
    }

    // A reply that is no document: the key was rotated, the document shown stays and is read
    // again, and the project's screen hears of it.
    void aRotationWithoutADocumentReadsAgain()
    {
        auto mm = model();
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        // The status says success but the body is no JSON. This is not treated as a failure, since
        // the key has changed, and so no error is shown.
        f->server.script("POST", base + "/tracker/rotate", {200, "<html>ok</html>"});
        f->server.script("GET", base, {200, documentOf({metric("a"), metric("b")})});
        // This goes straight to the rotation without the confirmation, which theKeyRotation
        // covers. The two metrics afterwards come from the reload, as the rotation's reply had
        // none.
        runTask(mm->rotateTrackerKey("site_shop"));
        QCOMPARE(mm->view().metrics->size(), 2);
        QVERIFY(mm->error().isEmpty());
        QCOMPARE(changedCalls, 1);
        QVERIFY(mm->busyId().isEmpty());
    }

    // The owner's own metric: "Add" waits for a label and for quiet; the label goes trimmed with
    // the fixed definition, the unit and the direction; a target goes as the number it reads
    // as, none for an empty one, and one that is not a number stops the request.
    void addingAMetric_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body"); // empty: nothing is sent
        QTest::addColumn<QString>("error");
        // The bodies are compared as text, and QJsonObject writes its keys in alphabetical order.
        // "target" therefore falls between "label" and "unit", which is why the shared beginning
        // stops after the label.
        const QString head = QStringLiteral("{\"definition\":\"Recorded by the project owner.\",\"direction\":\"lower\","
                                            "\"label\":\"Paying cafés\",");
        QTest::newRow("spaces around the label, a comma in the target")
            << " Paying cafés \n" << "1,5" << QString(head + "\"target\":1.5,\"unit\":\"percent\"}") << "";
        QTest::newRow("a space after the target") << "Paying cafés" << "10 \t" << QString(head + "\"target\":10,\"unit\":\"percent\"}") << "";
        QTest::newRow("no target") << "Paying cafés" << "" << QString(head + "\"unit\":\"percent\"}") << "";
        // Blanks count as an empty target: the key is left out and there is no error, unlike
        // "ten", which stops the request.
        QTest::newRow("a target of blanks sends none") << "Paying cafés" << "  " << QString(head + "\"unit\":\"percent\"}") << "";
        QTest::newRow("a target in words") << "Paying cafés" << "ten" << "" << QString(ProjectMetricsModel::targetNotANumberText);
        QTest::newRow("a target with a unit") << "Paying cafés" << "10 %" << "" << QString(ProjectMetricsModel::targetNotANumberText);
        QTest::newRow("an infinite target") << "Paying cafés" << "inf" << "" << QString(ProjectMetricsModel::targetNotANumberText);
        QTest::newRow("a hexadecimal target") << "Paying cafés" << "0x10" << "" << QString(ProjectMetricsModel::targetNotANumberText);
        // With no label the model sends nothing and gives no error either.
        QTest::newRow("a label of blanks and breaks") << " \n\t" << "3" << "" << "";
    }
    void addingAMetric()
    {
        QFETCH(QString, label);
        QFETCH(QString, target);
        QFETCH(QString, body);
        QFETCH(QString, error);
        auto mm = model();
        // The reply is scripted for the refused rows too, so an empty list of requests there shows
        // that the model held back.
        f->server.script("POST", base + "/manual", {200, documentOf({metric("new")})});
        mm->setAddVisible(true);
        mm->setNewUnit(QStringLiteral("percent"));
        mm->setNewDirection(QStringLiteral("lower"));
        mm->setNewLabel(label);
        mm->setNewTarget(target);
        // Whether "Add" is enabled depends here on the label and not on the target: with "ten" it
        // is enabled, and the complaint comes when createMetric() reads the target.
        QCOMPARE(mm->canAddMetric(), !label.trimmed().isEmpty());
        runTask(mm->createMetric());
        QCOMPARE(mm->error(), error);
        const auto sent = f->server.requests("POST", base + "/manual");
        if (body.isEmpty()) {
            QVERIFY(sent.empty());
            QVERIFY(mm->addVisible());
            // The fields still hold the raw text, outer blanks included, so the owner can correct
            // it.
            QCOMPARE(mm->newLabel(), label);
            QCOMPARE(mm->newTarget(), target);
            return;
        }
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sent.front().body), body);
        // Done: the document taken, the label and target emptied, the form hidden, the choices kept.
        QCOMPARE(mm->view().metrics->first().id, QStringLiteral("new"));
        QVERIFY(mm->newLabel().isEmpty() && mm->newTarget().isEmpty());
        QVERIFY(!mm->addVisible());
        QCOMPARE(mm->newUnit(), QStringLiteral("percent"));
        QCOMPARE(mm->newDirection(), QStringLiteral("lower"));
        QVERIFY(mm->busyId().isEmpty());
        // Adding a metric does not call back to the project's screen, even when it succeeds.
        QCOMPARE(changedCalls, 0);
    }

    // While it runs the marker is "new" (no pin, no second "Add"); a refusal keeps everything typed.
    void aRefusedMetricKeepsTheForm()
    {
        auto mm = model();
        HeldReply held;
        // The refusal is held so that the model can be looked at while the request runs.
        hold("POST", base + "/manual", held, 409, R"({"error": "This project has a metric by that name.", "code": "metric_exists"})");
        mm->setAddVisible(true);
        mm->setNewLabel(QStringLiteral("Visitors"));
        mm->setNewTarget(QStringLiteral("12"));
        auto adding = mm->createMetric();
        QCOMPARE(mm->busyId(), ProjectMetricsModel::newMetricBusy);
        // The label is filled in, so it is the running request that disables "Add".
        QVERIFY(!mm->canAddMetric());
        held.release();
        QTRY_VERIFY(mm->busyId().isEmpty());
        QCOMPARE(mm->error(), QStringLiteral("This project has a metric by that name."));
        QVERIFY(mm->addVisible());
        QCOMPARE(mm->newLabel(), QStringLiteral("Visitors"));
        QCOMPARE(mm->newTarget(), QStringLiteral("12"));
        // The header's toggle hides the form and keeps what was typed.
        mm->setAddVisible(false);
        mm->setAddVisible(true);
        QCOMPARE(mm->newLabel(), QStringLiteral("Visitors"));
    }

    // A write holds the project's work while it runs and reaches the service after the model
    // has gone; nothing of it is written then, and how it ended is named in the metrics log.
    void aWriteOutlivesItsModel_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("went through") << 200 << "pinning a metric ended after its view went, and went through";
        QTest::newRow("refused") << 409 << "pinning a metric ended after its view went, and failed: Five KPIs are pinned already.";
    }
    void aWriteOutlivesItsModel()
    {
        QFETCH(int, status);
        QFETCH(QString, line);
        // The work must outlive the model and the write, as the model gets just a pointer to it.
        // It is declared first, and the test waits for the write to let go before it ends.
        WorkInFlight work;
        auto mm = model();
        mm->setWork(&work);
        f->server.script("GET", base, {200, documentOf({metric("a")})});
        runTask(mm->load());
        HeldReply held;
        hold("PATCH", base + "/a", held, status,
             status == 200 ? documentOf({metric("a", true)}) : R"({"error": "Five KPIs are pinned already."})");
        // Capturing starts after the load and before the pin, so the single line compared at the
        // end belongs to the write.
        const LogCapture log("orvane.metrics", true);
        auto pinning = mm->togglePin(mm->view().metrics->first());
        // The work is taken as soon as the call returns, before any reply, so there is no gap in
        // which the project looks idle.
        QVERIFY(work.any());
        // The model goes while the server still holds the reply, so the write has to finish
        // without touching it.
        mm.reset();
        held.release();
        QTRY_COMPARE(f->server.requests("PATCH", base + "/a").size(), size_t(1));
        QTRY_VERIFY(!work.any());
        // The task is run to its end so that its log line is written before the lines are
        // compared.
        runTask(std::move(pinning));
        QCOMPARE(log.lines(), QStringList{line});
    }
};

QTEST_GUILESS_MAIN(TestProjectMetricsModel)
#include "tst_ProjectMetricsModel.moc"
