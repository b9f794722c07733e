#include "App/Shell/TranscriptWiring.h"
#include "Views/Transcript/ChatTranscriptView.h"

#include "ChatViewModelTestSupport.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Goals/GoalReviewCardView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QTest>

using namespace ChatTest;

class TestChatTranscriptView : public QObject {
    Q_OBJECT
    StandInChat standIn;
    std::unique_ptr<ChatViewModel> model;

private Q_SLOTS:
    void init() { standIn.setUp(); }
    void cleanup()
    {
        model.reset();
        standIn.tearDown();
    }

    void opensAtTheNewestRowsAndFollowsTheReply()
    {
        model = standIn.open(StandInChat::employee());
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        list.setRenderWindow(10000);
        ChatTranscriptView view(list);
        view.resize(700, 600);
        view.show();
        QVERIFY(view.isAtBottom());
        // The newest message row (goal reviews aside) is a cell near the viewport.
        const auto newest = std::find_if(list.rows().crbegin(), list.rows().crend(), [](const ChatRowItem& row) {
            return row.kind() != ChatRowItem::Kind::goalReview;
        });
        QVERIFY(newest != list.rows().crend());
        QVERIFY(qobject_cast<ChatRowCell*>(view.widgetFor(newest->scrollId())));
        QVERIFY(!view.indexOf(ChatTranscriptView::loadingRowId()));

        // A reply is awaited: the typing row stands at the end, in view.
        auto sending = model->sendQuick(QStringLiteral("One more thing"));
        QTRY_VERIFY(model->isThinking());
        QTRY_VERIFY(view.indexOf(ChatTranscriptView::workingRowId()));
        QVERIFY(view.isAtBottom());
        QTRY_VERIFY(!model->isThinking());
        QTRY_VERIFY(!view.indexOf(ChatTranscriptView::workingRowId()));
    }

    // The chat model answers a revision request without feedback with an error: the card
    // shows it under the form the owner opened, with what was typed kept.
    void aReviewCardShowsTheModelsAnswerInItsOpenForm()
    {
        model = standIn.open(StandInChat::employee());
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        list.setRenderWindow(10000);
        ChatTranscriptView view(list);
        view.resize(700, 600);
        view.show();
        QTRY_VERIFY(!cardsOf(*model).goalReviews().isEmpty());
        const GoalReviewItem review = cardsOf(*model).goalReviews().constFirst();
        const qint64 id = ChatRowItem::syntheticId(review.runId);
        view.scrollToRow(id);
        auto card = [&] { return qobject_cast<GoalReviewCardView*>(view.widgetFor(id)); };
        QTRY_VERIFY(card());
        QTest::mouseClick(card()->needsWorkButton(), Qt::LeftButton);
        QTest::keyClicks(card()->feedbackEditor(), QStringLiteral("   "));
        QTest::mouseClick(card()->sendButton(), Qt::LeftButton);

        QTRY_VERIFY(card() && card()->errorLabel());
        QCOMPARE(card()->errorLabel()->text(), QStringLiteral("Describe what should be changed before requesting a revision."));
        QCOMPARE(card()->mode(), GoalReviewCardView::Mode::needsWork);
        QCOMPARE(card()->feedbackEditor()->toPlainText(), QStringLiteral("   "));
    }

    // A refresh reports its rows, then its status: a status that leaves the rows around the
    // messages as the last build made them lays nothing out again; one that changes them
    // builds the rows anew.
    void aStatusThatChangesNothingLaysNothingOut()
    {
        model = standIn.open(StandInChat::employee());
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        ChatTranscriptView view(list);
        view.resize(700, 600);
        view.show();
        const MessageListView::Row* built = view.rows().constData();
        Q_EMIT list.statusChanged();
        Q_EMIT model->history().isLoadingOlderChanged();
        QCOMPARE(view.rows().constData(), built);

        QSignalSpy rows(&list, &MessageListModel::rowsChanged);
        list.refresh();
        QCOMPARE(rows.count(), 1);
        built = view.rows().constData();
        auto sending = model->sendQuick(QStringLiteral("One more thing"));
        QTRY_VERIFY(view.indexOf(ChatTranscriptView::workingRowId()));
        QVERIFY(view.rows().constData() != built);
        QTRY_VERIFY(!model->isThinking());
    }

    void emptyChatShowsTheEmptyState()
    {
        model = standIn.open(StandInChat::employee(QStringLiteral("emp-3"), QStringLiteral("Iris")));
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        ChatTranscriptView view(list);
        view.resize(700, 600);
        view.show();
        QTRY_VERIFY(view.indexOf(ChatTranscriptView::emptyRowId()));
        QVERIFY(!view.indexOf(ChatTranscriptView::loadingRowId()));
    }
};

QTEST_MAIN(TestChatTranscriptView)
#include "tst_ChatTranscriptView.moc"
