#include "Views/Widgets/CardButton.h"
#include "Views/Cards/OwnerMemoryPromotionCardView.h"

#include "PendingOutcome.h"
#include "TranscriptFixtures.h"

#include <QLabel>
#include <QTest>

namespace {

OwnerMemoryPromotionCard record(const QString& metadata)
{
    return *OwnerMemoryPromotionCard::from(MessageMetadata{Fixtures::json(metadata)});
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TestOwnerMemoryPromotionCardView : public QObject {
    Q_OBJECT
    PendingOutcome pending;

    std::unique_ptr<OwnerMemoryPromotionCardView> make(const QString& metadata)
    {
        auto card = std::make_unique<OwnerMemoryPromotionCardView>(
            record(metadata), [this](QString choice) { return pending.call(std::move(choice)); });
        card->resize(420, card->heightForWidth(420));
        card->show();
        return card;
    }

private Q_SLOTS:
    void init()
    {
        pending.calls = 0;
        pending.choices.clear();
    }

    void settledByTheRecord_data()
    {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("settled");
        QTest::newRow("undecided") << "" << "";
        QTest::newRow("promote") << "promote" << "Added to your shared profile";
        QTest::newRow("dismiss") << "dismiss" << "Left private to this agent";
    }
    void settledByTheRecord()
    {
        QFETCH(QString, resolution);
        QFETCH(QString, settled);
        const auto card = make(QStringLiteral("{'memory_promotion':{'fact':'Invoices go out on the 1st','agent_count':3},"
                                              "'resolution':'%1'}")
                                   .arg(resolution));
        QCOMPARE(card->settledText(), settled);
        QCOMPARE(card->shareButton()->isVisible(), settled.isEmpty());
        QCOMPARE(card->keepPrivateButton()->isVisible(), settled.isEmpty());
        QStringList texts;
        for (const QLabel* label : card->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("Invoices go out on the 1st")));
        QVERIFY(texts.contains(QStringLiteral("Learned independently by 3 of your agents.")));
    }

    // "Keep private" disables both buttons without a busy label; "Share it" says
    // "Sharing…". A second press while one is out sends nothing.
    void busyLabels()
    {
        const auto card = make("{'memory_promotion':{'fact':'f'}}");
        click(card->keepPrivateButton());
        click(card->shareButton());
        QCOMPARE(pending.choices, QStringList{QStringLiteral("dismiss")});
        QCOMPARE(card->shareButton()->text(), QStringLiteral("Share it"));
        QCOMPARE(card->keepPrivateButton()->text(), QStringLiteral("Keep private"));
        QVERIFY(!card->shareButton()->isEnabled());
        QVERIFY(!card->keepPrivateButton()->isEnabled());
        pending.settle(CardOutcome::failure(QStringLiteral("No agent")));
        QCOMPARE(card->errorText(), QStringLiteral("No agent"));
        QVERIFY(card->shareButton()->isEnabled());
        QCOMPARE(card->settledText(), QString());

        click(card->shareButton());
        QCOMPARE(card->shareButton()->text(), QStringLiteral("Sharing\u2026"));
        pending.settle(CardOutcome::succeeded());
        QCOMPARE(card->settledText(), QStringLiteral("Added to your shared profile"));
        QCOMPARE(card->errorText(), QString());
        QVERIFY(!card->shareButton()->isVisible());
        QCOMPARE(pending.choices, (QStringList{QStringLiteral("dismiss"), QStringLiteral("promote")}));
    }

    void cancelledLeavesItOpen()
    {
        const auto card = make("{'memory_promotion':{'fact':'f'}}");
        click(card->shareButton());
        pending.settle(CardOutcome::cancelled());
        QCOMPARE(card->settledText(), QString());
        QCOMPARE(card->errorText(), QString());
        QCOMPARE(card->decidedChoice(), QString());
        QVERIFY(card->shareButton()->isEnabled());
        QCOMPARE(card->shareButton()->text(), QStringLiteral("Share it"));
    }
};

QTEST_MAIN(TestOwnerMemoryPromotionCardView)
#include "tst_OwnerMemoryPromotionCardView.moc"
