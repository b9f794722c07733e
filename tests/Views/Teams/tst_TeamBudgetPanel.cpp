// The team budget panel: filled once from the loaded budget, not editable before the
// settings have loaded (a failed load offers "Retry"), the summary and bar, the typed
// amount read strictly, and the usage body.

#include "App/Shell/TeamsWiring.h"
#include "Models/Billing/TokenFormat.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Widgets/PlatformColors.h"
#include "Views/Teams/TeamBudgetBar.h"
#include "Views/Teams/TeamBudgetPanel.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Three paths take part: the budget and the month's spend are read from the chat page, the budget
// is saved by a PATCH to the team, and usage has a read of its own. The two reads can therefore
// end in either order, or fail separately.
const std::string chatPath = "/api/v2/orchestrator-chat/growth";
const std::string teamPath = "/api/v2/teams/growth";
const std::string usagePath = "/api/v2/teams/growth/usage";

// Builds the reply that carries the settings. Amounts are in dollars here, while the panel shows
// and takes tokens at 2,000 to the dollar.
std::string page(double budget, double spend)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("messages"), QJsonArray()},
                                     {QStringLiteral("budget_usd_month"), budget},
                                     {QStringLiteral("month_spend_usd"), spend}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

// Mixes the shapes the panel has to cope with: a cost given as a string, a cost given as a number,
// a member with no cost and a member with no fields at all.
const char* const usage = "{\"total\": {\"tokens\": 10, \"cost_usd\": \"12.5\"}, \"members\": ["
                          "{\"handle\": \"nora-growth\", \"cost_usd\": 9.12}, {\"handle\": \"orchestrator\"}, {}]}";

// A body that is not valid JSON gives an empty object, so a comparison with the expected body
// fails instead of the helper.
QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

} // namespace

