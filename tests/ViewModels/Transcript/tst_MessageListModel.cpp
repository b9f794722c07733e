#include "App/Shell/ComposerWiring.h"
#include "App/Shell/TranscriptWiring.h"
#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "ViewModels/Transcript/MessageListModel.h"

#include "ChatViewModelTestSupport.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Transcript/TeamFocusPreference.h"

#include <QDirIterator>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ChatTest;

namespace {
// Where keepLine puts its lines, or null to drop them. It points at a list local to one test, so
// it has to go back to null before that list is gone.
QStringList* loggedLines = nullptr;
// Qt takes a plain function pointer as message handler, so this cannot capture a list and reaches
// it through loggedLines instead.
void keepLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (loggedLines)
        loggedLines->append(text);
}

// The content is empty and the role fixed, so messages made here differ in nothing but id and
// metadata.
ChatMessage browserMessage(qint64 id, const QJsonObject& metadata)
{
    return ChatMessage::fromJson(QJsonObject{{"id", id}, {"role", "step"}, {"content", ""}, {"metadata", metadata}});
}
} // namespace

// The message list's rows and every callback a cell receives, against the stand-in
// service's chat: each ends in the chat model, the side panel or a notification.
class TestMessageListModel : public QObject {
    Q_OBJECT
    StandInChat standIn;
    std::unique_ptr<ChatViewModel> model;

    // The server hands back a size_t count, and the cast to int lets QCOMPARE take it next to a
    // plain number, since both sides must have the same type.
    int posts(const std::string& path) const { return int(standIn.f->server.requests("POST", path).size()); }

private Q_SLOTS:
    void init()
    {
        standIn.setUp();
        model = standIn.open(StandInChat::employee());
    }
    // The chat model goes before the service it talks to.
    void cleanup()
    {
        model.reset();
        standIn.tearDown();
        // The opener is process-wide, and a test may have set one that captures its own local list
        // by reference. Clearing it here keeps a later test from writing into a list that no
        // longer exists.
        AddressOpener::setOpener({});
    }

    void rowsAndCells()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        // A window far larger than the seeded chat, so no row is cut off and the counts below
        // cover the whole transcript.
        list.setRenderWindow(10000);
        QVERIFY(!list.rows().isEmpty());
        QCOMPARE(list.cells().size(), list.rows().size());
        QCOMPARE(list.separators().size(), list.rows().size());
        const ChatRowCellInputs& first = *list.cells().constFirst();
        QCOMPARE(first.title, QStringLiteral("Mira"));
        QCOMPARE(first.phoneVerifyAgentID, QStringLiteral("emp-1"));

