// The money card on a scripted dashboard: hidden until a dashboard worth showing arrives,
// the tiles and their tones, the funnel in key order with money going back in danger, and the
// reconciliation warning.

#include "OffscreenScreen.h"
#include "TestSupport.h"

#include "ViewModels/Billing/EconomicsModel.h"
#include "Views/Billing/EconomicsCard.h"
#include "Views/Widgets/Theme.h"

#include <QLabel>
#include <QTest>

namespace {
const std::string dashboardPath = "/api/v2/economics/dashboard";

QStringList texts(const QList<QLabel*>& labels)
{
    QStringList out;
    for (QLabel* l : labels)
        out << l->text();
    return out;
}

// Reads the tone from the label's palette, so it sees colours set there and not ones set by a
// style sheet.
QColor colorOf(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}
} // namespace

class TestEconomicsCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // The card is built on a reference to this model, so the model must outlive it. `cleanup` ends
    // them in that order, and the order of declaration gives the same.
    std::unique_ptr<EconomicsModel> model;
    std::unique_ptr<EconomicsCard> card;

    // The reply is scripted before the model and the card exist, so the request finds it however
    // early it is sent. A second call would replace both objects.
    EconomicsCard* show(const std::string& reply)
    {
        f->server.script("GET", dashboardPath, {200, reply});
        model = std::make_unique<EconomicsModel>(EconomicsModel::Services{WalletService(*f->client)});
        card = std::make_unique<EconomicsCard>(*model);
        card->resize(600, 200);
        card->show();
        return card.get();
    }

public:
    // Qt Test calls this static hook before it creates the application object, which is the last
    // moment to choose the screen.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // Card first, then the model it refers to, then the server and client that the model's
        // service uses.
        endAndDrain(card);
        endAndDrain(model);
        f.reset();
    }

    void everything()
    {
        EconomicsCard* c = show(R"({"money":{"cash_in_7d":120,"cash_in_30d":1234.5,"refunds_30d":12.5},)"
                                R"("data":{"money_events_30d":4,"unreconciled_30d":1},)"
                                R"("funnel":{"payment.captured":3,"chargeback.opened":1}})");
        QTRY_VERIFY(model->isLoaded());
        QCOMPARE(c->tileValue(QStringLiteral("last 7 days"))->text(), QStringLiteral("$120"));
        // Whole amounts are written without decimals and others with two: 120 gives "$120", 1234.5
        // gives "$1234.50".
        QCOMPARE(c->tileValue(QStringLiteral("last 30 days"))->text(), QStringLiteral("$1234.50"));
        QLabel* refunded = c->tileValue(QStringLiteral("refunded"));
        QCOMPARE(refunded->text(), QStringLiteral("$12.50"));
        QCOMPARE(colorOf(refunded), Theme::danger.on(refunded));
        // The reply names the payment first, yet "chargeback.opened" sorts before
        // "payment.captured", so the chargeback leads.
        QCOMPARE(texts(c->funnelLabels()), (QStringList{"Chargeback", "Paid"}));
        QCOMPARE(texts(c->funnelCounts()), (QStringList{"1", "3"}));
        QCOMPARE(colorOf(c->funnelCounts()[0]), Theme::danger.on(c));
        QCOMPARE(colorOf(c->funnelCounts()[1]), Theme::textPrimary.on(c));
        QCOMPARE(c->unreconciledLabel()->text(), QStringLiteral("1 payments still awaiting reconciliation"));
    }

    // Funnel only: the header and the funnel, no tiles; no refunds: no "refunded" tile.
    void partial()
    {
        EconomicsCard* c = show(R"({"funnel":{"lead.qualified":2}})");
        QTRY_VERIFY(model->isLoaded());
        // A tile that was not built is reported as null.
        QVERIFY(!c->tileValue(QStringLiteral("last 7 days")));
        QCOMPARE(texts(c->funnelLabels()), QStringList{"Qualified"});
        QVERIFY(!c->unreconciledLabel());
    }

    // Seven-day cash and unreconciled payments alone keep the card empty and flat.
    void hidden()
    {
        // The refunds in this reply do not open the card either: it has no 30-day cash and no
        // funnel.
        EconomicsCard* c = show(R"({"money":{"cash_in_7d":40,"refunds_30d":3},"data":{"unreconciled_30d":2}})");
        // Before the reply the card is empty anyway, so the checks count only once the model has
        // loaded.
        QTRY_VERIFY(model->isLoaded());
        QVERIFY(c->findChildren<QLabel*>().isEmpty());
        // An invalid size hint has a height of -1, which passes as flat too.
        QVERIFY(c->sizeHint().height() <= 0);
    }
};

QTEST_MAIN(TestEconomicsCard)
#include "tst_EconomicsCard.moc"