// Every test, and every data row, gets a fresh server, view model and panel. Replies are put on
// the loopback server first, then open() builds a panel on the view model, which starts the loads;
// the tests then compare the widgets with the requests recorded. The panel holds on to the view
// model, and the view model works through the fixture's client, so they are built in that order
// and taken down in reverse.
class tst_TeamBudgetPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<TeamMenuViewModel> team;
    std::unique_ptr<TeamBudgetPanel> panel;

    // Opening the panel is what starts its loads, so the replies have to be set before this is
    // called.
    void open()
    {
        panel = std::make_unique<TeamBudgetPanel>(*team);
        panel->show();
    }
    // Opens the panel and waits for both loads.
    void openLoaded(double budget, double spend)
    {
        f->server.script("GET", chatPath, {200, page(budget, spend)});
        f->server.script("GET", usagePath, {200, usage});
        open();
        // The field becomes enabled only when both loads have ended and it has been filled, so
        // this one wait covers all of it.
        QTRY_VERIFY(panel->field()->isEnabled());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        team = std::make_unique<TeamMenuViewModel>(QStringLiteral("growth"), QStringLiteral("Growth"),
                                                   teamMenuServices(*f->client));
    }
    void cleanup()
    {
        // The panel goes first because it refers to the view model. The view model is then ended
        // and its work drained while the server is still up, and the fixture goes last because its
        // client serves the view model.
        panel.reset();
        endAndDrain(team);
        f.reset();
    }

    // Rows pair a budget and a spend in dollars with the text put in the field, the limit text and
    // the bar's colour. At 2,000 tokens to the dollar, a budget of 10 gives "20000" in the field
    // and "20,000" in the label.
    void summary_data()
    {
        QTest::addColumn<double>("budget");
        QTest::addColumn<double>("spend");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("colour"); // accent, orange or danger
        // With a budget of 0 there is nothing to take a percentage of: the limit text says so, and
        // the bar keeps the accent colour although 3 dollars were spent.
        QTest::newRow("no limit") << 0.0 << 3.0 << QStringLiteral("0") << TeamBudgetPanel::noLimitText
                                  << QStringLiteral("accent");
        // This row and the next sit on either side of the change of colour: 7.9 of 10 is 79% and
        // still accent, 8 of 10 is 80% and already orange.
        QTest::newRow("79% in accent") << 10.0 << 7.9 << QStringLiteral("20000")
                                       << QStringLiteral("of \u25C6 20,000 \u00B7 79%") << QStringLiteral("accent");
        QTest::newRow("80% in orange") << 10.0 << 8.0 << QStringLiteral("20000")
                                       << QStringLiteral("of \u25C6 20,000 \u00B7 80%") << QStringLiteral("orange");
        // The text is not capped at 100%, but the bar is: 15 of 10 reads 150% while the fill may
        // not be wider than the bar.
        QTest::newRow("150% stays 150%, full and in danger")
            << 10.0 << 15.0 << QStringLiteral("20000") << QStringLiteral("of \u25C6 20,000 \u00B7 150%")
            << QStringLiteral("danger");
        // 0.5 of 3 is 16.67%, which shows as 16% and not 17%.
        QTest::newRow("a fraction is cut off") << 3.0 << 0.5 << QStringLiteral("6000")
                                               << QStringLiteral("of \u25C6 6,000 \u00B7 16%") << QStringLiteral("accent");
        // 6.25 x 2,000 = 12,500. The field holds the plain digits and the label beside it the
        // grouped ones.
        QTest::newRow("the seed is not grouped") << 6.25 << 0.0 << QStringLiteral("12500")
                                                 << QStringLiteral("of \u25C6 12,500 \u00B7 0%") << QStringLiteral("accent");
    }
    void summary()
    {
        QFETCH(double, budget);
        QFETCH(double, spend);
        QFETCH(QString, seed);
        QFETCH(QString, limit);
        QFETCH(QString, colour);
        openLoaded(budget, spend);
        QCOMPARE(panel->field()->text(), seed);
        // The expected text is made with the same formatter, so this checks which amount is shown;
        // the number format itself is checked by the written-out limit texts.
        QCOMPARE(panel->spentLabel()->text(), QStringLiteral("Spent ") + TokenFormat::diamonds(spend));
        QCOMPARE(panel->limitLabel()->text(), limit);
        // Any colour name other than "orange" and "danger" falls through to accent, so a misspelt
        // name in a row would be compared with accent.
        const QColor expected = colour == QLatin1String("orange") ? PlatformColors::orange.on(panel->bar())
            : colour == QLatin1String("danger")                   ? Theme::danger.on(panel->bar())
                                                                  : Theme::accent.on(panel->bar());
        QCOMPARE(panel->bar()->fillColor(), expected);
        QVERIFY(panel->bar()->fillWidth() <= panel->bar()->width());
    }

    // Before the settings load nothing can be saved: a save would write over a budget
    // the panel never saw. A failed load offers "Retry", which loads and fills the field.
    void failedLoadThenRetry()
    {
        f->server.script("GET", chatPath, {500, "{\"error\": \"Team store offline\"}"});
        f->server.script("GET", usagePath, {200, usage});
        open();
        // The button is fetched once and used throughout: the retry shows and hides it, so its
        // visibility is what tells the states apart.
        QAbstractButton* retry = panel->statusStrip()->retryButton();
        QTRY_VERIFY(retry->isVisibleTo(panel.get()));
        QCOMPARE(panel->statusStrip()->errorLabel()->text(), QStringLiteral("Team store offline"));
        QVERIFY(!panel->field()->isEnabled());
        QVERIFY(!panel->saveButton()->isEnabled());
        // Empty and not "0", because 0 is a real amount here, the one that removes the limit.
        QCOMPARE(panel->field()->text(), QString());
        QCOMPARE(panel->limitLabel()->text(), TeamBudgetPanel::noLimitText);

        // The good reply has to be in place before the click, since the click starts the load.
        f->server.script("GET", chatPath, {200, page(6.25, 1)});
        retry->click();
        QTRY_VERIFY(panel->field()->isEnabled());
        QCOMPARE(panel->field()->text(), QStringLiteral("12500"));
        QVERIFY(!retry->isVisibleTo(panel.get()));
        // One request for the failed load and one for the retry; filling the field takes no
        // further read.
        QCOMPARE(f->server.requests("GET", chatPath).size(), size_t(2));
    }

    // The amount is read exactly: what is not a whole number of tokens is refused with a
    // message and nothing is sent; only 0 removes the limit. The field keeps the text.
    void typedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<double>("usd");
        QTest::addColumn<QString>("message");
        // Refused rows share this message. Their amount in dollars is only a filler, as it is
        // compared only when a request is expected.
        const QString refused = TeamMenuViewModel::budgetInputText;
        // Tokens are turned back into dollars for the request: 12,500 / 2,000 = 6.25.
        QTest::newRow("a whole number") << QStringLiteral("12500") << true << 6.25
                                        << QStringLiteral("Monthly budget set to \u25C6 12,500 \u2713");
        QTest::newRow("0 removes the limit") << QStringLiteral("0") << true << 0.0
                                             << QStringLiteral("Monthly budget removed \u2713");
        QTest::newRow("negative") << QStringLiteral("-300") << false << 0.0 << refused;
        QTest::newRow("a fraction") << QStringLiteral("1.5") << false << 0.0 << refused;
        QTest::newRow("letters") << QStringLiteral("lots") << false << 0.0 << refused;
        // Typed as the panel shows amounts.
        QTest::newRow("grouped digits") << QStringLiteral("12,500") << true << 6.25
                                        << QStringLiteral("Monthly budget set to \u25C6 12,500 \u2713");
        // A space is accepted between groups as well as a comma: 150,000 / 2,000 = 75.
        QTest::newRow("grouped with spaces") << QStringLiteral("150 000") << true << 75.0
                                             << QStringLiteral("Monthly budget set to \u25C6 150,000 \u2713");
        // A comma counts as grouping only where the groups fit. "12,500" is read as 12500, but
        // "12,5" is refused and not taken for 125.
        QTest::newRow("a decimal comma") << QStringLiteral("12,5") << false << 0.0 << refused;
        // Twenty nines are more than a 64-bit integer can hold, and the text must be refused, not
        // wrapped or cut to some other budget.
        QTest::newRow("overflow") << QStringLiteral("99999999999999999999") << false << 0.0 << refused;
    }
    void typedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        QFETCH(double, usd);
        QFETCH(QString, message);
        openLoaded(10, 2);
        f->server.script("PATCH", teamPath, {200, "{\"ok\": true}"});
        panel->field()->setText(typed);
        // Return in the field must not save. The count is checked at once, and the total at the
        // end would also reveal a PATCH that was sent late.
        QTest::keyClick(panel->field(), Qt::Key_Return);
        QCOMPARE(f->server.requests("PATCH", teamPath).size(), size_t(0));
        panel->saveButton()->click();
        if (sent) {
            QTRY_COMPARE(f->server.requests("PATCH", teamPath).size(), size_t(1));
            // The request arriving is not the end of the save. The notice is read only when the
            // view model is no longer busy, after the reply has been handled.
            QTRY_VERIFY(!team->isBusy());
            QCOMPARE(bodyOf(f->server.requests("PATCH", teamPath)[0]),
                     (QJsonObject{{QStringLiteral("budget_usd_month"), usd}}));
            QCOMPARE(panel->statusStrip()->noticeLabel()->text(), message);
        } else {
            QCOMPARE(panel->statusStrip()->errorLabel()->text(), message);
            // A refused amount leaves the stored budget at the 10 that was loaded.
            QCOMPARE(team->budgetUsd(), 10.0);
        }
        drainEvents();
        // Checked after the queued events have run: exactly one PATCH for an accepted amount and
        // none for a refused one.
        QCOMPARE(f->server.requests("PATCH", teamPath).size(), size_t(sent ? 1 : 0));
        // The text stays as it was typed even after a successful save: "12,500" is not rewritten
        // to "12500".
        QCOMPARE(panel->field()->text(), typed);
    }

    // Another panel's load of the settings may still run when this panel's loads end;
    // the field is filled once it arrives, so Save never sends the empty field over a
    // budget the panel has not shown.
    void seededWhenAnEarlierLoadEnds()
    {
        // Holds back the settings while usage is answered at once, the reverse of
        // disabledUntilFilled().
        HeldReply held;
        const std::string body = page(6.25, 1);
        f->server.route("GET", chatPath, [held, body](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(body, "application/json");
        });
        f->server.script("GET", usagePath, {200, usage});
        // Starts the settings load before the panel exists, so the panel opens on a view model
        // that is already loading.
        auto earlier = team->hydrateIfNeeded(); // the coordination panel's, say
        open();
        // Usage having arrived shows that the panel's own work has moved on while the settings are
        // still held. After the events are drained, a field filled or enabled too early would be
        // seen here.
        QTRY_VERIFY(team->usage().has_value());
        drainEvents();
        QVERIFY(!panel->field()->isEnabled());
        QCOMPARE(panel->field()->text(), QString());
        held.release();
        QTRY_VERIFY(panel->field()->isEnabled());
        QCOMPARE(panel->field()->text(), QStringLiteral("12500"));
    }

    // While the usage still loads the settings are in but the field is not filled yet:
    // it stays disabled, so an empty field cannot be saved over the budget.
    void disabledUntilFilled()
    {
        f->server.script("GET", chatPath, {200, page(10, 2)});
        HeldReply held;
        f->server.route("GET", usagePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(usage, "application/json");
        });
        open();
        // isLoaded() speaks for the settings alone and turns true while the usage reply is still
        // held, so it cannot be used as the sign that the field is filled.
        QTRY_VERIFY(team->isLoaded());
        drainEvents();
        QCOMPARE(panel->field()->text(), QString());
        QVERIFY(!panel->field()->isEnabled());
        QVERIFY(!panel->saveButton()->isEnabled());
        held.release();
        // The button is waited for here. By the time it is enabled the field must already hold the
        // stored 10 dollars, as 20000.
        QTRY_VERIFY(panel->saveButton()->isEnabled());
        QCOMPARE(panel->field()->text(), QStringLiteral("20000"));
    }

    // A failed usage read leaves the loading row in place with a total of 0 and reports the
    // failure in the status strip. A second panel on the same view model then reads usage again
    // and shows the figures.
    void usageBody()
    {
        f->server.script("GET", chatPath, {200, page(10, 2)});
        f->server.script("GET", usagePath, {503, "{\"error\": \"Usage is being counted\"}"});
        open();
        QTRY_VERIFY(panel->statusStrip()->errorLabel()->isVisibleTo(panel.get()));
        QCOMPARE(panel->usageBody(), panel->loadingRow());
        QCOMPARE(panel->usageTotalLabel()->text(), QStringLiteral("\u25C6 0"));

        f->server.script("GET", usagePath, {200, usage});
        // The new panel is built before the assignment destroys the old one, so for a moment both
        // are attached to the same view model.
        panel = std::make_unique<TeamBudgetPanel>(*team);
        panel->show();
        QTRY_VERIFY(team->usage().has_value());
        // The total comes from the cost and not from the token count in the reply: "12.5" x 2,000
        // = 25,000, although "tokens" says 10.
        QCOMPARE(panel->usageTotalLabel()->text(), QStringLiteral("\u25C6 25,000"));
        // 9.12 x 2,000 = 18,240. The empty member has no handle and is listed as "Orchestrator",
        // like the orchestrator itself, and a missing cost shows as 0. Neither row is dropped or
        // merged.
        QCOMPARE(panel->usageRows(),
                 (QList<QPair<QString, QString>>{{QStringLiteral("@nora-growth"), QStringLiteral("\u25C6 18,240")},
                                                 {QStringLiteral("Orchestrator"), QStringLiteral("\u25C6 0")},
                                                 {QStringLiteral("Orchestrator"), QStringLiteral("\u25C6 0")}}));
    }

    // An answer with no members is told apart from no answer: the body is the empty view and not
    // the loading row, and a total without a cost reads 0.
    void noMembers()
    {
        f->server.script("GET", chatPath, {200, page(10, 2)});
        f->server.script("GET", usagePath, {200, "{\"total\": {}, \"members\": []}"});
        open();
        QTRY_VERIFY(team->usage().has_value());
        QCOMPARE(panel->usageBody(), panel->emptyUsage());
        QCOMPARE(panel->usageTotalLabel()->text(), QStringLiteral("\u25C6 0"));
    }
};

QTEST_MAIN(tst_TeamBudgetPanel)
#include "tst_TeamBudgetPanel.moc"
