// The revenue card of an employee goal, driven through its controls: what it shows before
// the first answer, for a goal that is no revenue play and after a failed read, the play
// with its readiness and steps, and the attestation form.

#include "CardHost.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "Models/Goals/GoalRevenue.h"
#include "Views/Goals/GoalRevenueCard.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <atomic>

namespace {

const std::string path = "/api/v2/custom-agents/a1/goals/g1/revenue";
const std::string attestPath = "/api/v2/custom-agents/a1/goals/g1/revenue/attest";

const char* play = R"({"play":{"ress_score":9,"cash_terminal_event":"cash.received","offer":"Logo pack","price":250,
    "currency":"EUR","collection_method":"connector_stripe"},
    "transitions":[{"object_key":"p1","from_state":"payment.captured","to_state":"cash.reversed","proof_ref":"re_1"},
                   {"object_key":"c1","to_state":"cash.received","source":"owner_attestation","created_at":"2026-03-07T09:30:00Z"}]})";

} // namespace

class TestGoalRevenueCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<CardHost> host;

    // The card where it lives: under its goal's row, shown.
    GoalRevenueCard* makeCard(bool showsAbsence = true, const QString& agent = QStringLiteral("a1"))
    {
        host = std::make_unique<CardHost>(QSize(360, 600));
        auto* card = host->place(new GoalRevenueCard(
            new GoalRevenueModel(agent, QStringLiteral("g1"), GoalRevenueService(*f->client)), showsAbsence, true,
            host.get()));
        host->show();
        return card;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        host.reset();
        f.reset();
    }

    // Before the first answer "Checking the deal…"; after a 404 the sentence; a card that
    // does not show absence shows nothing in both.
    void checkingThenNoPlay_data()
    {
        QTest::addColumn<bool>("showsAbsence");
        QTest::newRow("shows absence") << true;
        QTest::newRow("silent") << false;
    }
    void checkingThenNoPlay()
    {
        QFETCH(bool, showsAbsence);
        HeldReply held;
        f->server.handle("GET", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 404;
            res.set_content(R"({"error":"No revenue record"})", "application/json");
        });
        GoalRevenueCard* card = makeCard(showsAbsence);
        QCOMPARE(card->loadingRow()->isVisible(), showsAbsence);
        QVERIFY(!card->absenceLabel()->isVisible());
        held.release();
        QTRY_VERIFY(card->model().loaded());
        QVERIFY(!card->loadingRow()->isVisible());
        QCOMPARE(card->absenceLabel()->isVisible(), showsAbsence);
        QVERIFY(!card->failureRow()->isVisible());
        QVERIFY(!card->playCard()->isVisible());
    }

    void withoutAnEmployeeItKeepsChecking()
    {
        GoalRevenueCard* card = makeCard(true, QString());
        drainEvents();
        QVERIFY(card->loadingRow()->isVisible());
        QVERIFY(f->server.requests().empty());
    }

    // A failed read is not "no revenue play": it says so and Retry reads again.
    void failedReadOffersRetry()
    {
        f->server.script("GET", path, {500, errorBody("Oops")});
        GoalRevenueCard* card = makeCard();
        QTRY_VERIFY(card->failureRow()->isVisible());
        QVERIFY(!card->absenceLabel()->isVisible());
        f->server.script("GET", path, {200, play});
        QTest::mouseClick(card->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(card->playCard()->isVisible());
        QVERIFY(!card->failureRow()->isVisible());
    }

    void showsThePlay()
    {
        f->server.script("GET", path, {200, play});
        GoalRevenueCard* card = makeCard();
        QTRY_VERIFY(card->playCard()->isVisible());
        QCOMPARE(card->levelLabel()->text(), QStringLiteral("hypothesis"));
        QCOMPARE(card->scoreLabel()->text(), QStringLiteral("9/16"));
        QCOMPARE(card->barFraction(), 9 / 16.0);
        QCOMPARE(card->summaryLabel()->text(), QStringLiteral("Logo pack \u00b7 250 EUR \u00b7 via Stripe"));
        QCOMPARE(card->paidWhenLabel()->text(), QStringLiteral("Counts as paid when: Cash received"));
        QVERIFY(card->paidWhenLabel()->isVisible());
        QVERIFY(!card->noStepsLabel()->isVisible());
        QCOMPARE(card->stepLabels().size(), 2);
        QCOMPARE(card->stepLabels()[0]->text(), QStringLiteral("Payment captured \u2192 Refunded"));
        QVERIFY(!card->earlierLabel()->isVisible());
        QCOMPARE(card->currencyField()->text(), QStringLiteral("EUR"));
    }

    // A blank reference is refused on the card and nothing is sent; the button stays free.
    void blankReferenceIsRefused()
    {
        f->server.script("GET", path, {200, play});
        GoalRevenueCard* card = makeCard();
        QTRY_VERIFY(card->playCard()->isVisible());
        QTest::keyClicks(card->amountField(), QStringLiteral("250"));
        QTest::mouseClick(card->recordButton(), Qt::LeftButton);
        QCOMPARE(card->problemLabel()->text(), GoalRevenue::bankRefProblem);
        QVERIFY(card->problemLabel()->isVisible());
        QVERIFY(card->recordButton()->isEnabled());
        QVERIFY(f->server.requests("POST", attestPath).empty());
    }

    // While the attestation and the reload after it run the button reads "Recording…" and
    // stays disabled; afterwards the fields are empty and the notice shows.
    void recordingThroughTheForm()
    {
        f->server.script("GET", path, {200, play});
        GoalRevenueCard* card = makeCard();
        QTRY_VERIFY(card->playCard()->isVisible());
        HeldReply held;
        std::atomic<int> posts = 0;
        f->server.handle("POST", attestPath, [held, &posts](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        QTest::keyClicks(card->bankRefField(), QStringLiteral("TX-9"));
        QTest::keyClicks(card->amountField(), QStringLiteral("250,50"));
        QTest::mouseClick(card->recordButton(), Qt::LeftButton);
        QTest::mouseClick(card->recordButton(), Qt::LeftButton);
        QCOMPARE(card->recordButton()->text(), QStringLiteral("Recording\u2026"));
        QVERIFY(!card->recordButton()->isEnabled());
        held.release();
        QTRY_VERIFY(card->recordButton()->isEnabled());
        QCOMPARE(posts.load(), 1);
        QCOMPARE(card->bankRefField()->text(), QString());
        QCOMPARE(card->amountField()->text(), QString());
        QCOMPARE(card->noticeLabel()->text(), GoalRevenueModel::recordedText);
        QVERIFY(card->noticeLabel()->isVisible());
    }
};

QTEST_MAIN(TestGoalRevenueCard)
#include "tst_GoalRevenueCard.moc"