        // Reading an unchanged chat again keeps every cell (the same objects) and says so.
        const auto before = list.cells();
        QSignalSpy changed(&list, &MessageListModel::rowsChanged);
        list.refresh();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<qsizetype>(), list.rows().size());
        // The lists hold shared pointers, so this compares addresses. Cells rebuilt with equal
        // contents would fail it.
        QCOMPARE(list.cells(), before);
    }

    void windowedRowsShowTheEarlierButton()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        list.setRenderWindow(2);
        const auto rows = std::count_if(list.rows().cbegin(), list.rows().cend(), [](const ChatRowItem& row) {
            return row.kind() != ChatRowItem::Kind::goalReview; // reviews are placed among the drawn rows
        });
        QCOMPARE(rows, 2);
        QVERIFY(list.hasEarlierRows());
    }

    void cardCallbacksReachTheChatModel()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        const ChatRowCellInputs::Callbacks& calls = list.callbacks();

        const qint64 approval = firstOfKind(model->messages(), QStringLiteral("approval_request"))->id;
        // The busy mark must be there as soon as the call returns, before any event is processed.
        // It is what can keep a second press from sending the answer again while the first is on
        // its way.
        calls.onApproval(approval, ApprovalDecision::approve);
        QVERIFY(cardsOf(*model).approvalBusy().contains(approval));
        // The mark goes once the answer has come back, which needs the event loop. The request
        // count is read only after that.
        QTRY_VERIFY(cardsOf(*model).approvalBusy().isEmpty());
        QCOMPARE(posts("/api/v2/custom-agents/emp-1/proposals/" + std::to_string(approval)), 1);

        const qint64 write = firstOfKind(model->messages(), QStringLiteral("memory_write"))->id;
        // These callbacks return tasks, which runTask drives to their end, so the outcome is known
        // here without polling.
        QVERIFY(runTask(calls.onMemoryUndo(write)).isDone());
        const qint64 conflict = firstOfKind(model->messages(), QStringLiteral("memory_disagreement"))->id;
        QVERIFY(runTask(calls.onMemoryConflict(conflict, QStringLiteral("keep_both"))).isDone());
        QCOMPARE(posts("/api/v2/custom-agents/emp-1/memory/resolve"), 1);
    }

    // The payment and phone cards' typed state belongs to their message: the row of the
    // hand-over drawn again after an answer (a new version of the message, new inputs)
    // carries the same state, with what was typed; other rows carry none.
    void cardStatesFollowTheirMessage()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        list.setRenderWindow(10000);
        // The open hand-over and the payment prompt that is not connected yet.
        const auto find = [&list](bool phone) -> std::pair<std::shared_ptr<const ChatRowCellInputs>, qint64> {
            // Looks for the first cell with a matching card and returns it with its message id.
            // Cells can be null, and a cell's item may have no message, so both are checked before
            // the metadata is read.
            for (const auto& cell : list.cells()) {
                const ChatMessage* m = cell ? cell->item.message() : nullptr;
                if (!m)
                    continue;
                const auto handOver = PhoneVerifyCard::from(m->metadata);
                const auto prompt = PaymentSetupPrompt::from(m->metadata);
                // The conditional binds weaker than &&, so this reads as: for the phone, a
                // hand-over that is open; otherwise, a payment prompt with no provider connected.
                if (phone ? handOver && handOver->isOpen() : prompt && !prompt->connectedProvider)
                    return {cell, m->id};
            }
            // The null cell makes the caller's QVERIFY fail, instead of a crash on a card that is
            // not in the seed.
            return {nullptr, 0};
        };
        const auto [phoneCell, phoneId] = find(true);
        QVERIFY(phoneCell && phoneCell->phoneState);
        QVERIFY(!phoneCell->paymentState);
        const auto [paymentCell, paymentId] = find(false);
        QVERIFY(paymentCell && paymentCell->paymentState);
        // The cell's inputs are const, but the state behind the shared pointer is not. Typing
        // therefore changes the state in place without making new inputs, and whoever holds the
        // same pointer sees it.
        paymentCell->paymentState->setValue(QStringLiteral("api_key"), QStringLiteral("pdl_live_typed"));
        const std::shared_ptr<PhoneVerifyCardState> phoneState = phoneCell->phoneState;
        phoneState->setValue(QStringLiteral("+44 7700 900123"));

        const auto card = PhoneVerifyCard::from(phoneCell->item.message()->metadata);
        // The submitted number is read from the typed state, as the card would do it. The answer
        // moves the stored hand-over on to its code stage, which is checked after the refresh.
        QVERIFY(runTask(list.callbacks().onPhoneSubmit(*card, QStringLiteral("emp-1"), std::nullopt,
                                                        QStringLiteral("save_phone"), phoneState->value()))
                    .isDone());
        runTask(list.callbacks().onPhoneVerified());
        // Reads the rows again from the chat's messages. The old phoneCell stays alive through its
        // shared pointer, so the comparison of old and new cell below is a real one.
        list.refresh();
        for (const auto& cell : list.cells()) {
            if (!cell || !cell->item.message())
                continue;
            if (cell->item.message()->id == phoneId) {
                QVERIFY(cell != phoneCell); // the newer record draws a new row...
                QCOMPARE(cell->phoneState, phoneState); // ...with the same typed state
                QCOMPARE(PhoneVerifyCard::from(cell->item.message()->metadata)->stage, PhoneVerifyCard::Stage::code);
            }
            if (cell->item.message()->id == paymentId)
                QCOMPARE(cell->paymentState->value(QStringLiteral("api_key")), QStringLiteral("pdl_live_typed"));
        }
    }

    // A key typed into the payment card reaches the service and nothing else: no log line
    // (every category on), no setting; the card forgets it once the account is connected,
    // and the chat announces the connection.
    void typedKeysLeaveNoTrace()
    {
        QTemporaryDir settings;
        // Settings go to a temporary folder from here on, so the search further down covers the
        // files written during this test and leaves the user's own settings alone.
        useScratchSettings(settings.path(), QStringLiteral("payment-keys"));
        QStringList lines;
        loggedLines = &lines;
        // Turns on categories that are off by default, so a debug line holding the key would be
        // collected as well.
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);

        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        list.setRenderWindow(10000);
        std::shared_ptr<PaymentSetupCardState> state;
        PaymentSetupPrompt prompt;
        for (const auto& cell : list.cells())
            if (const ChatMessage* m = cell ? cell->item.message() : nullptr)
                if (const auto found = PaymentSetupPrompt::from(m->metadata); found && !found->connectedProvider) {
                    // The loop goes on after a match, so if several prompts are open the last one
                    // is used. State and prompt are set together and therefore belong to the same
                    // message.
                    state = cell->paymentState;
                    prompt = *found;
                }
        QVERIFY(state);
        const QString secret = QStringLiteral("pdl_live_9c1f0e7d2b4a");
        // The key is typed with a space in front, while the searches below look for it without the
        // space. They find it whether or not it was trimmed before it leaked.
        state->setValue(QStringLiteral("api_key"), QStringLiteral(" ") + secret);
        state->submit(prompt, list.callbacks().onConnectPayments, list.callbacks().onPaymentsConnected);
        QTRY_VERIFY(!state->isBusy());
        // QSettings writes to disk lazily. Without this the file search could pass just because a
        // written key was still in memory.
        QSettings().sync();

        // Handler, filter and pointer are put back before the results are checked, because a
        // failing check leaves the function at once and would skip this. It also stops the checks'
        // own output from being collected.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        loggedLines = nullptr;
        QCOMPARE(state->connected(), std::optional(PaymentProvider::paddle));
        QVERIFY(state->values().isEmpty());
        QCOMPARE(standIn.f->server.requests("POST", "/api/v2/user/payment-accounts").size(), size_t(1));
        for (const QString& line : std::as_const(lines))
            QVERIFY2(!line.contains(secret), qPrintable(line));
        QDirIterator files(settings.path(), QDir::Files, QDirIterator::Subdirectories);
        // Reads the raw bytes of the files in the scratch folder, so the key would be found under
        // any setting name and in any file there.
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains(secret.toUtf8()));
        }
        // The announcement is an ordinary chat message that arrives after the card is done, so it
        // is waited for and recognised by its exact text.
        QTRY_VERIFY(std::any_of(model->messages().cbegin(), model->messages().cend(), [](const ChatMessage& m) {
            return m.content == ChatCardActions::paymentsConnectedText(PaymentProvider::paddle);
        }));
    }

    void starterIsSentAsTheNextMessage()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        // The callback returns before the message is in the chat. Both role and content are
        // matched, so a reply that repeats the words does not count.
        list.callbacks().onStarter(QStringLiteral("Go ahead"));
        QTRY_VERIFY(std::any_of(model->messages().cbegin(), model->messages().cend(), [](const ChatMessage& m) {
            return m.role == QLatin1String("user") && m.content == QLatin1String("Go ahead");
        }));
    }

    void openingAnEmployeePostsANotification()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        NotificationHub hub;
        list.setHub(&hub);
        QSignalSpy posted(&hub, &NotificationHub::posted);
        list.callbacks().onOpenAgent(QStringLiteral("emp-2"));
        // The notification is out as soon as the callback returns. The signal's first argument is
        // the notification's name and the second its payload, from which objectText reads the
        // employee's id.
        QCOMPARE(posted.count(), 1);
        QCOMPARE(posted.at(0).at(0).toString(), NotificationNames::orvnAgentCreated);
        QCOMPARE(NotificationHub::objectText(posted.at(0).at(1).toMap()), std::optional<QString>(QStringLiteral("emp-2")));
    }

    // "Track as a goal" starts from what the owner asked last: the owner's newest message
    // with text, bold marks dropped, white space collapsed, cut to 140 characters.
    void goalPrefillFromTheOwnersNewestMessage_data()
    {
        QTest::addColumn<QJsonArray>("messages"); // oldest first: {role, content[, parts]}
        QTest::addColumn<QString>("prefill");
        // Builds one message in short form. The parts key is left out when no parts are given, so
        // the reader can tell "no parts" from an empty list.
        const auto m = [](const char* role, const QString& content, const QStringList& parts = {}) {
            QJsonObject o{{"role", role}, {"content", content}};
            if (!parts.isEmpty())
                o.insert("parts", QJsonArray::fromStringList(parts));
            return o;
        };
        // Bold marks go, the three spaces and the tab become one space each, and the trailing
        // spaces are dropped: "Audit the site". The reply is newer but not the owner's, so it is
        // passed over.
        QTest::newRow("the owner's words, not the reply")
            << QJsonArray{m("user", "**Audit**   the\tsite  "), m("assistant", "## Report\n\n**Done**: 3 issues")}
            << "Audit the site";
        QTest::newRow("a blank newest message falls back to the one before")
            << QJsonArray{m("user", "Grow signups"), m("assistant", "On it"), m("user", " \n\t ")} << "Grow signups";
        // The two parts are joined with a space after the marks are dropped, giving "First part
        // second". The word "ignored" in the content does not appear.
        QTest::newRow("message parts stand for the content")
            << QJsonArray{m("user", "ignored", {"First **part**", "second"})} << "First part second";
        QTest::newRow("no message of the owner") << QJsonArray{m("assistant", "A report")} << "";
        // 200 characters give exactly the first 140, with no mark added to show the cut.
        QTest::newRow("cut to 140 characters") << QJsonArray{m("user", QString(200, QLatin1Char('x')))}
                                               << QString(140, QLatin1Char('x'));
    }
    void goalPrefillFromTheOwnersNewestMessage()
    {
        QFETCH(QJsonArray, messages);
        QFETCH(QString, prefill);
        QList<ChatMessage> list;
        qint64 id = 0;
        // Messages get the ids 1, 2, 3 and so on in the order of the row, oldest first. Parts
        // travel in the metadata under msg_parts, not beside the content.
        for (const QJsonValue& value : messages) {
            const QJsonObject o = value.toObject();
            QJsonObject metadata;
            if (o.contains("parts"))
                metadata.insert("msg_parts", o.value("parts"));
            list.append(decoded(message(++id, o.value("role").toString(), o.value("content").toString(), metadata)));
        }
        QCOMPARE(MessageListModel::goalPrefill(list), prefill);
    }

    // The chip's notification names this chat and carries the owner's last request, also
    // once the employee has answered it.
    void trackingAsAGoalOpensTheGoalTool()
    {
        runTask(model->send(QStringLiteral("Track **weekly**  signups")));
        // Waiting for the reply makes the owner's request no longer the last message, so the
        // prefill has to look past the answer to find it.
        QTRY_VERIFY(model->messages().last().role != QLatin1String("user")); // the reply is in

        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        NotificationHub hub;
        list.setHub(&hub);
        QSignalSpy posted(&hub, &NotificationHub::posted);
        list.openGoalFromReport();
        QCOMPARE(posted.count(), 1);
        QCOMPARE(posted.at(0).at(0).toString(), NotificationNames::orvnOpenGoalTool);
        const QVariantMap payload = posted.at(0).at(1).toMap();
        QCOMPARE(NotificationHub::objectText(payload), std::optional<QString>(QStringLiteral("emp-1")));
        // The bold marks and the double space of the sent text are gone, so the payload carries
        // the cleaned prefill and not the raw message.
        QCOMPARE(payload.value(NotificationNames::prefillKey).toString(), QStringLiteral("Track weekly signups"));
    }

    // Addresses leave only when they are http or https.
    void addressesGoThroughTheCheck()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        list.setSidePanel(&panel);
        QList<QUrl> opened;
        // Replaces the real opening of an address by a note in a local list, so no browser starts
        // during the test. The list is captured by reference, and cleanup drops the opener again.
        AddressOpener::setOpener([&](const QUrl& url) { opened.append(url); });

        list.callbacks().onOpenWebURL(QUrl(QStringLiteral("javascript:alert(1)")));
        list.callbacks().onOpenWebURL(QUrl(QStringLiteral("https://example.com/a")));
        // Two addresses were passed in and one was noted: the javascript one is dropped without an
        // error.
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.com/a"))}));

        list.callbacks().onOpenAttachment(QStringLiteral("x.sh"), QUrl(QStringLiteral("file:///etc/passwd")));
        // The file address was refused before it reached the panel, which still has no content at
        // all. The next call uses the same callback with an https address and does fill it.
        QVERIFY(!panel.content());
        list.callbacks().onOpenAttachment(QStringLiteral("deck.pdf"), QUrl(QStringLiteral("https://files.example.com/deck.pdf")));
        QVERIFY(panel.content());
        QVERIFY(panel.content()->document());
        QCOMPARE(panel.content()->document()->artifact.url, std::optional<QUrl>(QUrl(QStringLiteral("https://files.example.com/deck.pdf"))));
        // A page opens in the panel's browser and is remembered as the last address.
        list.callbacks().onOpenAttachment(QStringLiteral("Shop"), QUrl(QStringLiteral("https://files.example.com/deck")));
        // The address has no file ending, unlike deck.pdf above, and it goes to the browser
        // instead of the document view.
        QCOMPARE(panel.lastURL(), std::optional<QUrl>(QUrl(QStringLiteral("https://files.example.com/deck"))));
        // A picture opens in the chat's preview.
        list.callbacks().onOpenAttachment(QStringLiteral("shot.png"), QUrl(QStringLiteral("https://files.example.com/shot.png")));
        // The id is made of message id, type and address. An attachment callback is given no
        // message, so the first part is 0.
        QCOMPARE(list.artifactPreview()->id(), QStringLiteral("0|image|https://files.example.com/shot.png"));

        ChatMessage live;
        live.role = QStringLiteral("step");
        live.metadata.raw.insert(QStringLiteral("live_view_url"), JSONValue(QStringLiteral("data:text/html,hi")));
        list.callbacks().onOpenLive(live);
        // The live address was a data: one and was refused, so the last address is still the page
        // opened before it.
        QCOMPARE(panel.lastURL(), std::optional<QUrl>(QUrl(QStringLiteral("https://files.example.com/deck"))));

        MessagePresentation artifact;
        artifact.destination = QUrl(QStringLiteral("ftp://files.example.com/x"));
        // The result is an empty function, which lets a card know beforehand that it has nothing
        // to open.
        QVERIFY(!list.callbacks().artifactOpen(live, artifact));
    }

    // Watching a "browser_view" step from its card: the session in the side panel's live
    // view, offered for the switch too; nothing for an address that is no web address.
    void watchingALiveSessionFromItsCard_data()
    {
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("session"); // "" for none
        QTest::addColumn<QString>("shown");   // the live view's session, "" for nothing shown
        QTest::addColumn<QString>("embedded");
        // The viewer's options are added to an address whose path ends in vnc.html, after a "?"
        // because it has no query yet.
        QTest::newRow("with its session") << "https://live.example/s1/vnc.html" << "s1" << "s1"
                                          << "https://live.example/s1/vnc.html?autoconnect=true&resize=scale&reconnect=true";
        // Here a query is already present, so the options follow with "&" and s=2 is kept. With no
        // session id in the metadata, the address as given, without the options, stands for the
        // session.
        QTest::newRow("without one: the address as given") << "https://live.example/vnc.html?s=2" << ""
                                                           << "https://live.example/vnc.html?s=2"
                                                           << "https://live.example/vnc.html?s=2&autoconnect=true&resize=scale&reconnect=true";
        // The path does not end in vnc.html, so no options are added.
        QTest::newRow("another viewer stays as it is") << "https://live.example/watch" << "s3" << "s3"
                                                       << "https://live.example/watch";
        QTest::newRow("no web address") << "javascript:alert(1)//vnc.html" << "s4" << "" << "";
    }
    void watchingALiveSessionFromItsCard()
    {
        QFETCH(QString, live);
        QFETCH(QString, session);
        QFETCH(QString, shown);
        QFETCH(QString, embedded);
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        list.setSidePanel(&panel);
        ChatMessage message;
        message.role = QStringLiteral("step");
        message.metadata.raw.insert(QStringLiteral("kind"), JSONValue(QStringLiteral("browser_view")));
        message.metadata.raw.insert(QStringLiteral("live_view_url"), JSONValue(live));
        // An empty session means the key is missing from the metadata, not that it holds an empty
        // text.
        if (!session.isEmpty())
            message.metadata.raw.insert(QStringLiteral("session_id"), JSONValue(session));
        list.callbacks().onOpenLive(message);
        // With a refused address the panel must have neither content nor a session on offer, or
        // the switch would still lead to it.
        if (shown.isEmpty()) {
            QVERIFY(!panel.content());
            QVERIFY(!panel.availableLiveSelection());
            return;
        }
        QVERIFY(panel.content() && panel.content()->live());
        const LiveBrowserSelection& selection = *panel.content()->live();
        QCOMPARE(selection.sessionId, shown);
        QCOMPARE(selection.url, QUrl(embedded));
        QCOMPARE(selection.agentName, std::optional<QString>(QStringLiteral("Mira")));
        QCOMPARE(selection.title, std::optional<QString>());
        QVERIFY(!selection.isHandoff);
        // The session is both shown and kept as the one the browser switch can return to, and the
        // two must be equal.
        QCOMPARE(panel.availableLiveSelection(), std::optional<LiveBrowserSelection>(selection));
        QVERIFY(panel.canSwitchBrowserMode());
    }

    // Where an artifact card or chip opens: the preview window, the side panel, or nowhere.
    void artifactOpenRouting_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<bool>("openAction");
        QTest::addColumn<QString>("preview"); // the selection's id; "" for none
        QTest::addColumn<QString>("panel");   // the side panel's content identity; "" for none
        const QString png = QStringLiteral("https://files.example.com/p.png");
        const QString pdf = QStringLiteral("https://files.example.com/deck.pdf");
        // The preview id reads message id, type, then the workspace id: message 7 and note n1 give
        // "7|note|n1". An empty panel column means the panel stays empty, while "none" means there
        // is nothing to open.
        QTest::newRow("note of the chat's employee") << "note" << "N" << "" << "n1" << "" << "" << true << "7|note|n1" << "";
        QTest::newRow("note of another owner") << "table" << "T" << "" << "t1" << "emp-2" << "" << true << "7|table|t1" << "";
        // The address does not stand in for the missing workspace: a note with a PDF address still
        // opens nowhere.
        QTest::newRow("note without a workspace") << "note" << "N" << pdf << "" << "" << "" << true << "" << "none";
        QTest::newRow("image with an address") << "image" << "P" << png << "" << "" << "" << true << "7|image|" + png << "";
        QTest::newRow("image without an address") << "image" << "P" << "" << "" << "" << "" << true << "" << "none";
        QTest::newRow("video") << "video" << "V" << "https://files.example.com/v.mp4" << "" << "" << "" << true
                               << "7|video|https://files.example.com/v.mp4" << "";
        // Documents take the same path as attachments, so the id has 0 where the message's 7 might
        // be expected.
        QTest::newRow("PDF goes to the side panel") << "document" << "Deck" << pdf << "" << "" << "" << true << ""
                                                    << "doc|0|document|" + pdf;
        // The type says document and the address has no ending, so the MIME hint alone makes it a
        // picture. It still goes the attachment way, hence the leading 0.
        QTest::newRow("a picture by its MIME hint") << "document" << "Shot" << "https://files.example.com/s" << "" << ""
                                                    << "image/png" << true << "0|image|https://files.example.com/s" << "";
        QTest::newRow("a web page goes to the browser") << "site" << "Shop" << "https://shop.example.com/" << "" << ""
                                                        << "" << true << "" << "web|https://shop.example.com/";
        // The image and address are those of the row that opens a preview. Without the open action
        // in the presentation there is no function.
        QTest::newRow("no open action") << "image" << "P" << png << "" << "" << "" << false << "" << "none";
    }
    void artifactOpenRouting()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, workspace);
        QFETCH(QString, owner);
        QFETCH(QString, mime);
        QFETCH(bool, openAction);
        QFETCH(QString, preview);
        QFETCH(QString, panel);
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        SidePanelModel sidePanel(sidePanelServices(APIClient::shared()));
        list.setSidePanel(&sidePanel);
        ChatMessage message;
        message.id = 7;
        message.role = QStringLiteral("assistant");
        MessagePresentation presentation;
        presentation.variant = MessageVariant::artifact;
        // The action list stays empty otherwise, which is what the "no open action" row relies on.
        if (openAction)
            presentation.actions = {PresentationAction::open};
        ChatArtifactReference artifact;
        artifact.type = type;
        artifact.name = name;
        // Empty columns leave the optional fields unset, so a missing address, workspace or owner
        // is tested as missing and not as an empty text.
        if (!url.isEmpty())
            artifact.url = QUrl(url);
        if (!workspace.isEmpty())
            artifact.workspaceID = workspace;
        if (!owner.isEmpty())
            artifact.ownerAgentID = owner;
        if (!mime.isEmpty())
            artifact.payload.insert(QStringLiteral("mime"), JSONValue(mime));
        presentation.artifact = artifact;

        const std::function<void()> open = list.callbacks().artifactOpen(message, presentation);
        // Whether something can be opened is known before it is opened. The "none" rows end here,
        // since calling an empty std::function would throw.
        QCOMPARE(bool(open), panel != QLatin1String("none"));
        if (!open)
            return;
        QSignalSpy previews(&list, &MessageListModel::artifactPreviewChanged);
        open();
        QCOMPARE(list.artifactPreview() ? list.artifactPreview()->id() : QString(), preview);
        // A preview announces itself once, and a target in the side panel must not touch the
        // preview, so no signal is expected for it.
        QCOMPARE(previews.count(), preview.isEmpty() ? 0 : 1);
        QCOMPARE(sidePanel.content() ? sidePanel.content()->id() : QString(), panel);
        if (list.artifactPreview()) // the employee whose workspace is read
            QCOMPARE(list.artifactPreview()->agentID, std::optional<QString>(owner.isEmpty() ? QStringLiteral("emp-1") : owner));
    }

    void browserSessionEnded_data()
    {
        QTest::addColumn<QJsonObject>("own");
        QTest::addColumn<QList<QJsonObject>>("later");
        QTest::addColumn<bool>("ended");
        const QJsonObject session{{"kind", "browser_view"}, {"session_id", "s1"}};
        const auto update = [](const char* id, const QJsonValue& ended) {
            QJsonObject view{{"session_id", id}};
            if (!ended.isUndefined())
                view.insert("ended", ended);
            return QJsonObject{{"browser_view", view}};
        };
        // Nothing follows the session's own message, so it still counts as running.
        QTest::newRow("newest message") << session << QList<QJsonObject>{} << false;
        // Without a session id no later update could be matched to the message, and it counts as
        // ended straight away.
        QTest::newRow("no session") << QJsonObject{{"kind", "browser_view"}} << QList<QJsonObject>{} << true;
        QTest::newRow("live updates") << session << QList<QJsonObject>{update("s1", false), update("s1", false)} << false;
        // The later update decides: the first says it is live, the second that it has ended, so
        // the result is ended.
        QTest::newRow("ended update") << session << QList<QJsonObject>{update("s1", false), update("s1", true)} << true;
        QTest::newRow("update without ended") << session << QList<QJsonObject>{update("s1", QJsonValue())} << true;
        // A text is not a boolean, so "yes" is not read as a sign that the session is still live.
        // It ends the session just as true would.
        QTest::newRow("ended not a flag") << session << QList<QJsonObject>{update("s1", "yes")} << true;
        // An ended flag for s2 says nothing about s1. Compare the next row, where a message that
        // itself opens another session does end this one.
        QTest::newRow("another session's update") << session << QList<QJsonObject>{update("s2", true)} << false;
        QTest::newRow("another session started")
            << session << QList<QJsonObject>{QJsonObject{{"kind", "browser_view"}, {"session_id", "s2"}}} << true;
        QTest::newRow("plain replies") << session << QList<QJsonObject>{QJsonObject{{"kind", "reply"}}} << false;
    }
    void browserSessionEnded()
    {
        QFETCH(QJsonObject, own);
        QFETCH(QList<QJsonObject>, later);
        QFETCH(bool, ended);
        // Message 1 has no metadata and stands before the session's own message 2. Later messages
        // get ids from 3 on, so list order and id order agree.
        QList<ChatMessage> messages{browserMessage(1, {}), browserMessage(2, own)};
        for (qsizetype i = 0; i < later.size(); ++i)
            messages.append(browserMessage(3 + i, later.at(i)));
        QCOMPARE(MessageListModel::browserSessionEnded(messages.at(1), messages), ended);
        // A message the chat does not hold has ended.
        QVERIFY(MessageListModel::browserSessionEnded(browserMessage(99, own), messages));
    }

    // Team focus mode keeps, in a team chat only, the single rows of what was said: no
    // steps, step groups, chips, progress, events, service notices or usage lines.
    void teamFocusMode_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("team, focus on") << true << true << true;
        QTest::newRow("team, focus off") << true << false << false;
        // The preference is on, but it has no effect outside a team chat.
        QTest::newRow("employee, focus on") << false << true << false;
        QTest::newRow("employee, focus off") << false << false << false;
    }
    void teamFocusMode()
    {
        QFETCH(bool, team);
        QFETCH(bool, focus);
        QFETCH(bool, filtered);
        QTemporaryDir settings;
        useScratchSettings(settings.path(), QStringLiteral("team-focus"));
        // Set after the switch to scratch settings, so the stored choice lands there, and before
        // the list is built, so the list starts with it.
        TeamFocusPreference::shared().setOn(focus);
        // The team chat is opened for team rows only. It is declared before the list, which keeps
        // a reference to the chat and so has to be destroyed first.
        std::unique_ptr<ChatViewModel> teamModel = team ? standIn.open(StandInChat::team()) : nullptr;
        ChatViewModel& chat = team ? *teamModel : *model;
        const ChatSurface surface = team ? ChatSurface::team : ChatSurface::solo;

        MessageListModel list(chat, transcriptServices(*standIn.f->client));
        list.setRenderWindow(10000);
        // The number of rows before any filter, derived here straight from the messages. Goal
        // reviews are not in it, and unwindowedCount does not count them either.
        const qsizetype everyRow = DerivedRowsStore::derive(chat.messages(), surface).rows.size();
        QVERIFY(everyRow > 0);
        if (!filtered) {
            QCOMPARE(list.unwindowedCount(), everyRow);
        } else {
            QVERIFY(list.unwindowedCount() > 0);
            // Together with the check above, this shows that the filter dropped something but not
            // everything. An empty list would pass the loop below without testing a row.
            QVERIFY(list.unwindowedCount() < everyRow);
            for (const ChatRowItem& row : list.rows()) {
                if (row.kind() == ChatRowItem::Kind::goalReview)
                    continue; // placed by the chat's goal reviews, not derived from messages
                QCOMPARE(row.kind(), ChatRowItem::Kind::single);
                QVERIFY(row.message()->role != QLatin1String("step"));
                // The variant depends on the surface as well as the message, so it is asked for
                // with the same surface the rows were derived for.
                const MessageVariant variant = MessagePresentationResolver::cachedVariant(*row.message(), surface);
                QVERIFY(variant != MessageVariant::progress && variant != MessageVariant::event
                        && variant != MessageVariant::service && variant != MessageVariant::usage);
            }
        }
        // The preference object is shared and outlives this test, so it is switched off for the
        // tests that follow.
        TeamFocusPreference::shared().setOn(false);
    }

    // Switching focus mode in the composer's tools reaches an open team transcript at once,
    // and switching it off brings every row back.
    void focusSwitchReachesAnOpenList()
    {
        QTemporaryDir settings;
        useScratchSettings(settings.path(), QStringLiteral("team-focus-switch"));
        std::unique_ptr<ChatViewModel> teamModel = standIn.open(StandInChat::team());
        MessageListModel list(*teamModel, transcriptServices(*standIn.f->client));
        list.setRenderWindow(10000);
        // Taken while focus mode is off, as the number the list has to come back to at the end.
        const qsizetype everyRow = list.unwindowedCount();
        ComposerToolRowModel tools(teamModel->backend(), nullptr, composerToolServices(*standIn.f->client, standIn.hub.get()));
        QSignalSpy changed(&list, &MessageListModel::rowsChanged);

        tools.setTeamFocusMode(true);
        // No event loop runs between the switch and this check, so the list has to react during
        // the call, and with one signal rather than several.
        QCOMPARE(changed.count(), 1);
        QVERIFY(list.unwindowedCount() < everyRow);
        QVERIFY(std::none_of(list.rows().cbegin(), list.rows().cend(), [](const ChatRowItem& row) {
            return row.kind() == ChatRowItem::Kind::stepGroup || row.kind() == ChatRowItem::Kind::artifactChips;
        }));

        tools.setTeamFocusMode(false);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(list.unwindowedCount(), everyRow);
    }

    // A reveal puts rows above the ones drawn: the row that was first has a row above it
    // again, so its hairline is asked again (it parts two members' replies), while the rows
    // that stayed keep their inputs, the same objects. The rows, hairlines and inputs read
    // as a list built from nothing reads them.
    void aRevealAsksTheSeamAgain()
    {
        std::unique_ptr<ChatViewModel> teamModel = standIn.open(StandInChat::team());
        MessageListModel whole(*teamModel, transcriptServices(*standIn.f->client));
        whole.setRenderWindow(10000);
        // A hairline between two of the derived rows: the reveal's seam is put there.
        const QList<ChatRowItem>& every = whole.rows();
        qsizetype seam = -1;
        qsizetype below = 0; // derived rows from the seam to the end
        // Walks up from the newest row and stops at the first fitting hairline. With ten derived
        // rows, no reviews and a hairline at index 7, below is 3 when it stops: a window of 3
        // starts at the seam, and a window of 4 shows one row above it.
        for (qsizetype i = every.size() - 1; i > 0; --i) {
            if (every.at(i).kind() == ChatRowItem::Kind::goalReview)
                continue;
            ++below;
            // Besides the hairline, the row above must be a derived one, since a review is not
            // counted by the window, and at least one derived row must be left to reveal.
            if (whole.separators().at(i) && every.at(i - 1).kind() != ChatRowItem::Kind::goalReview
                && below < whole.unwindowedCount()) {
                seam = i;
                break;
            }
        }
        QVERIFY2(seam > 0, "the team chat's seed parts two members' replies somewhere");

        MessageListModel list(*teamModel, transcriptServices(*standIn.f->client));
        list.setRenderWindow(int(below));
        // Indexes shift when rows are put in front, so the seam row is followed by its scroll id.
        const qint64 seamId = every.at(seam).scrollId();
        const auto at = [&list](qint64 id) {
            for (qsizetype i = 0; i < list.rows().size(); ++i)
                if (list.rows().at(i).scrollId() == id)
                    return i;
            return qsizetype(-1);
        };
        QCOMPARE(at(seamId), 0);
        // The same row has a hairline in the full list. As the first drawn row it has nothing
        // above to be parted from, so it has none here.
        QVERIFY(!list.separators().constFirst());
        QHash<qint64, std::shared_ptr<const ChatRowCellInputs>> before;
        for (qsizetype i = 0; i < list.rows().size(); ++i)
            before.insert(list.rows().at(i).scrollId(), list.cells().at(i));

        // One more row is revealed. That is enough to give the seam row a neighbour above it
        // again.
        list.setRenderWindow(int(below) + 1);
        QVERIFY(at(seamId) > 0);
        QVERIFY(list.separators().at(at(seamId)));
        // A second list that has had no smaller window, to show what the grown list should have
        // arrived at.
        MessageListModel fresh(*teamModel, transcriptServices(*standIn.f->client));
        fresh.setRenderWindow(int(below) + 1);
        QCOMPARE(list.rows(), fresh.rows());
        QCOMPARE(list.separators(), fresh.separators());
        for (qsizetype i = 0; i < list.rows().size(); ++i) {
            // Goal reviews have no cell, and the null must not be dereferenced below.
            if (!list.cells().at(i))
                continue;
            // Contents are compared with the fresh list by value, as its objects are its own. The
            // check on kept rows further down compares pointers instead.
            QVERIFY(*list.cells().at(i) == *fresh.cells().at(i));
            const auto kept = before.constFind(list.rows().at(i).scrollId());
            if (kept != before.constEnd())
                QVERIFY(*kept == list.cells().at(i));
        }
    }

    void previewModelsReadThroughTheChatsClient()
    {
        // The note routes have to be on the server before the preview loads, because the request
        // is sent from load.
        installArtifactRoutes(standIn.f->server, standIn.state);
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        ArtifactPreviewSelection selection;
        selection.messageID = 7;
        selection.artifact.type = QStringLiteral("note");
        selection.artifact.workspaceID = QStringLiteral("note_launch");
        selection.agentID = QStringLiteral("emp-1");
        const auto preview = list.makeArtifactPreview(selection);
        runTask(preview->load());
        QCOMPARE(preview->note()->id, QStringLiteral("note_launch"));
        QCOMPARE(standIn.f->server.requests("GET", "/api/v2/notes/note_launch").size(), size_t(1));
    }
};

// Unlike the tests of the cells, which run on a plain core application, this one uses the macro
// that creates an application with GUI support where the build links it.
QTEST_MAIN(TestMessageListModel)
#include "tst_MessageListModel.moc"
