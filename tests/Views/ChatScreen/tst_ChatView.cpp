// The chat screen: the waiting first message is taken once and trimmed, the chat
// model's error shows in the banner until dismissed, the model runs while the
// screen is shown, and a save started in the preview sheet outlives the sheet.

#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/ChatScreen/ChatArtifactsPanel.h"
#include "Views/ChatScreen/ChatArtifactsPanelRow.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatReconnectingBanner.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Transcript/ArtifactPreviewSheet.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/TokenLabel.h"

#include <QDialog>

#include <QAbstractButton>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QFrame>
#include <QTest>

using namespace ChatTest;

// Each test builds its own ChatView, or a ChatModelStore with several views, over the services of
// one bench, acts on the widgets or on the chat model, and reads the result from the other side.
// The views are locals of the test functions, so they are destroyed before cleanup() takes the
// bench down. A view must not outlive the bench, because its services point at the bench's client
// and cache.
class tst_ChatView : public QObject {
    Q_OBJECT
    ChatBench bench;

    // Takes the ordinary chat services and replaces the cache, the sleep and the clock with the
    // bench's own, so the chat model waits on bench.time and not on real time. It dereferences the
    // client, so it can be called only after init() has set the bench up.
    ChatModelStore::Services environment() const
    {
        ChatViewModel::Services env = chatServices(*bench.f->client.get());
        env.cache = bench.cache.get();
        env.sleep = bench.time.sleep();
        env.now = bench.time.clock();
        return {env, chatScreenServices(*bench.f->client)};
    }

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup() { bench.tearDown(); }

