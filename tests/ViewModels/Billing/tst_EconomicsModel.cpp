/*
 * Drives EconomicsModel against a loopback server whose dashboard reply each test scripts or holds
 * back. The loading tests run load(), then look at isLoaded(), dashboard() and isShown(), and use
 * the changed signal and the server's request list to tell a real read from a skipped one. The
 * text tests call static functions and need no reply.
 */
#include "ViewModels/Billing/EconomicsModel.h"

#include "HeldReply.h"
#include "TestSupport.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {
const std::string dashboardPath = "/api/v2/economics/dashboard";
}

// The money card's model: read once on success only, a cancelled read writes nothing, and
// the dollar amounts as the card writes them.
class TestEconomicsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<EconomicsModel> model;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        model = std::make_unique<EconomicsModel>(EconomicsModel::Services{WalletService(*f->client)});
    }
    void cleanup()
    {
        // The model goes before the fixture, because its WalletService was built on the fixture's
        // client.
        endAndDrain(model);
        f.reset();
    }

    void usd_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1500.0 << "$1500";
        QTest::newRow("a fraction") << 1234.5 << "$1234.50";
        QTest::newRow("cents") << 12.5 << "$12.50";
        QTest::newRow("zero") << 0.0 << "$0";
        // 0.125 is exact in binary, a true tie between 0.12 and 0.13, and the even last digit is
        // expected.
        QTest::newRow("rounded to two") << 0.125 << "$0.12";
        // The sign stands between the dollar sign and the digits, and is a plain hyphen.
        QTest::newRow("negative whole") << -40.0 << "$-40";
        QTest::newRow("negative fraction") << -0.5 << "$-0.50";
        QTest::newRow("no grouping for millions") << 2500000.0 << "$2500000";
    }
    void usd()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        // German writes 1234,50 and groups with points, so a text that followed the default locale
        // would fail here.
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(EconomicsModel::usd(amount), text);
        QLocale::setDefault(QLocale::c());
    }

    void unreconciled()
    {
        // The noun stays plural for a single payment too.
        QCOMPARE(EconomicsModel::unreconciledText(1), QStringLiteral("1 payments still awaiting reconciliation"));
        QCOMPARE(EconomicsModel::unreconciledText(4), QStringLiteral("4 payments still awaiting reconciliation"));
    }

    // A failed read is not "loaded": the next load asks again; a success is read once.
    void loadedOnlyOnSuccess()
    {
        f->server.script("GET", dashboardPath, {503, errorBody("Try again")});
        runTask(model->load());
        QVERIFY(!model->isLoaded());
        QVERIFY(!model->dashboard());
        f->server.script("GET", dashboardPath, {200, R"({"funnel":{"payment.captured":3}})"});
        // Set up after the failed read, so the one signal counted below belongs to the successful
        // load.
        QSignalSpy changed(model.get(), &EconomicsModel::changed);
        runTask(model->load());
        QVERIFY(model->isLoaded());
        QVERIFY(model->isShown());
        QCOMPARE(changed.size(), 1);
        runTask(model->load());
        // Two requests for three loads: the 503 and the 200. The third load found the model loaded
        // and sent nothing.
        QCOMPARE(f->server.requests("GET", dashboardPath).size(), size_t(2));
    }

    // A dashboard with nothing worth a card is loaded and hidden.
    void loadedButHidden()
    {
        // Cash of 40 and two unreconciled payments are read, yet do not make the card show; the
        // single captured payment in the test above does.
        f->server.script("GET", dashboardPath, {200, R"({"money":{"cash_in_7d":40},"data":{"unreconciled_30d":2}})"});
        runTask(model->load());
        QVERIFY(model->isLoaded());
        QVERIFY(model->dashboard());
        QVERIFY(!model->isShown());
    }

    void aCancelledReadWritesNothing()
    {
        HeldReply held;
        f->server.handle("GET", dashboardPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"funnel":{"payment.captured":3}})", "application/json");
        });
        auto loading = model->load();
        // Waits until the request has reached the server, so that leave() interrupts a read
        // already under way.
        QTRY_COMPARE(f->server.requests("GET", dashboardPath).size(), size_t(1));
        QSignalSpy changed(model.get(), &EconomicsModel::changed);
        model->leave();
        // The handler blocks until this call, so the reply can only come after the model was left.
        held.release();
        runTask(std::move(loading));
        // Gives events still queued a chance to run, so a late write would be caught by the checks
        // below.
        drainEvents();
        QVERIFY(changed.isEmpty());
        QVERIFY(!model->isLoaded());
        QVERIFY(!model->dashboard());
    }
};

QTEST_GUILESS_MAIN(TestEconomicsModel)
#include "tst_EconomicsModel.moc"
