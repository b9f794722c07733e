// The chat composer: keys, send versus stop, attaching through the picker and by
// dropping, the staged-file chips and the draft kept across chat switches.

#include "LoneComposer.h"
#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Composer/ChatSuggestionRail.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace ChatTest;

// Most tests make a chat model in the bench, put a lone composer over it, and then act on the one
// and check the other, or look at what reached the server. The composer is a local that refers to
// the model, so it must go before cleanup() takes the bench down.
class tst_ChatComposerView : public QObject {
    Q_OBJECT
    ChatBench bench;
    // A new folder for each test and data row. Several rows create an entry called "dropped", and
    // making a folder or a link fails when the name is already taken.
    std::unique_ptr<QTemporaryDir> dir;

    // Matches the path exactly, so uploads to "/chat/files" and stops at "/chat/stop" are not
    // counted as sends.
    std::vector<RecordedRequest> sends() const { return bench.f->server.requests("POST", bench.chat->base() + "/chat"); }
    std::vector<RecordedRequest> uploads() const
    {
        return bench.f->server.requests("POST", bench.chat->base() + "/chat/files");
    }
    QUrl file(const QString& name) { return makeFile(*dir, name, 5); }
    // The history ends with an assistant's message, so no reply is pending and the composer starts
    // at rest. start() is run to its end before a composer is made. The model has to exist first,
    // because LoneComposer takes a reference to it.
    void openChat(ChatBackend backend = employee())
    {
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time, std::move(backend));
        runTask(bench.model->start());
    }
    // Drops the addresses on the composer as a file manager would.
    static void drop(ChatComposerView& composer, const QList<QUrl>& urls)
    {
        // The events keep just a pointer to this object, so it has to live until both have been
        // delivered.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&composer, &enter);
        // Qt delivers a drop only where the drag was accepted. sendEvent() passes over that rule,
        // so the acceptance is checked here before the drop is sent.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&composer, &dropped);
    }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        // Needs the server and the chat that setUp() has just made, so it cannot come first.
        installUploads(bench.f->server, bench.chat->base(), 400ms);
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The bench goes before the folder, so the files are still on disk while it shuts down.
        bench.tearDown();
        dir.reset();
    }

    void keys_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("caret");          // -1: at the end
        QTest::addColumn<QString>("staging");    // "": nothing; "staged": one file; "uploading": one on its way
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("fieldAfter"); // the field's text after the key, for keys that do not send
        QTest::newRow("Return sends") << QStringLiteral("hello") << -1 << QString() << false << true << QString();
        QTest::newRow("Return with only a file sends") << QString() << -1 << QStringLiteral("staged") << false << true
                                                       << QString();
        // The composer declines this Return and the field handles it as an ordinary key, so a line
        // break lands at the end: two spaces and a tab become the same with "\n" after them.
        QTest::newRow("Return on spaces goes to the field") << QStringLiteral("  \t") << -1 << QString() << false
                                                            << false << QStringLiteral("  \t\n");
        QTest::newRow("Return while uploading goes to the field")
            << QStringLiteral("hello") << -1 << QStringLiteral("uploading") << false << false << QStringLiteral("hello\n");
        // With the caret at 5 the break falls between "hello" and "world". Appending it at the end
        // would give "helloworld\n" and fail the row.
        QTest::newRow("Shift-Return breaks the line at the caret")
            << QStringLiteral("helloworld") << 5 << QString() << true << false << QStringLiteral("hello\nworld");
        QTest::newRow("Shift-Return on an empty field") << QString() << -1 << QString() << true << false
                                                        << QStringLiteral("\n");
    }
    void keys()
    {
        QFETCH(QString, input);
        QFETCH(int, caret);
        QFETCH(QString, staging);
        QFETCH(bool, shift);
        QFETCH(bool, sent);
        QFETCH(QString, fieldAfter);
        openChat();
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        // Holds the upload that must still be running when the key is pressed. A QCoro task starts
        // when it is called, so the upload is under way before it is awaited.
        std::optional<QCoro::Task<void>> upload;
        if (staging == QLatin1String("staged"))
            runTask(bench.model->addFiles({file(QStringLiteral("notes.txt"))}));
        else if (staging == QLatin1String("uploading"))
            upload.emplace(bench.model->addFiles({file(QStringLiteral("slow.txt"))}));
        QCOMPARE(bench.model->isUploading(), staging == QLatin1String("uploading"));
        bench.model->setInput(input);
        // The text is set in the model and read from the field, which checks the way from model to
        // widget before the key tests the way back.
        QCOMPARE(composer.field()->toPlainText(), input);
        QTextCursor cursor = composer.field()->textCursor();
        // A caret of -1 becomes the length of the text: 5 for "hello", 0 for an empty field.
        cursor.setPosition(caret < 0 ? int(input.size()) : caret);
        composer.field()->setTextCursor(cursor);

        QTest::keyClick(composer.field(), Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
        // The upload is finished only after the key press, since the row is about a Return during
        // it. It has to end before the folder and the model go away.
        if (upload)
            runTask(std::move(*upload));
        if (sent) {
            QTRY_COMPARE(sends().size(), size_t(1));
            // A send empties the draft in the model, and the field must follow. With one side left
            // full, the same text could be sent again.
            QCOMPARE(bench.model->input(), QString());
            QCOMPARE(composer.field()->toPlainText(), QString());
            return;
        }
        // Gives a send that was started by mistake the chance to reach the server, so the empty
        // list below means something.
        drainEvents();
        QVERIFY(sends().empty());
        QCOMPARE(composer.field()->toPlainText(), fieldAfter);
        QCOMPARE(bench.model->input(), fieldAfter);
    }

    // An employee's pending reply shows the stop button; a team chat keeps the send button.
    void sendOrStop_data()
    {
        // The third column is true for one combination alone: an employee's chat with a reply
        // pending. A team chat takes new messages even while a reply is on its way.
        QTest::addColumn<bool>("teamChat");
        QTest::addColumn<bool>("thinking");
        QTest::addColumn<bool>("stops");
        QTest::newRow("employee at rest") << false << false << false;
        QTest::newRow("employee replying") << false << true << true;
        QTest::newRow("team replying") << true << true << false;
    }
    void sendOrStop()
    {
        QFETCH(bool, teamChat);
        QFETCH(bool, thinking);
        QFETCH(bool, stops);
        if (teamChat)
            bench.teamService = std::make_unique<FakeTeamChat>(bench.f->server, "growth");
        // The model is made without openChat(), so it has not been started and has no history. The
        // single message given to ingest() decides its state.
        bench.model = makeModel(*bench.f, *bench.cache, bench.time, teamChat ? team() : employee());
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        composer.show();
        QVERIFY(!composer.sendButton()->isEnabled()); // empty
        bench.model->setInput(QStringLiteral("next"));
        // A user's message in last place means that a reply is awaited; an assistant's message
        // means that the chat is at rest.
        bench.model->ingest(decoded(message(1, thinking ? QStringLiteral("user") : QStringLiteral("assistant"))));
        // The two buttons exclude each other, so both are checked: one shows exactly when the
        // other does not.
        QCOMPARE(composer.stopButton()->isVisible(), stops);
        QCOMPARE(composer.sendButton()->isVisible(), !stops);
        if (!stops) {
            QVERIFY(composer.sendButton()->isEnabled());
            return;
        }
        // Stopping disables the button until the service has answered.
        bench.model->setLiveConversationId(QStringLiteral("conv-1"));
        // The reply is held back for 200ms, so the stopping state can be seen before the answer
        // ends it.
        bench.f->server.script("POST", bench.chat->base() + "/chat/stop",
                               {200, "{\"stopped\":true}", "application/json", {}, 200ms});
        QTest::mouseClick(composer.stopButton(), Qt::LeftButton);
        QVERIFY(bench.model->isStopping());
        QVERIFY(!composer.stopButton()->isEnabled());
        QTRY_VERIFY(!bench.model->isStopping());
        QCOMPARE(bench.f->server.requests("POST", bench.chat->base() + "/chat/stop").size(), size_t(1));
    }

    // Picked files become chips; at five the attach button stands disabled; a chip's
    // remove button takes its file off; files the service refuses are named.
    void attachingFiles()
    {
        openChat();
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        composer.show();
        QList<QUrl> picked;
        // Six files are picked where five fit. f0.txt to f4.txt are staged, f5.txt is left out,
        // and the five go up in a single request.
        for (int i = 0; i < 6; ++i)
            picked.append(file(QStringLiteral("f%1.txt").arg(i)));
        // The picker refers to the list itself, so changing "picked" further down changes what the
        // next click on the attach button returns.
        composer.setFilePicker([&picked](QWidget*) { return picked; });
        QTest::mouseClick(composer.attachButton(), Qt::LeftButton);
        QTRY_COMPARE(bench.model->staged().size(), 5);
        QCOMPARE(uploads().size(), size_t(1));
        QCOMPARE(composer.chipRemoveButtons().size(), 5);
        QVERIFY(!composer.attachButton()->isEnabled());
        QVERIFY(composer.sendButton()->isEnabled()); // files alone can be sent

        // Index 1 is f1.txt. With it gone the order is f0, f2, f3, f4, so f2.txt moves to index 1;
        // had another file been removed, f1.txt would still be there.
        QTest::mouseClick(composer.chipRemoveButtons().at(1), Qt::LeftButton);
        QCOMPARE(bench.model->staged().size(), 4);
        QCOMPARE(bench.model->staged().at(1).name, QStringLiteral("f2.txt"));
        QCOMPARE(composer.chipRemoveButtons().size(), 4);
        QVERIFY(composer.attachButton()->isEnabled());

        // The request succeeds with status 200 and the refusal is given for the file inside it.
        // The error must therefore be read from each entry and not from the status alone.
        bench.f->server.script("POST", bench.chat->base() + "/chat/files",
                               {200, R"({"files":[{"name":"run.exe","size":1,"mime":"application/octet-stream",)"
                                     R"("ok":false,"error":"run.exe is not allowed."}]})"});
        picked = {file(QStringLiteral("run.exe"))};
        QTest::mouseClick(composer.attachButton(), Qt::LeftButton);
        QTRY_COMPARE(bench.model->error(), std::optional<QString>(QStringLiteral("run.exe is not allowed.")));
        // A refused file must not cost the user the four that are already staged.
        QCOMPARE(bench.model->staged().size(), 4);

        // A cancelled pick does nothing.
        picked.clear();
        // The count is taken first because the earlier picks have already uploaded; the test is
        // that it does not grow.
        const size_t before = uploads().size();
        QTest::mouseClick(composer.attachButton(), Qt::LeftButton);
        drainEvents();
        QCOMPARE(uploads().size(), before);
    }

    // Dropped files upload like picked ones; a dropped folder or unreadable file is
    // named in the chat's error and nothing is sent.
    void droppingFiles_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("error"); // empty: the file is staged
        QTest::newRow("a file") << QStringLiteral("file") << QString();
        // The marks around the name, U+2068 and U+2069, isolate its text direction, so a name in
        // right-to-left script cannot reorder the sentence around it.
        QTest::newRow("a folder") << QStringLiteral("folder")
                                  << ChatViewModel::folderRefusedText.arg(QStringLiteral("\u2068dropped\u2069"));
        QTest::newRow("an unreadable file") << QStringLiteral("dangling")
                                            << ChatViewModel::unreadableFileText.arg(QStringLiteral("\u2068dropped\u2069"));
    }
    void droppingFiles()
    {
        QFETCH(QString, entry);
        QFETCH(QString, error);
        openChat();
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        // The three cases use one path, so the name in the error is the same and the kind of entry
        // makes the difference.
        const QString path = dir->filePath(QStringLiteral("dropped"));
        if (entry == QLatin1String("file"))
            file(QStringLiteral("dropped"));
        else if (entry == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(dir->filePath(QStringLiteral("gone")), path));

        // The "dangling" entry is a link to "gone", which does not exist. Reading it fails for any
        // user, with no need to change permissions.
        drop(composer, {QUrl::fromLocalFile(path)});
        if (error.isEmpty()) {
            QTRY_COMPARE(bench.model->staged().size(), 1);
            QCOMPARE(bench.model->error(), std::nullopt);
            return;
        }
        QTRY_COMPARE(bench.model->error(), std::optional<QString>(error));
        // Waits for the attempt to be over before looking for requests; an upload could otherwise
        // still follow the error.
        QTRY_VERIFY(!bench.model->isUploading());
        QVERIFY(uploads().empty());
        QVERIFY(bench.model->staged().isEmpty());
        QVERIFY(sends().empty());
    }

    // Addresses that are not local files are not taken.
    void dropOfARemoteAddressIsRefused()
    {
        openChat();
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("https://example.com/a.pdf"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts from a refused event, so that an accepted one could come from the composer alone.
        enter.ignore();
        QCoreApplication::sendEvent(&composer, &enter);
        QVERIFY(!enter.isAccepted());
    }

    // The key hint and the placeholder follow the chat.
    void hintAndPlaceholder()
    {
        openChat();
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        QCOMPARE(composer.field()->placeholderText(), QStringLiteral("Message Mira\u2026"));
        QCOMPARE(composer.keyHint()->text(), ChatComposerView::keyHintText.toUpper());
        // The task is kept and not awaited, so the hint can be read while the upload is still
        // running. Passing it to runTask() later ends the upload, and the hint must then return to
        // its first text.
        auto upload = bench.model->addFiles({file(QStringLiteral("slow.txt"))});
        QCOMPARE(composer.keyHint()->text(), QStringLiteral("SENDING\u2026"));
        QVERIFY(!composer.sendButton()->isEnabled());
        runTask(std::move(upload));
        QCOMPARE(composer.keyHint()->text(), ChatComposerView::keyHintText.toUpper());
    }

    // Shown, the composer asks once for suggestions (the service has none here: the
    // built-in ones come). The rail shows while the composer is empty (spaces count as
    // empty), is dimmed while a reply is awaited, and a chip sends its text.
    void suggestionRail()
    {
        openChat();
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        composer.resize(700, 300);
        composer.show();
        // The suggestions arrive some time after the composer is shown, so the first chip has to
        // be waited for.
        QTRY_VERIFY(!composer.suggestionRail()->chips().isEmpty());
        QVERIFY(composer.suggestionRail()->isVisible());
        QCOMPARE(composer.suggestionRail()->chips().first()->text(), bench.model->suggestions().chips().first());

        QTest::keyClicks(composer.field(), QStringLiteral("  "));
        QVERIFY(composer.suggestionRail()->isVisible());
        // The field now holds "  x", which is no longer blank, so the rail goes. Clearing the
        // field brings it back without asking for suggestions again.
        QTest::keyClicks(composer.field(), QStringLiteral("x"));
        QVERIFY(!composer.suggestionRail()->isVisible());
        composer.field()->clear();
        QVERIFY(composer.suggestionRail()->isVisible());

        // Puts the model in the state of awaiting a reply without sending a message, so the
        // request count can stay at 0 for the check on the dimmed chip.
        bench.model->expectBackgroundRun(60);
        QVERIFY(!composer.suggestionRail()->chips().first()->isEnabled());
        QTest::mouseClick(composer.suggestionRail()->chips().first(), Qt::LeftButton);
        QCOMPARE(requestCount(bench.f->server, "POST", bench.chat->base() + "/chat"), 0);
        bench.model->clearBackgroundRun();
        QVERIFY(composer.suggestionRail()->chips().first()->isEnabled());

        // The text is copied before the click, because the send can change the rail and its chips.
        const QString chip = composer.suggestionRail()->chips().first()->text();
        QTest::mouseClick(composer.suggestionRail()->chips().first(), Qt::LeftButton);
        QTRY_COMPARE(requestCount(bench.f->server, "POST", bench.chat->base() + "/chat"), 1);
        QCOMPARE(bodyOf(bench.f->server.requests("POST", bench.chat->base() + "/chat").front())
                     .value(QStringLiteral("text")).toString(),
                 chip);
        // Lets the send finish, so that no work is left running when the composer and the bench
        // are taken down.
        QTRY_VERIFY(!bench.model->hasWorkInFlight());
    }

    // What the user typed in one chat is there again when the chat is opened again, and
    // only in that chat.
    void draftSurvivesAChatSwitch()
    {
        // This test uses a store and not bench.model, because the draft has to be kept by whatever
        // owns the models between two composers.
        ChatViewModel::Services env = chatServices(*bench.f->client.get());
        env.cache = bench.cache.get();
        ChatModelStore store(ChatModelStore::Services{env, chatScreenServices(*bench.f->client)});
        {
            // The inner scope destroys the composer and its field, so the text can come back only
            // from the model that the store keeps.
            LoneComposer composerAlone(*store.open(employee()), *bench.f->client);
            ChatComposerView& composer = composerAlone.view;
            QTest::keyClicks(composer.field(), QStringLiteral("half a thought"));
        }
        {
            // The chat "a2" gets a model of its own, and its field must be empty even though it is
            // opened right after the other.
            LoneComposer otherAlone(*store.open(employee(QStringLiteral("a2"))), *bench.f->client);
            ChatComposerView& other = otherAlone.view;
            QCOMPARE(other.field()->toPlainText(), QString());
        }
        // employee() names the same chat as the first time, so the store has to give back the
        // model it kept; a new one would have an empty draft.
        LoneComposer againAlone(*store.open(employee()), *bench.f->client);
        ChatComposerView& again = againAlone.view;
        QCOMPARE(again.field()->toPlainText(), QStringLiteral("half a thought"));
    }
};

QTEST_MAIN(tst_ChatComposerView)
#include "tst_ChatComposerView.moc"
