#include "Views/ChatRowCell.h"

#include "TranscriptFixtures.h"
#include "Views/ArtifactChipsRow.h"
#include "Views/ChatReasoningCardView.h"
#include "Views/MessageBubbleView.h"

#include <QTest>

using namespace Fixtures;

class TestChatRowCell : public QObject {
    Q_OBJECT

    static ChatRowCellInputs inputs(ChatRowItem item)
    {
        ChatRowCellInputs in;
        in.item = std::move(item);
        in.title = QStringLiteral("Mira");
        in.phoneVerifyAgentID = QStringLiteral("emp-1");
        return in;
    }

private Q_SLOTS:
    void rowKinds()
    {
        ChatRowCell group(inputs(ChatRowItem::stepGroup(step(1), {step(2)}, step(3, QStringLiteral("{'status':'done'}")))));
        auto* card = qobject_cast<ChatReasoningCardView*>(group.view());
        QVERIFY(card);
        QVERIFY(!card->isExpanded());

        ChatRowCell chips(inputs(ChatRowItem::artifactChips({artifact(1), artifact(2)})));
        QVERIFY(qobject_cast<ArtifactChipsRow*>(chips.view()));

        GoalReviewItem review;
        review.runId = QStringLiteral("run");
        ChatRowCell nothing(inputs(ChatRowItem::goalReview(review)));
        QVERIFY(!nothing.view());
        QCOMPARE(nothing.heightForWidth(500), 0);
    }

    void bubbleStyle_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<int>("style");
        QTest::newRow("plain") << "Done." << "" << int(MarkdownPresentationStyle::plain);
        QTest::newRow("report") << "## Findings\n\n- One\n- Two" << "" << int(MarkdownPresentationStyle::report);
        // A card not drawn yet reads as a plain bubble.
        QTest::newRow("e-mail card") << "Mail" << "{'kind':'email_inbound'}" << int(MarkdownPresentationStyle::plain);
    }
    void bubbleStyle()
    {
        QFETCH(QString, content);
        QFETCH(QString, metadata);
        QFETCH(int, style);
        ChatRowCell cell(inputs(ChatRowItem::single(reply(4, content, metadata))));
        auto* bubble = qobject_cast<MessageBubbleView*>(cell.view());
        QVERIFY(bubble);
        QCOMPARE(int(bubble->inputs().markdownStyle), style);
        QCOMPARE(bubble->inputs().agentName, QStringLiteral("Mira"));
    }

    void startersReachTheCallback()
    {
        ChatRowCellInputs in = inputs(ChatRowItem::single(reply(4)));
        QString sent;
        in.callbacks.onStarter = [&](const QString& text) { sent = text; };
        ChatRowCell cell(in);
        auto* bubble = qobject_cast<MessageBubbleView*>(cell.view());
        bubble->inputs().onStarter(QStringLiteral("Go on"));
        QCOMPARE(sent, QStringLiteral("Go on"));
    }
};

QTEST_MAIN(TestChatRowCell)
#include "tst_ChatRowCell.moc"
