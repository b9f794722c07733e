// The chat screen: the waiting first message is taken once and trimmed, the chat
// model's error shows in the banner until dismissed, and the model runs while the
// screen is shown.

#include "../ViewModels/ChatViewModelTestSupport.h"

#include "ViewModels/ChatModelStore.h"
#include "Views/ChatComposerView.h"
#include "ViewModels/ChatScreenModel.h"
#include "ViewModels/MessageListModel.h"
#include "Views/ChatReconnectingBanner.h"
#include "Views/ChatTranscriptView.h"
#include "Views/ChatView.h"
#include "Views/ComposerToolRow.h"
#include "Views/TokenLabel.h"

#include <QDialog>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace ChatTest;

class tst_ChatView : public QObject {
    Q_OBJECT
    ChatBench bench;

    ChatViewModel::Environment environment() const
    {
        ChatViewModel::Environment env;
        env.api = bench.f->client.get();
        env.cache = bench.cache.get();
        env.sleep = bench.time.sleep();
        env.now = bench.time.clock();
        return env;
    }

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup() { bench.tearDown(); }

    void initialMessage_data()
    {
        QTest::addColumn<QString>("handed"); // null: nothing waits
        QTest::addColumn<QString>("kept");   // null: no first message
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("blanks and line breaks") << QStringLiteral(" \n\t ") << QString();
        QTest::newRow("a word in blanks") << QStringLiteral("  word \n") << QStringLiteral("word");
    }
    void initialMessage()
    {
        QFETCH(QString, handed);
        QFETCH(QString, kept);
        int asked = 0;
        ChatView view(
            employee(),
            [&] {
                ++asked;
                return handed.isNull() ? std::nullopt : std::optional<QString>(handed);
            },
            environment());
        QCOMPARE(asked, 1);
        QCOMPARE(view.initialMessage(), kept.isNull() ? std::nullopt : std::optional<QString>(kept));
        QCOMPARE(view.chat().isThinking(), !kept.isNull()); // the model will send it when it starts
    }

    void errorBanner()
    {
        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        view.show();
        QVERIFY(!view.errorBanner()->isVisible());
        view.chat().setError(QStringLiteral("Could not send the message."));
        QVERIFY(view.errorBanner()->isVisible());
        QCOMPARE(view.errorBanner()->text(), QStringLiteral("Could not send the message."));
        QTest::mouseClick(view.dismissErrorButton(), Qt::LeftButton);
        QCOMPARE(view.chat().error(), std::nullopt);
        QVERIFY(!view.errorBanner()->isVisible());
    }

    // The reconnecting banner follows the chat model.
    void reconnectingBanner()
    {
        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        view.show();
        auto* banner = view.findChild<ChatReconnectingBanner*>(QStringLiteral("reconnectingBanner"));
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        view.chat().setIsReconnecting(true);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->label()->text(), QStringLiteral("RECONNECTING"));
        view.chat().setIsReconnecting(false);
        QVERIFY(!banner->isVisible());
    }

    // A team chat's tools work on the team's settings: its composer has the team's menu.
    void teamChatToolsReadTheTeamsSettings()
    {
        ChatView teamChat(team(), {}, environment());
        QVERIFY(teamChat.composer()->toolRow()->moreButton());
        ChatView employeeChat(employee(), {}, environment());
        QVERIFY(employeeChat.composer()->toolRow()->goalButton());
    }

    // An image link opens the preview sheet; closing the sheet clears the selection.
    void previewSheet()
    {
        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        view.show();
        QVERIFY(view.screen().openWebLink(QUrl(QStringLiteral("https://example.com/chart.png"))));
        const MessageListModel& list = view.transcript()->model();
        QVERIFY(list.artifactPreview());
        QCOMPARE(list.artifactPreview()->artifact.type, QStringLiteral("image"));
        auto sheet = [&view] { return view.findChild<QDialog*>(); };
        QTRY_VERIFY(sheet() && sheet()->isVisible());
        sheet()->reject();
        QVERIFY(!list.artifactPreview());
    }

    // Shown, the screen opens the chat (history, then its stream); hidden, it closes it.
    void showingStartsAndHidingStops()
    {
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        ChatView view(employee(), {}, environment());
        QVERIFY(!view.chat().historyLoaded());
        view.show();
        QTRY_VERIFY(view.chat().historyLoaded());
        QTRY_COMPARE(bench.chat->stream().openConnections(), 1);
        QVERIFY(view.chat().eventStream().isRunning());
        view.hide();
        QVERIFY(!view.chat().eventStream().isRunning());
    }

    // The owner sends and switches to another chat before the service answers; back in
    // the first chat, the message is there as the service stored it, and each chat kept
    // its own draft.
    void switchingAwayMidSend()
    {
        bench.otherChat = std::make_unique<FakeEmployeeChat>(bench.f->server, "a2");
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.chat->holdSends();
        ChatModelStore store(environment());
        {
            ChatView first(employee(), {}, store);
            first.show();
            QTRY_VERIFY(first.chat().historyLoaded());
            QTest::keyClicks(first.composer()->field(), QStringLiteral("the report, please"));
            QTest::keyClick(first.composer()->field(), Qt::Key_Return);
            QTRY_VERIFY(first.chat().hasWorkInFlight());
            QTRY_VERIFY(first.chat().eventStream().isRunning());
        }
        // The screen went away: its chat, kept, stops listening but goes on sending.
        QVERIFY(!store.find(QStringLiteral("a1"))->eventStream().isRunning());
        QVERIFY(store.find(QStringLiteral("a1"))->hasWorkInFlight());
        {
            ChatView second(employee(QStringLiteral("a2")), {}, store);
            second.show();
            QTest::keyClicks(second.composer()->field(), QStringLiteral("unsent"));
            bench.chat->releaseSends();
            QTRY_VERIFY(!store.find(QStringLiteral("a1"))->hasWorkInFlight());
        }
        ChatView back(employee(), {}, store);
        back.show();
        QCOMPARE(ids(back.chat().messages()), (QList<qint64>{1, 2}));
        QCOMPARE(back.chat().messages().last().content, QStringLiteral("the report, please"));
        QCOMPARE(back.composer()->field()->toPlainText(), QString());
        ChatView other(employee(QStringLiteral("a2")), {}, store);
        QCOMPARE(other.composer()->field()->toPlainText(), QStringLiteral("unsent"));
    }
};

QTEST_MAIN(tst_ChatView)
#include "tst_ChatView.moc"