    // A null QString and a blank one are different cases here. Null makes the supplier return
    // nullopt; " \n\t " is a real message that has nothing left after trimming. Both must end as
    // no first message, while "  word \n" must end as "word".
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
        // Counts the calls of the supplier. The view is never shown in this test, so the count of
        // 1 proves that the message is taken during construction and not when the screen appears.
        int asked = 0;
        ChatView view(
            employee(),
            [&] {
                ++asked;
                return handed.isNull() ? std::nullopt : std::optional<QString>(handed);
            },
            environment());
        QCOMPARE(asked, 1);
        // A null "kept" is turned into nullopt before the comparison, so an empty string kept as a
        // first message would fail the test.
        QCOMPARE(view.initialMessage(), kept.isNull() ? std::nullopt : std::optional<QString>(kept));
        QCOMPARE(view.chat().isThinking(), !kept.isNull()); // the model will send it when it starts
    }

    void errorBanner()
    {
        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        // isVisible() is true only when the parents are shown as well, so without this call the
        // later check for a visible banner could not pass.
        view.show();
        QVERIFY(!view.errorBanner()->isVisible());
        view.chat().setError(QStringLiteral("Could not send the message."));
        QVERIFY(view.errorBanner()->isVisible());
        QCOMPARE(view.errorBanner()->text(), QStringLiteral("Could not send the message."));
        QTest::mouseClick(view.dismissErrorButton(), Qt::LeftButton);
        // The click must clear the error in the model, not just hide the label; otherwise the next
        // change in the model could bring the old text back.
        QCOMPARE(view.chat().error(), std::nullopt);
        QVERIFY(!view.errorBanner()->isVisible());
    }

    // A banner that a read of the history put up (the catch-up after a dropped stream) goes
    // once the chat has caught up; one about a send stays, through the same recovery, until
    // the owner dismisses it.
    void aReadsBannerGoesWhenTheChatCatchesUp_data()
    {
        QTest::addColumn<bool>("aboutASend");
        QTest::newRow("the catch-up failed") << false;
        QTest::newRow("a send failed") << true;
    }
    void aReadsBannerGoesWhenTheChatCatchesUp()
    {
        QFETCH(bool, aboutASend);
        bench.chat->seed({message(1, QStringLiteral("user")), message(2, QStringLiteral("assistant"))});
        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        view.show();
        // The opening read and the stream must both be done before a reply is scripted below. A
        // read still under way could take the 503 that is meant for the catch-up, and the test
        // would then cover the wrong moment.
        QTRY_COMPARE(bench.chat->stream().openConnections(), 1);
        QTRY_VERIFY(view.chat().history().isInStep());
        const std::string chatPath = bench.chat->base() + "/chat";

        QString shown;
        if (aboutASend) {
            // The send is run to its end before the stream is dropped, so its error already stands
            // when the recovery begins. That order is what lets the test show that the recovery
            // leaves it alone.
            bench.f->server.script("POST", chatPath, {500, errorBody("The message could not be stored.")});
            view.chat().setInput(QStringLiteral("Plan my week"));
            runTask(view.chat().send());
            shown = QStringLiteral("The message could not be stored.");
        } else {
            // Here nothing is wrong yet: the failure waits for the read that follows the drop, so
            // the banner comes from the catch-up itself.
            bench.f->server.script("GET", chatPath, {503, errorBody("Connection closed")});
            shown = QStringLiteral("Connection closed");
        }
        // Message 3 is new since the opening read. Its id in the list is the later proof that the
        // chat has caught up.
        bench.chat->store(message(3, QStringLiteral("assistant")));
        bench.chat->stream().drop();
        QTRY_VERIFY(view.errorBanner()->isVisible());
        QCOMPARE(view.errorBanner()->text(), shown);

        bench.f->server.script("GET", chatPath, {200, compact({{QStringLiteral("messages"),
                                                               QJsonArray{message(3, QStringLiteral("assistant"))}}})});
        // All three waits are needed before the banner is judged: message 3 is listed, the history
        // is in step and the reconnecting state is over. Checked earlier, a send error that is
        // still showing might just not have been cleared yet.
        QTRY_VERIFY(ids(view.chat().messages()).contains(3));
        QTRY_VERIFY(view.chat().history().isInStep());
        QTRY_VERIFY(!view.chat().isReconnecting());
        if (aboutASend) {
            QVERIFY(view.errorBanner()->isVisible());
            QCOMPARE(view.errorBanner()->text(), shown);
            // Dismissing the send error by hand brings this row to the same end state as the other
            // one, so both share the final checks.
            QTest::mouseClick(view.dismissErrorButton(), Qt::LeftButton);
        }
        QTRY_VERIFY(!view.errorBanner()->isVisible());
        QCOMPARE(view.chat().error(), std::nullopt);
    }

    // The reconnecting banner follows the chat model.
    void reconnectingBanner()
    {
        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        view.show();
        // The banner is found by type and object name, so renaming the object in the view makes
        // the lookup return null and the next check fail.
        auto* banner = view.findChild<ChatReconnectingBanner*>(QStringLiteral("reconnectingBanner"));
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        // The flag is set on the model directly, with no dropped stream. The banner is checked
        // without a wait, so it has to follow the change in the same call.
        view.chat().setIsReconnecting(true);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->label()->text(), QStringLiteral("RECONNECTING"));
        view.chat().setIsReconnecting(false);
        QVERIFY(!banner->isVisible());
    }

    // A team chat's tools work on the team's settings: its composer has the team's menu.
    void teamChatToolsReadTheTeamsSettings()
    {
        // Neither view is shown, so the tool row and its buttons have to exist as soon as the view
        // is constructed.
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
        // The return value says that the link was handled. The address ends in chart.png, and the
        // selection that results must have the type "image".
        QVERIFY(view.screen().openWebLink(QUrl(QStringLiteral("https://example.com/chart.png"))));
        const MessageListModel& list = view.transcript()->model();
        QVERIFY(list.artifactPreview());
        QCOMPARE(list.artifactPreview()->artifact.type, QStringLiteral("image"));
        // The dialog is looked up afresh on each call, because it may not exist yet at the first
        // poll. The null check before isVisible() covers that case.
        auto sheet = [&view] { return view.findChild<QDialog*>(); };
        QTRY_VERIFY(sheet() && sheet()->isVisible());
        // reject() is what Escape does in a QDialog. The selection must be gone when it returns,
        // or the model would go on naming a preview that is closed.
        sheet()->reject();
        QVERIFY(!list.artifactPreview());
    }

    // "Save to disk" in the preview sheet, and the sheet closed while the stand-in holds the
    // download: the save runs to its end, holding the chat's work (its store keeps the chat)
    // until then; the file is written, or the failure shows in the chat's banner.
    void aSaveOutlivesItsSheet_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("refused by the disk") << false;
    }
    void aSaveOutlivesItsSheet()
    {
        QFETCH(bool, writable);
        const std::string path = "/artifacts/report.bin";
        // The handler and the guard below hold copies of this object, and release() on one copy
        // ends wait() on another, so the copies share one gate.
        HeldReply held;
        // The counter is atomic because the HTTP server runs its handlers on threads of its own
        // while the test thread reads the value.
        std::atomic<int> asked = 0;
        bench.f->server.handle("GET", path, [held, &asked](const httplib::Request&, httplib::Response& res) {
            ++asked;
            held.wait();
            res.set_content("the quarterly report", "application/octet-stream");
        });
        // A failing QVERIFY returns from the function at once. The guard then still frees the
        // handler, which would otherwise stay blocked in wait(). On a normal run release() is
        // called twice, here and in the body, so it has to tolerate the second call.
        const auto release = qScopeGuard([held] { held.release(); });
        QTemporaryDir dir;
        // The folder "missing-folder" is never created, so the write fails because of the path.
        // File permissions would be a weaker means, since they do not stop a privileged user.
        const QString target = dir.filePath(writable ? QStringLiteral("Report.bin")
                                                     : QStringLiteral("missing-folder/Report.bin"));

        ChatView view(employee(), {}, environment());
        view.resize(800, 600);
        view.show();
        ArtifactPreviewSelection selection;
        selection.messageID = 1;
        selection.agentID = QStringLiteral("a1");
        selection.artifact.type = QStringLiteral("document");
        selection.artifact.name = QStringLiteral("Report.bin");
        selection.artifact.url = QUrl(QString::fromStdString(bench.f->server.baseURL() + path));
        // Setting the selection in the list model is enough to open the sheet, and it must be
        // there when the call returns: the lookup that follows does not wait.
        view.transcript()->model().setArtifactPreview(selection);
        auto* sheet = view.findChild<ArtifactPreviewSheet*>();
        QVERIFY(sheet && sheet->preview());
        // A QPointer turns null when its object is deleted. That makes the deletion something the
        // test can wait for, where a plain pointer would dangle.
        const QPointer<ChatArtifactPreviewView> preview = sheet->preview();
        // The chooser stands in for the file dialog and must be set before the click, since the
        // click asks it for the target.
        preview->setSaveLocationChooser([target](const QString&) { return target; });
        preview->saveButton()->click();
        // Waits until the request has reached the handler, so the sheet is closed in the middle of
        // the download and not before it began.
        QTRY_COMPARE(asked.load(), 1);
        QVERIFY(view.chat().hasWorkInFlight());

        sheet->dialog()->reject();
        QVERIFY(!view.transcript()->model().artifactPreview());
        QTRY_VERIFY(!preview); // the sheet, its preview and the preview's model are gone
        // The preview's model no longer exists at this point, so the work that is still counted
        // has to belong to the chat.
        QVERIFY(view.chat().hasWorkInFlight());
        held.release();

        QTRY_VERIFY(!view.chat().hasWorkInFlight());
        if (writable) {
            QFile written(target);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("the quarterly report"));
            QVERIFY(!view.errorBanner()->isVisible());
        } else {
            QVERIFY(!QFile::exists(target));
            QVERIFY(view.errorBanner()->isVisible());
            // Just the start of the text is compared, because the rest gives the reason for the
            // failure and can differ between systems.
            QVERIFY(view.errorBanner()->text().startsWith(QLatin1String("Could not save the file: ")));
        }
        // One request in all: opening the preview fetched nothing by itself, and closing the sheet
        // did not make the save start over.
        QCOMPARE(int(bench.f->server.requestCount("GET", path)), 1);
    }

    // The header's "Artifacts" pill lists the chat's artifacts and its shelf; a row opens
    // where the transcript's card would (an image in the list's preview, a document in the
    // side panel), closing the popover; a shelf picture opens in the same preview; a shelf
    // file at a "file:" address goes nowhere, not to the desktop's opener either.
    void artifactsPanelOpensLikeTheTranscript()
    {
        const QString files = QStringLiteral("https://files.example.com/");
        bench.chat->seed(
            {message(1, QStringLiteral("assistant"), QStringLiteral("The swatch."),
                     {{QStringLiteral("image"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Swatch")},
                                                            {QStringLiteral("url"), files + QStringLiteral("swatch.png")}}}}),
             message(2, QStringLiteral("assistant"), QStringLiteral("The plan."),
                     {{QStringLiteral("document"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Plan.pdf")},
                                                               {QStringLiteral("url"), files + QStringLiteral("plan.pdf")}}}})});
        // The first entry repeats the address of message 1's image and has no name. It must be
        // merged with that artifact: 2 artifacts from the messages and 3 shelf files, less 1
        // duplicate, give the 4 rows expected below.
        const QJsonArray shelf{
            QJsonObject{{QStringLiteral("url"), files + QStringLiteral("swatch.png")}},
            QJsonObject{{QStringLiteral("url"), files + QStringLiteral("chart.png")}, {QStringLiteral("name"), QStringLiteral("Chart")}},
            QJsonObject{{QStringLiteral("url"), QStringLiteral("file:///home/owner/notes.txt")},
                        {QStringLiteral("name"), QStringLiteral("Local notes")}}};
        bench.f->server.script("GET", "/api/v2/custom-agents/a1/files", {200, compact({{QStringLiteral("files"), shelf}})});
        QList<QUrl> desktop;
        // The opener is shared by the whole process and captures a local list by reference, so the
        // guard below has to reset it however the test ends.
        AddressOpener::setOpener([&desktop](const QUrl& url) { desktop.append(url); });
        const auto restore = qScopeGuard([] { AddressOpener::setOpener({}); });

        ChatView view(employee(), {}, environment());
        SidePanelModel side(sidePanelServices(APIClient::shared()));
        view.setSidePanel(&side);
        view.resize(1400, 700);
        view.show();
        QTRY_VERIFY(view.chat().history().historyLoaded());
        const MessageListModel& list = view.transcript()->model();
        // Clicks the pill and waits for the shelf to load, because rows read earlier could lack
        // the shelf's files. It returns null when there is no popover, when the popover has no
        // panel or when the wait runs out.
        const auto openPanel = [&view]() -> ChatArtifactsPanel* {
            QTest::mouseClick(view.header()->pill(QStringLiteral("Artifacts")), Qt::LeftButton);
            auto* panel = view.header()->popover() ? view.header()->popover()->findChild<ChatArtifactsPanel*>() : nullptr;
            if (panel && !QTest::qWaitFor([panel] { return !panel->model().isLoadingShelf(); }))
                return nullptr;
            return panel;
        };
        // Finds a row by its exact title and returns null when there is none. Titles are unique in
        // this data, so the first match is the right one.
        const auto row = [](ChatArtifactsPanel* panel, const QString& title) -> ChatArtifactsPanelRow* {
            for (ChatArtifactsPanelRow* r : panel->rows())
                if (r->title() == title)
                    return r;
            return nullptr;
        };

        ChatArtifactsPanel* panel = openPanel();
        QVERIFY(panel);
        QCOMPARE(panel->rows().size(), 4); // Swatch, Plan.pdf, Chart, Local notes
        QTest::mouseClick(row(panel, QStringLiteral("Swatch")), Qt::LeftButton);
        // The popover may close after the click has returned, hence the wait. It must be gone
        // before openPanel() clicks the pill again.
        QTRY_VERIFY(!view.header()->popover());
        QVERIFY(list.artifactPreview());
        // The id 1 shows that the row stands for the message's artifact and not for the shelf
        // entry with the same address.
        QCOMPARE(list.artifactPreview()->messageID, 1);
        view.findChild<QDialog*>()->reject();
        QVERIFY(!list.artifactPreview());

        panel = openPanel();
        QTest::mouseClick(row(panel, QStringLiteral("Plan.pdf")), Qt::LeftButton);
        QTRY_VERIFY(!view.header()->popover());
        QVERIFY(side.content());
        QVERIFY(side.content()->document());
        QCOMPARE(side.content()->document()->artifact.url, std::optional<QUrl>(QUrl(files + QStringLiteral("plan.pdf"))));
        // Empties the side panel, so that the check for no content after the next clicks can tell
        // whether one of them filled it again.
        side.close();

        panel = openPanel();
        // The row with the "file:" address must leave the popover open, because the Chart row is
        // then clicked in the same panel without opening it again.
        QTest::mouseClick(row(panel, QStringLiteral("Local notes")), Qt::LeftButton);
        QTest::mouseClick(row(panel, QStringLiteral("Chart")), Qt::LeftButton);
        QVERIFY(list.artifactPreview());
        QCOMPARE(list.artifactPreview()->artifact.url, std::optional<QUrl>(QUrl(files + QStringLiteral("chart.png"))));
        QVERIFY(!side.content());
        QVERIFY(desktop.isEmpty());
        view.findChild<QDialog*>()->reject();
    }

    // Shown, the screen opens the chat (history, then its stream); hidden, it closes it.
    void showingStartsAndHidingStops()
    {
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        ChatView view(employee(), {}, environment());
        // Construction alone must not load the history; the load belongs to showing the view.
        QVERIFY(!view.chat().history().historyLoaded());
        view.show();
        QTRY_VERIFY(view.chat().history().historyLoaded());
        QTRY_COMPARE(bench.chat->stream().openConnections(), 1);
        QVERIFY(view.chat().eventStream().isRunning());
        view.hide();
        // There is no wait here: the stream has to be stopped by the time hide() returns.
        QVERIFY(!view.chat().eventStream().isRunning());
    }

    // The owner sends and switches to another chat before the service answers; back in
    // the first chat, the message is there as the service stored it, and each chat kept
    // its own draft.
    void switchingAwayMidSend()
    {
        // The second chat lives on the same server under its own id, so requests and drafts of
        // "a1" and "a2" can be told apart.
        bench.otherChat = std::make_unique<FakeEmployeeChat>(bench.f->server, "a2");
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        // Sends stay unanswered until releaseSends(), which makes certain that the switch falls in
        // the middle of the send.
        bench.chat->holdSends();
        // The store owns the chat models and is declared outside the inner scopes. The views come
        // and go over it, and what a later view finds again was kept here.
        ChatModelStore store(environment());
        {
            ChatView first(employee(), {}, store);
            first.show();
            QTRY_VERIFY(first.chat().history().historyLoaded());
            QTest::keyClicks(first.composer()->field(), QStringLiteral("the report, please"));
            QTest::keyClick(first.composer()->field(), Qt::Key_Return);
            QTRY_VERIFY(first.chat().hasWorkInFlight());
            // Both conditions must hold before the screen goes away. Otherwise the check for a
            // stopped stream could pass because the stream had never started.
            QTRY_VERIFY(first.chat().eventStream().isRunning());
        }
        // The screen went away: its chat, kept, stops listening but goes on sending.
        QVERIFY(!store.find(QStringLiteral("a1"))->eventStream().isRunning());
        QVERIFY(store.find(QStringLiteral("a1"))->hasWorkInFlight());
        {
            ChatView second(employee(QStringLiteral("a2")), {}, store);
            second.show();
            QTest::keyClicks(second.composer()->field(), QStringLiteral("unsent"));
            // The reply arrives while the second chat is on screen, so the first chat must take it
            // in with no view attached.
            bench.chat->releaseSends();
            QTRY_VERIFY(!store.find(QStringLiteral("a1"))->hasWorkInFlight());
        }
        ChatView back(employee(), {}, store);
        back.show();
        // Message 1 was seeded and 2 is the id the service gave to the sent text. The list is
        // compared without waiting, since the kept model already holds both when the new view
        // opens.
        QCOMPARE(ids(back.chat().messages()), (QList<qint64>{1, 2}));
        QCOMPARE(back.chat().messages().last().content, QStringLiteral("the report, please"));
        // The sent text must not return as a draft. In the other chat "unsent" was typed without
        // Return, so there it must.
        QCOMPARE(back.composer()->field()->toPlainText(), QString());
        ChatView other(employee(QStringLiteral("a2")), {}, store);
        QCOMPARE(other.composer()->field()->toPlainText(), QStringLiteral("unsent"));
    }
};

QTEST_MAIN(tst_ChatView)
#include "tst_ChatView.moc"
