// The chat model's sending, file staging and uploads, stopping, read marking and step
// expansion, against a loopback chat service.

#include "ChatViewModelTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

// Runs a chat model against scripted HTTP replies and checks both sides: what the model shows
// (messages, composer, staged files, error, flags) and which requests the server recorded. init()
// prepares the bench before each test row, and the cases create the model themselves once the
// services it talks to are set up. Calls such as send(), addFiles() and stopTurn() return a task:
// a case either runs it to its end with runTask(), or keeps it, looks at the state in between and
// finishes it later. Delayed replies, a closed gate and held sends keep those states open long
// enough to be seen.
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

const QString fileKey = QStringLiteral("key");

// A body without the key gives an empty array, so a missing list shows up as a failed comparison
// of names.
QJsonArray attachmentsOf(const RecordedRequest& r)
{
    return bodyOf(r).value(QStringLiteral("attachments")).toArray();
}

// Keeps the order of the request, so comparing the result checks the order of the files as well as
// their presence.
QStringList attachmentNames(const QJsonArray& list)
{
    QStringList names;
    for (const auto& a : list)
        names.append(a.toObject().value(QStringLiteral("name")).toString());
    return names;
}

// Keeps order and duplicates; uploadAnswer() relies on seeing the same name twice.
QStringList stagedNames(const ChatViewModel& model)
{
    QStringList names;
    for (const auto& a : model.staged())
        names.append(a.name);
    return names;
}

} // namespace

class TestChatViewModelSending : public QObject {
    Q_OBJECT
    ChatBench bench;
    // These are aliases of the bench's own pointers, not of the objects behind them. A model or
    // team service assigned here is therefore the one the bench holds when tearDown() runs. The
    // bench is declared before them because members are initialised in order of declaration.
    std::unique_ptr<LoopbackFixture>& f = bench.f;
    std::unique_ptr<FakeEmployeeChat>& chat = bench.chat;
    std::unique_ptr<FakeTeamChat>& teamService = bench.teamService;
    std::unique_ptr<ChatHistoryCache>& cache = bench.cache;
    FastTime& time = bench.time;
    std::unique_ptr<ChatViewModel>& model = bench.model;
    // The folder of the picked files. It is new for each row, so rows can reuse file names without
    // meeting leftovers.
    std::unique_ptr<QTemporaryDir> dir;

    // Counts employee sends alone: the path is matched whole, so an upload to /chat/files is not
    // among them. Team sends go to another path, which the team cases read themselves.
    std::vector<RecordedRequest> sends() const { return f->server.requests("POST", chat->base() + "/chat"); }
    // Counts requests, not files: one request can carry several parts. Team cases pass the
    // identifier of the member whose chat files receive the upload.
    std::vector<RecordedRequest> uploads(const std::string& agent = "a1") const
    {
        return f->server.requests("POST", "/api/v2/custom-agents/" + agent + "/chat/files");
    }
    // A started employee chat whose history is one finished answer.
    void openEmployeeChat()
    {
        // With an assistant message last no turn is in progress, so cases start with isThinking()
        // false, and a quick text is not held back. Identifier 1 is also why the next message the
        // service stores is expected as 2.
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time);
        runTask(model->start());
    }
    QUrl file(const QString& name, qint64 size = 5) { return makeFile(*dir, name, size); }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        // The delay leaves time to act while an upload is still out, which the cases with
        // slow-named files depend on.
        installUploads(f->server, chat->base(), 600ms);
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The bench goes first, while the picked files are still on disk for whatever in it is
        // still running.
        bench.tearDown();
        dir.reset();
    }

    // The three ways an employee send completes.
    void sendCompletions_data()
    {
        // The difference between null and empty matters here: the test asks isNull(), and only the
        // first row leaves the reply null.
        QTest::addColumn<QString>("reply");               // empty: the service stores and answers
        QTest::addColumn<QList<qint64>>("streamedFirst"); // delivered by the stream before the answer
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<bool>("thinking");
        // The list goes from {1, -1} to {1, 2}: the stored message replaces the copy and is not
        // added beside it.
        QTest::newRow("the service's copy takes the optimistic one's place")
            << QString() << QList<qint64>{} << QList<qint64>{1, 2} << true;
        // Without a message in the answer the copy -1 goes and {1} is left. Thinking stays true
        // although the last message is now the assistant's, so it is the pending turn that holds
        // the state here and not the list.
        QTest::newRow("an answer without the message: the copy goes, the reply is awaited")
            << QStringLiteral(R"({"status":"queued","conversation_id":"conv-9"})") << QList<qint64>{}
            << QList<qint64>{1} << true;
        // Message 2 arrives by the stream while the copy -1 is still shown, and then again in the
        // answer. The result must be {1, 2}, without a second 2 and without -1.
        QTest::newRow("the stream delivered the message first: it stays once")
            << QStringLiteral(R"({"status":"ok","message":{"id":2,"role":"user","content":"hello"}})")
            << QList<qint64>{2} << QList<qint64>{1, 2} << true;
        // The stream brings 3 first and the answer then names 4, so the stored message belongs
        // after the reply: {1, 3, 4}.
        QTest::newRow("a newer copy than the reply after it is sorted in")
            << QStringLiteral(R"({"status":"ok","message":{"id":4,"role":"user","content":"hello"}})")
            << QList<qint64>{3} << QList<qint64>{1, 3, 4} << true;
    }
    void sendCompletions()
    {
        QFETCH(QString, reply);
        QFETCH(QList<qint64>, streamedFirst);
        QFETCH(QList<qint64>, order);
        QFETCH(bool, thinking);
        openEmployeeChat();
        // The stream has to be connected before anything is published below, or the rows that
        // depend on its delivery would not test the order they name.
        QTRY_COMPARE(chat->stream().openConnections(), 1);
        // The 300 ms hold the answer back so that a message published on the stream can be merged
        // first.
        if (!reply.isNull())
            f->server.script("POST", chat->base() + "/chat", {200, reply.toStdString(), "application/json", {}, 300ms});
        model->setInput(QStringLiteral("  hello\n"));
        // Created just before the send, so the count of 1 below is the send's own request to
        // scroll to the end.
        QSignalSpy scroll(model.get(), &ChatViewModel::outgoingTailScrollRequestChanged);
        auto sending = model->send();
        // No event loop has run since send() was called. The copy, the emptied composer, the
        // thinking state and the scroll request must all be in place when the call returns, before
        // any network activity. The copy shows the trimmed text, "hello" for "  hello\n".
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, -1}));
        QCOMPARE(model->messages().last().content, QStringLiteral("hello"));
        QCOMPARE(model->messages().last().role, QStringLiteral("user"));
        QCOMPARE(model->input(), QString());
        QVERIFY(model->isThinking());
        QCOMPARE(scroll.count(), 1);
        for (qint64 id : streamedFirst)
            chat->stream().publish(message(id, id == 2 ? QStringLiteral("user") : QStringLiteral("assistant"),
                                           id == 2 ? QStringLiteral("hello") : QString()));
        // Makes sure the streamed message is in the list before the answer is handled; otherwise
        // the row could pass with the two in the opposite order.
        if (!streamedFirst.isEmpty())
            QTRY_VERIFY(ids(model->messages()).contains(streamedFirst.last()));
        runTask(std::move(sending));
        QCOMPARE(ids(model->messages()), order);
        QCOMPARE(model->isThinking(), thinking);
        // An optimistic copy must not reach the history cache, or a chat restored from it would
        // show a message that has no counterpart at the service.
        QCOMPARE(ids(*cache->touched(QStringLiteral("a1"))->messages).contains(-1), false);

        const QJsonObject body = bodyOf(sends().back());
        QCOMPARE(body.value(QStringLiteral("mode")).toString(), QStringLiteral("live"));
        QCOMPARE(body.value(QStringLiteral("text")).toString(), QStringLiteral("hello"));
        // Without files the key is left out altogether; an empty array would fail here.
        QVERIFY(!body.contains(QStringLiteral("attachments")));
        // Accepts upper-case hexadecimal digits only, in groups of 8-4-4-4-12. A lower-case UUID
        // fails, even though it names the same value.
        static const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY2(uuid.match(body.value(QStringLiteral("client_request_id")).toString()).hasMatch(),
                 qPrintable(body.value(QStringLiteral("client_request_id")).toString()));
    }

    // A failed send gives the owner back the untrimmed text and the files, and leaves no
    // copy that looks sent; a refused sign-in goes to the sign-in screen without a banner.
    void failedSendRestoresInputAndFiles_data()
    {
        QTest::addColumn<bool>("teamChat");
        QTest::addColumn<int>("status");
        QTest::newRow("employee, service error") << false << 500;
        QTest::newRow("employee, signed out") << false << 401;
        QTest::newRow("team, service error") << true << 500;
        QTest::newRow("team, signed out") << true << 401;
    }
    void failedSendRestoresInputAndFiles()
    {
        QFETCH(bool, teamChat);
        QFETCH(int, status);
        // The two kinds of chat differ in both addresses: an employee's send goes to its base plus
        // /chat, a team's to the base itself, and a team's files go to a member instead of the
        // team.
        std::string sendPath = chat->base() + "/chat";
        std::string uploader = "a1";
        if (teamChat) {
            teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
            teamService->store(message(1, QStringLiteral("assistant")));
            // The roster is needed before any file is added: a team chat without members has
            // nowhere to upload to. The upload route below is installed for this one member.
            teamService->setMembers(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("m1")},
                                                           {QStringLiteral("name"), QStringLiteral("Nora")},
                                                           {QStringLiteral("handle"), QStringLiteral("nora")}}});
            installUploads(f->server, "/api/v2/custom-agents/m1");
            sendPath = teamService->base();
            uploader = "m1";
            model = makeModel(*f, *cache, time, team());
            runTask(model->start());
        } else {
            openEmployeeChat();
        }
        int unauthorized = 0;
        model->setOnUnauthorized([&unauthorized] { ++unauthorized; });
        runTask(model->addFiles({file(QStringLiteral("brief.txt")), file(QStringLiteral("plan.pdf"))}));
        // Both files travel in a single request.
        QCOMPARE(uploads(uploader).size(), size_t(1));
        // Kept to compare whole attachments after the failure, not just their names: what comes
        // back must be usable for another send without a new upload.
        const QList<Attachment> staged = model->staged();
        QCOMPARE(staged.size(), 2);

        f->server.script("POST", sendPath, {status, errorBody("The service is busy.")});
        const QString typed = QStringLiteral("  Plan my week\n");
        model->setInput(typed);
        auto sending = model->send();
        // Checked before the task is run: the copy appears and the staged files leave the composer
        // at once, which is why the failure has something to give back.
        QCOMPARE(model->messages().last().id, qint64(-1));
        QVERIFY(model->staged().isEmpty());
        runTask(std::move(sending));

        QCOMPARE(ids(model->messages()), QList<qint64>{1});
        // The composer gets "  Plan my week\n" with its blanks, although the message itself is
        // sent trimmed.
        QCOMPARE(model->input(), typed);
        QVERIFY(model->staged() == staged);
        QVERIFY(!model->isThinking());
        // The two outcomes exclude each other: 401 leaves the error empty and calls the handler
        // once, while 500 shows the service's text and does not call it.
        QCOMPARE(model->error(), status == 401 ? std::nullopt : std::optional<QString>(QStringLiteral("The service is busy.")));
        QCOMPARE(unauthorized, status == 401 ? 1 : 0);
        // Proves that the refused request did carry the files, so the restored list is not simply
        // one that was left out of the send.
        const QJsonArray sent = attachmentsOf(f->server.requests("POST", sendPath).back());
        QCOMPARE(attachmentNames(sent), (QStringList{"brief.txt", "plan.pdf"}));

        // Copy identifiers are never given back.
        auto again = model->send();
        // The first copy was -1 and has been removed, yet this one is -2. Reusing -1 would let
        // anything still tied to the failed copy match the new one.
        QCOMPARE(model->messages().last().id, qint64(-2));
        runTask(std::move(again));
    }

    // What the owner typed while a send was out stays when that send fails: the failed
    // text comes back before it, and the error shows.
    void failedSendKeepsTheNewerDraft_data()
    {
        QTest::addColumn<QString>("typedSince");
        QTest::addColumn<QString>("composer");
        QTest::newRow("nothing typed since: the text as it was") << QString() << QStringLiteral("  Plan my week\n");
        // A single blank is dropped instead of being joined on, so the composer holds exactly the
        // failed text.
        QTest::newRow("blanks typed since count as nothing") << QStringLiteral(" ") << QStringLiteral("  Plan my week\n");
        // The failed text ends in a newline of its own and one more joins the draft to it, hence
        // two newlines before "And the budget".
        QTest::newRow("a newer draft stays after it") << QStringLiteral("And the budget")
                                                      << QStringLiteral("  Plan my week\n\nAnd the budget");
    }
    void failedSendKeepsTheNewerDraft()
    {
        QFETCH(QString, typedSince);
        QFETCH(QString, composer);
        openEmployeeChat();
        // The failure comes after 300 ms, so what is typed below is in the composer before the
        // failed text is put back.
        f->server.script("POST", chat->base() + "/chat",
                         {500, errorBody("The service is busy."), "application/json", {}, 300ms});
        model->setInput(QStringLiteral("  Plan my week\n"));
        auto sending = model->send();
        QCOMPARE(model->input(), QString());
        model->setInput(typedSince);
        runTask(std::move(sending));
        QCOMPARE(model->input(), composer);
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("The service is busy.")));
        QCOMPARE(ids(model->messages()), QList<qint64>{1});
    }

    // A team send that completes while a reload is out does not lose its message: that
    // reload's page was taken before the message existed.
    void teamSendDuringReload()
    {
        teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        teamService->store(message(1, QStringLiteral("assistant")));
        model = makeModel(*f, *cache, time, team());
        runTask(model->start());
        QTRY_VERIFY(model->history().isInStep()); // the opening's catch-up is not the reload below

        // Created after the opening, so that replies belonging to the opening are not counted
        // below.
        FinishedReplies finished(*f->client);
        teamService->closeGate();
        auto reloading = model->history().loadNewest(true); // a heal, say
        // The page must already be held at the service before the send starts. Otherwise it could
        // be taken after "Ship it" was stored, and the case would no longer test an outdated page.
        QTRY_COMPARE(teamService->pagesHeld(), 1);
        auto sending = model->send(QStringLiteral("Ship it"));
        // Only now is the order fixed: the send has been answered while the older page is still
        // held. Opening the gate earlier would let the page arrive first.
        QTRY_COMPARE(finished.count(teamService->base()), 1); // the send's answer is in
        teamService->openGate();
        runTask(std::move(reloading));
        // The answer has arrived but is not merged yet. The copy survives the page that does not
        // know its message, and stands before 1 here; finishing the send then turns it into 2,
        // after 1.
        QCOMPARE(ids(model->messages()), (QList<qint64>{-1, 1})); // the old page keeps the copy
        runTask(std::move(sending));
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        QCOMPARE(model->messages().last().content, QStringLiteral("Ship it"));
        QVERIFY(model->isThinking());
        QVERIFY(!model->error());
    }

    // Blanks alone send nothing; blanks with a file send the file with an empty text.
    void blankTextAndFiles()
    {
        openEmployeeChat();
        model->setInput(QStringLiteral(" \n\t "));
        runTask(model->send());
        QVERIFY(sends().empty());
        // The blanks stay in the composer untouched; a send that does nothing must not clear it
        // either.
        QCOMPARE(model->input(), QStringLiteral(" \n\t "));
        QCOMPARE(ids(model->messages()), QList<qint64>{1});

        runTask(model->addFiles({file(QStringLiteral("notes.md"))}));
        auto sending = model->send();
        QCOMPARE(model->messages().last().content, QString());
        runTask(std::move(sending));
        const QJsonObject body = bodyOf(sends().back());
        // The empty text is expressed by leaving the key out of the body, while the shown message
        // has an empty content.
        QVERIFY(!body.contains(QStringLiteral("text")));
        QCOMPARE(attachmentNames(body.value(QStringLiteral("attachments")).toArray()), QStringList{"notes.md"});
        QVERIFY(model->staged().isEmpty());
    }

    // Uploads are counted: while any runs, a send does not leave, and every file goes
    // with the message it was added for.
    void sendWaitsForEveryUpload()
    {
        openEmployeeChat();
        auto fast = model->addFiles({file(QStringLiteral("fast.txt"))});
        auto slow = model->addFiles({file(QStringLiteral("slow.txt"))});
        // Both are counted as soon as addFiles() returns, before the event loop has run, so a send
        // pressed right after picking files is already held back.
        QCOMPARE(model->uploadsInFlight(), 2);
        // One upload has landed and the other is out. A plain flag cleared by the first to finish
        // would fail the next check; a count goes from 2 to 1 and still reports uploading.
        QTRY_COMPARE(stagedNames(*model), QStringList{"fast.txt"});
        QVERIFY(model->isUploading());

        model->setInput(QStringLiteral("Here are both"));
        runTask(model->send());
        QVERIFY(sends().empty());
        // The text that was held back stays in the composer, so nothing has to be typed again.
        QCOMPARE(model->input(), QStringLiteral("Here are both"));
        // Quick texts are held back too, although sendQuick() does not take staged files with it.
        runTask(model->sendQuick(QStringLiteral("Quick one")));
        QVERIFY(sends().empty());

        runTask(std::move(slow));
        runTask(std::move(fast));
        QVERIFY(!model->isUploading());
        model->setInput(QStringLiteral("Here are both"));
        runTask(model->send());
        QCOMPARE(sends().size(), size_t(1));
        // The staged order is the order of arrival, fast before slow, and the message sends the
        // files in that order.
        QCOMPARE(attachmentNames(attachmentsOf(sends().back())), (QStringList{"fast.txt", "slow.txt"}));
    }

    // Five files at most wait for a message, and no file over 10 MiB is read or sent.
    void fiveFilesAndSizeLimit_data()
    {
        QTest::addColumn<int>("alreadyStaged");
        QTest::addColumn<QList<qint64>>("sizes"); // -1: a file that does not exist
        QTest::addColumn<QStringList>("sent");    // names of the uploaded parts; empty: no request
        // Two staged leave room for three, so the first three of the four picked go and the last
        // one, of 8 bytes, is dropped.
        QTest::newRow("two staged, four picked: three go") << 2 << QList<qint64>{5, 6, 7, 8}
                                                         << QStringList{"f0.bin", "f1.bin", "f2.bin"};
        QTest::newRow("five staged: nothing is read") << 5 << QList<qint64>{5} << QStringList{};
        // 10 x 1024 x 1024 = 10,485,760 bytes. The limit is inclusive; the next row is one byte
        // over it.
        QTest::newRow("exactly 10 MiB goes") << 0 << QList<qint64>{10'485'760} << QStringList{"f0.bin"};
        QTest::newRow("one byte more is skipped") << 0 << QList<qint64>{10'485'761} << QStringList{};
        // 6 x 2^30 = 6,442,450,944 bytes does not fit in 32 bits. Cut down to a signed 32-bit
        // number it would be -2,147,483,648 and pass a check for "not over the limit", so the row
        // also guards the width of the size. The file after it must still go.
        QTest::newRow("a file of 6 GiB is skipped unread") << 0 << QList<qint64>{6LL << 30, 9}
                                                           << QStringList{"f1.bin"};
        QTest::newRow("a missing file is skipped") << 0 << QList<qint64>{-1, 9} << QStringList{"f1.bin"};
        // A size of zero is a valid file and must not be taken for a missing or unreadable one.
        QTest::newRow("an empty file goes") << 0 << QList<qint64>{0} << QStringList{"f0.bin"};
    }
    void fiveFilesAndSizeLimit()
    {
        QFETCH(int, alreadyStaged);
        QFETCH(QList<qint64>, sizes);
        QFETCH(QStringList, sent);
        openEmployeeChat();
        if (alreadyStaged > 0) {
            QList<QUrl> earlier;
            for (int i = 0; i < alreadyStaged; ++i)
                earlier.append(file(QStringLiteral("earlier%1.txt").arg(i)));
            runTask(model->addFiles(earlier));
            QCOMPARE(model->staged().size(), alreadyStaged);
        }
        // Drops the requests of the opening and of the earlier files, so that uploads() below
        // counts what the picked files caused.
        f->server.clearRequests();

        QList<QUrl> picked;
        for (int i = 0; i < sizes.size(); ++i) {
            const QString name = QStringLiteral("f%1.bin").arg(i);
            // For -1 only the path is made and no file is created.
            picked.append(sizes[i] < 0 ? QUrl::fromLocalFile(dir->filePath(name)) : file(name, sizes[i]));
        }
        QSignalSpy uploading(model.get(), &ChatViewModel::isUploadingChanged);
        runTask(model->addFiles(picked));
        QVERIFY(!model->isUploading());
        if (sent.isEmpty()) {
            QVERIFY(uploads().empty());
            QCOMPARE(model->staged().size(), alreadyStaged);
            return;
        }
        QCOMPARE(uploads().size(), size_t(1));
        // Copied, because uploads() returns a temporary vector that is gone after this statement.
        const RecordedRequest upload = uploads().front();
        QCOMPARE(partNames(upload), sent);
        for (const auto& part : upload.files) {
            // The digit in the name leads back to the picked size, since skipped files shift the
            // positions. With {6 GiB, 9} the only part is f1.bin: index 1, 9 bytes. One digit is
            // enough for fewer than ten picked files.
            const int index = QString::fromStdString(part.filename).mid(1, 1).toInt();
            QCOMPARE(qint64(part.content.size()), sizes[index]);
            QCOMPARE(part.name, std::string("file"));
        }
        QCOMPARE(model->staged().size(), alreadyStaged + sent.size());
        // One change to uploading and one back, however many files the request carries.
        QCOMPARE(uploading.count(), 2);
    }

    // A picked entry that cannot be sent is named in the chat's error; the others go.
    void refusedFilesAreNamed_data()
    {
        QTest::addColumn<QString>("entry"); // what the first picked entry is
        QTest::addColumn<bool>("withGoodFile");
        QTest::addColumn<QString>("error");
        // The expected name sits between U+2068 and U+2069, the marks that open and close a
        // directional isolate. It has to match the name of the entry created in the test below.
        const QString folder = ChatViewModel::folderRefusedText.arg(QStringLiteral("\u2068refused\u2069"));
        const QString unreadable = ChatViewModel::unreadableFileText.arg(QStringLiteral("\u2068refused\u2069"));
        const QString oversized = ChatViewModel::oversizedFileText.arg(QStringLiteral("\u2068refused\u2069"));
        QTest::newRow("folder alone") << QStringLiteral("folder") << false << folder;
        QTest::newRow("folder and a file") << QStringLiteral("folder") << true << folder;
        QTest::newRow("missing file") << QStringLiteral("missing") << false << unreadable;
        // The link exists but its target does not, and it is reported with the same text as a
        // missing file.
        QTest::newRow("dangling link and a file") << QStringLiteral("dangling") << true << unreadable;
        QTest::newRow("over 10 MiB") << QStringLiteral("oversized") << false << oversized;
    }
    void refusedFilesAreNamed()
    {
        QFETCH(QString, entry);
        QFETCH(bool, withGoodFile);
        QFETCH(QString, error);
        openEmployeeChat();
        // The "missing" rows match none of the branches below, so nothing is created at this path.
        const QString path = dir->filePath(QStringLiteral("refused"));
        if (entry == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (entry == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir->filePath(QStringLiteral("gone")), path));
        else if (entry == QLatin1String("oversized"))
            QCOMPARE(file(QStringLiteral("refused"), 10'485'761).toLocalFile(), path);
        QList<QUrl> picked{QUrl::fromLocalFile(path)};
        if (withGoodFile)
            picked.append(file(QStringLiteral("good.txt")));

        runTask(model->addFiles(picked));
        // With a good file in the same pick, the error must outlive that file's successful upload.
        QCOMPARE(model->error(), std::optional<QString>(error));
        QVERIFY(!model->isUploading());
        if (!withGoodFile) {
            QVERIFY(uploads().empty());
            QVERIFY(model->staged().isEmpty());
            return;
        }
        QCOMPARE(uploads().size(), size_t(1));
        QCOMPARE(partNames(uploads().front()), QStringList{"good.txt"});
        QCOMPARE(stagedNames(*model), QStringList{"good.txt"});
    }

    // A refused file's name cannot turn the sentence around it: a right-to-left override in it
    // shows as a mark, and the name sits in an isolate, so the words after it read in order.
    void aRefusedNameCannotTurnTheSentence()
    {
        openEmployeeChat();
        // U+202E reverses what follows it on screen, so "fdp.txt" would read as "txt.pdf". One
        // byte over the limit is what gets the file refused, and so named in the error.
        runTask(model->addFiles({file(QStringLiteral("invoice-\u202Efdp.txt"), 10'485'761)}));
        // Written out in full instead of being built from the model's text constant, so the
        // wording and the quotes are checked along with the marks.
        const QString refused = QStringLiteral(
            "Could not attach \u201C\u2068invoice-\uFFFDfdp.txt\u2069\u201D \u2014 files over 10 MB cannot be attached.");
        QCOMPARE(model->error(), std::optional<QString>(refused));
        QVERIFY(uploads().empty());
    }

    // Files still on their way take their places among the five.
    void uploadsInFlightTakeTheirRoom()
    {
        openEmployeeChat();
        runTask(model->addFiles({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))}));
        auto two = model->addFiles({file(QStringLiteral("slow-d.txt")), file(QStringLiteral("slow-e.txt"))});
        // Three staged and two on their way make five. Counting only the staged files would leave
        // room for two and send this one as well.
        runTask(model->addFiles({file(QStringLiteral("f.txt"))})); // no room left while d and e travel
        runTask(std::move(two));
        QCOMPARE(stagedNames(*model), (QStringList{"a.txt", "b.txt", "c.txt", "slow-d.txt", "slow-e.txt"}));
        // One request for a, b and c, one for d and e, and none for f.
        QCOMPARE(uploads().size(), size_t(2));
    }

    // A file over the limit is refused by its size alone: not a byte of it is read.
    void oversizedFileIsNeverRead()
    {
        // Far enough back that a read cannot be mistaken for it. It is also older than the file's
        // modification time, which matters where a system updates the access time only in that
        // case.
        const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        const auto accessed = [](const QUrl& url) {
            return QFileInfo(url.toLocalFile()).fileTime(QFileDevice::FileAccessTime);
        };
        const auto setAccessed = [](const QUrl& url, const QDateTime& when) {
            // QFile can set a file time only on an open file. Opening it reads nothing, so the
            // date set here stays.
            QFile f(url.toLocalFile());
            return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileAccessTime);
        };
        // Reading must show in the access time here, or this check cannot see anything.
        const QUrl control = file(QStringLiteral("control.txt"), 20);
        QVERIFY(setAccessed(control, longAgo));
        {
            QFile f(control.toLocalFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            f.readAll();
        }
        // Where reads leave no trace the check at the end would pass whatever the model did, so
        // the case is skipped instead of reporting a success that means nothing.
        if (accessed(control) == longAgo)
            QSKIP("This file system does not record reads.");

        openEmployeeChat();
        const QUrl big = file(QStringLiteral("video.mov"), 6LL << 30);
        QVERIFY(setAccessed(big, longAgo));
        runTask(model->addFiles({big}));
        QVERIFY(uploads().empty());
        QCOMPARE(accessed(big), longAgo);
    }

    // Accepted files are staged in the answer's order; the first rejection is shown.
    void uploadAnswer()
    {
        openEmployeeChat();
        // The answer lists four files although one was sent: staging follows the answer, not the
        // picked files. An entry without "ok" counts as accepted, as a.txt shows. Of the two
        // rejections only the text for b.exe is shown.
        f->server.script("POST", chat->base() + "/chat/files",
                         {200, R"({"files":[
                             {"name":"a.txt","size":1,"mime":"text/plain","key":"k1"},
                             {"name":"b.exe","size":1,"mime":"application/octet-stream","ok":false,"error":"b.exe is not allowed."},
                             {"name":"c.txt","size":1,"mime":"text/plain","key":"k3","ok":true},
                             {"name":"d.bin","size":1,"mime":"application/octet-stream","ok":false,"error":"d.bin is too big."}]})"});
        runTask(model->addFiles({file(QStringLiteral("a.txt"))}));
        QCOMPARE(stagedNames(*model), (QStringList{"a.txt", "c.txt"}));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("b.exe is not allowed.")));

        // Removing one removes every staged file of the same identity.
        f->server.script("POST", chat->base() + "/chat/files",
                         {200, R"({"files":[{"name":"x.txt","size":1,"mime":"text/plain"},
                                            {"name":"x.txt","size":2,"mime":"text/plain"}]})"});
        runTask(model->addFiles({file(QStringLiteral("x.txt"))}));
        QCOMPARE(stagedNames(*model), (QStringList{"a.txt", "c.txt", "x.txt", "x.txt"}));
        // The two x.txt entries have no key and differ in size, yet removing one takes both away:
        // size is not part of the identity.
        model->removeStaged(model->staged().at(2));
        QCOMPARE(stagedNames(*model), (QStringList{"a.txt", "c.txt"}));
    }

    // In a team chat the files go to one member's chat files.
    void teamUploadTarget_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("target"); // empty: not ready
        QTest::newRow("roster not loaded") << QStringLiteral("[]") << QString();
        // Zed is listed first, but "amy" sorts before "zed", so the files go to m1. The choice
        // does not depend on the order in which the service lists its members.
        QTest::newRow("first handle in order") << QStringLiteral(R"([{"id":"m2","name":"Zed","handle":"zed"},
                                                                      {"id":"m1","name":"Amy","handle":"amy"}])")
                                               << QStringLiteral("m1");
        // Without handles the identifiers decide: m3 before m9, again against the listed order.
        QTest::newRow("no handles: smallest identifier") << QStringLiteral(R"([{"id":"m9","name":"Zed"},
                                                                                {"id":"m3","name":"Amy"}])")
                                                         << QStringLiteral("m3");
    }
    void teamUploadTarget()
    {
        QFETCH(QString, members);
        QFETCH(QString, target);
        teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        teamService->setMembers(QJsonDocument::fromJson(members.toUtf8()).array());
        // Every candidate accepts uploads, so a wrong choice would show as a request at the wrong
        // path and not as an error of the route.
        for (const char* m : {"m1", "m2", "m3", "m9"})
            installUploads(f->server, std::string("/api/v2/custom-agents/") + m);
        model = makeModel(*f, *cache, time, team());
        runTask(model->start());
        runTask(model->addFiles({file(QStringLiteral("deck.pdf"))}));
        if (target.isEmpty()) {
            QCOMPARE(model->error(), std::optional<QString>(ChatViewModel::filesNotReadyText));
            // With no target there is no single path to ask for, so all recorded requests are
            // searched.
            for (const auto& r : f->server.requests())
                QVERIFY(r.path.find("/chat/files") == std::string::npos);
            return;
        }
        QCOMPARE(uploads(target.toStdString()).size(), size_t(1));
        QCOMPARE(stagedNames(*model), QStringList{"deck.pdf"});
    }

    // Stop asks the service once, and only for an employee's turn in progress.
    void stopTurn_data()
    {
        QTest::addColumn<bool>("teamChat");
        QTest::addColumn<bool>("thinking");
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<int>("requests");
        // The turn is in progress here, so the kind of chat alone is what prevents the request.
        QTest::newRow("a team chat has no stop") << true << true << QStringLiteral("conv-1") << 0;
        QTest::newRow("nothing to stop") << false << false << QStringLiteral("conv-1") << 0;
        QTest::newRow("stops the conversation") << false << true << QStringLiteral("conv-1") << 1;
        // A missing conversation does not prevent the stop; the request goes out with an empty
        // object as its body.
        QTest::newRow("no conversation yet") << false << true << QString() << 1;
    }
    void stopTurn()
    {
        QFETCH(bool, teamChat);
        QFETCH(bool, thinking);
        QFETCH(QString, conversation);
        QFETCH(int, requests);
        if (teamChat) {
            teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
            model = makeModel(*f, *cache, time, team());
        } else {
            model = makeModel(*f, *cache, time);
        }
        // The model is not started; one ingested message sets the state. With the owner's message
        // last a reply is awaited, with an assistant's it is not.
        model->ingest(decoded(message(1, thinking ? QStringLiteral("user") : QStringLiteral("assistant"))));
        model->setLiveConversationId(conversation);
        QCOMPARE(model->isThinking(), thinking);
        // The 200 ms keep the first stop out while the second is asked for, so the single request
        // below shows that the second call sent none.
        f->server.script("POST", chat->base() + "/chat/stop", {200, "{\"stopped\":true}", "application/json", {}, 200ms});
        auto first = model->stopTurn();
        auto second = model->stopTurn(); // while the first is out
        QCOMPARE(model->isStopping(), requests > 0);
        runTask(std::move(first));
        runTask(std::move(second));
        const auto stops = f->server.requests("POST", chat->base() + "/chat/stop");
        QCOMPARE(int(stops.size()), requests);
        if (requests > 0) {
            // An unknown conversation means no key at all, not a key with an empty text.
            const QJsonObject expected = conversation.isEmpty()
                ? QJsonObject{}
                : QJsonObject{{QStringLiteral("conversation_id"), conversation}};
            QCOMPARE(bodyOf(stops.front()), expected);
            QVERIFY(!model->isThinking());
            QVERIFY(!model->isStopping());
            // The indicator stays off until the next merged message.
            model->ingest(decoded(message(2, QStringLiteral("step"))));
            // A step counts as work in progress, so merging one turns the indicator on again after
            // the stop.
            QVERIFY(model->isThinking());
        }
    }

    // Stop pressed while the message is still on its way: the stop waits for the send's
    // answer, which names the conversation, and then goes out once.
    void stopWhileSending()
    {
        // The service keeps the send unanswered until releaseSends(), so the stop is pressed while
        // the model knows no conversation.
        chat->holdSends();
        model = makeModel(*f, *cache, time);
        model->setInput(QStringLiteral("compare the suppliers"));
        auto sending = model->send();
        QVERIFY(model->isThinking());
        auto stopping = model->stopTurn();
        // The stop shows at once, before any request for it exists: stopping is on and thinking is
        // off.
        QVERIFY(model->isStopping());
        QVERIFY(!model->isThinking());
        // Waits until the send has reached the service, so that the zero below means the stop is
        // being held back and not that nothing has been sent yet.
        QTRY_COMPARE(int(f->server.requests("POST", chat->base() + "/chat").size()), 1);
        QCOMPARE(requestCount(f->server, "POST", chat->base() + "/chat/stop"), 0);
        chat->releaseSends();
        runTask(std::move(sending));
        QTRY_COMPARE(requestCount(f->server, "POST", chat->base() + "/chat/stop"), 1);
        QCOMPARE(bodyOf(f->server.requests("POST", chat->base() + "/chat/stop").front()),
                 (QJsonObject{{QStringLiteral("conversation_id"), QStringLiteral("conv-1")}}));
        QTRY_VERIFY(!model->isStopping());
        // The answer to the send must not turn the indicator on again after the turn has been
        // stopped.
        QVERIFY(!model->isThinking());
        runTask(std::move(stopping));
    }

    // Opening marks read once; a run of replies gives one request after the last of
    // them; closing before the delay sends none; a failed request still reports read.
    void readMarking()
    {
        time.divisor = 4; // the 1.2 s delay takes 300 ms
        int reads = 0;
        model = makeModel(*f, *cache, time);
        model->setOnRead([&reads] { ++reads; });
        runTask(model->start());
        QCOMPARE(requestCount(f->server, "POST", chat->base() + "/chat/read"), 1);
        QCOMPARE(reads, 1);

        // The replies come about 50 ms apart, well inside the 300 ms delay, and each has to start
        // it anew. The one marking then falls about 300 ms after message 12.
        for (qint64 id : {10, 11, 12}) {
            model->ingest(decoded(message(id, QStringLiteral("assistant"))));
            QTest::qWait(50);
        }
        model->ingest(decoded(message(13, QStringLiteral("user")))); // the owner's: no marking
        QTRY_COMPARE(reads, 2);
        // Longer than the delay, so a second marking, caused by an earlier reply or by the owner's
        // message, would have shown by now.
        QTest::qWait(400);
        QCOMPARE(requestCount(f->server, "POST", chat->base() + "/chat/read"), 2);
        QCOMPARE(reads, 2);

        // Even when the service answers 500, the read callback runs: reads goes from 2 to 3.
        f->server.script("POST", chat->base() + "/chat/read", {500, errorBody("boom")});
        model->ingest(decoded(message(14, QStringLiteral("assistant"))));
        QTRY_COMPARE(reads, 3);

        model->ingest(decoded(message(15, QStringLiteral("assistant"))));
        QTest::qWait(50);
        // About 50 of the 300 ms have passed. The wait that follows goes beyond the end of the
        // delay, so a timer that outlived stop() would raise the count.
        model->stop(); // the chat closes before the delay has passed
        QTest::qWait(400);
        QCOMPARE(reads, 3);
        QCOMPARE(requestCount(f->server, "POST", chat->base() + "/chat/read"), 3);
    }

    // A shortened step reaching an employee chat is fetched in full and put in its place.
    void stepExpansion_data()
    {
        QTest::addColumn<bool>("teamChat");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("shortened step") << false << QStringLiteral(R"({"_truncated":true})") << true;
        QTest::newRow("team chats never expand") << true << QStringLiteral(R"({"_truncated":true})") << false;
        QTest::newRow("false is not shortened") << false << QStringLiteral(R"({"_truncated":false})") << false;
        // Only the JSON value true marks a shortened step; the text "true" does not.
        QTest::newRow("a text is not a flag") << false << QStringLiteral(R"({"_truncated":"true"})") << false;
    }
    void stepExpansion()
    {
        QFETCH(bool, teamChat);
        QFETCH(QString, metadata);
        QFETCH(bool, expanded);
        // The reply is there in every row, so a fetch that should not happen would succeed, change
        // the text and be counted.
        f->server.script("GET", chat->base() + "/chat/step/5",
                         {200, compact(message(5, QStringLiteral("step"), QStringLiteral("Searched the web for suppliers")))});
        if (teamChat)
            teamService = std::make_unique<FakeTeamChat>(f->server, "growth");
        model = makeModel(*f, *cache, time, teamChat ? team() : employee());
        model->ingest(decoded(message(4, QStringLiteral("user"))));
        model->ingest(decoded(message(5, QStringLiteral("step"), QStringLiteral("Searched…"),
                                      QJsonDocument::fromJson(metadata.toUtf8()).object())));
        model->ingest(decoded(message(6, QStringLiteral("assistant"))));
        // Read before the event loop runs, while the fetch cannot have finished, so the comparison
        // below counts the expansion alone.
        const qint64 version = model->messagesVersion();
        if (expanded) {
            QTRY_COMPARE(model->messages().at(1).content, QStringLiteral("Searched the web for suppliers"));
            // The step is replaced in one change and stays between 4 and 6; removing it and adding
            // it again would raise the version twice.
            QCOMPARE(model->messagesVersion(), version + 1);
            QCOMPARE(ids(model->messages()), (QList<qint64>{4, 5, 6}));
        } else {
            // Gives an unwanted fetch time to be sent and to take effect before the checks.
            QTest::qWait(100);
            QCOMPARE(model->messages().at(1).content, QStringLiteral("Searched…"));
        }
        QCOMPARE(int(f->server.requests("GET", chat->base() + "/chat/step/5").size()), expanded ? 1 : 0);
    }

    // The full text of a step replaces only the version it was asked for: a newer copy
    // that arrived meanwhile (the stream's final text) stays.
    void stepExpansionOfAnOlderVersion()
    {
        FinishedReplies finished(*f->client);
        const std::string stepPath = chat->base() + "/chat/step/5";
        // The 300 ms make sure the newer copy is in the list before the full text of the older one
        // arrives.
        f->server.script("GET", stepPath,
                         {200, compact(message(5, QStringLiteral("step"), QStringLiteral("Searching the web (full)"))),
                          "application/json", {}, 300ms});
        model = makeModel(*f, *cache, time);
        model->ingest(decoded(message(5, QStringLiteral("step"), QStringLiteral("Searching…"),
                                      QJsonObject{{QStringLiteral("_truncated"), true}})));
        // Same identifier, but no longer marked as shortened, so it asks for no fetch of its own;
        // that is why one request is expected at the end.
        model->ingest(decoded(message(5, QStringLiteral("step"), QStringLiteral("Searched the web: 3 results"))));
        // Checking the text before this reply has finished would prove nothing, as the outdated
        // text could still arrive afterwards.
        QTRY_COMPARE(finished.count(stepPath), 1);
        QCOMPARE(model->messages().size(), 1);
        QCOMPARE(model->messages().first().content, QStringLiteral("Searched the web: 3 results"));
        QCOMPARE(int(f->server.requests("GET", stepPath).size()), 1);
    }

    // A quick text (a chip, a card's answer) waits for the reply; otherwise it goes out
    // alone: the half-written draft and the files staged for it stay in the composer.
    void sendQuick()
    {
        openEmployeeChat();
        runTask(model->addFiles({file(QStringLiteral("deck.pdf"))}));
        model->setInput(QStringLiteral("half-written"));
        // Trimmed like a typed message: "  Yes\n" goes out as "Yes".
        runTask(model->sendQuick(QStringLiteral("  Yes\n")));
        QCOMPARE(sends().size(), size_t(1));
        const QJsonObject body = bodyOf(sends().back());
        QCOMPARE(body.value(QStringLiteral("text")).toString(), QStringLiteral("Yes"));
        QVERIFY(!body.contains(QStringLiteral("attachments")));
        QCOMPARE(model->input(), QStringLiteral("half-written"));
        QCOMPARE(stagedNames(*model), QStringList{"deck.pdf"});

        QVERIFY(model->isThinking()); // the reply to "Yes" is awaited
        // While a reply is awaited the quick text is dropped: no request is made, and it is not
        // added to the draft.
        runTask(model->sendQuick(QStringLiteral("Not yet")));
        QCOMPARE(sends().size(), size_t(1));
        QCOMPARE(model->input(), QStringLiteral("half-written"));

        // The draft goes later with its own files.
        model->ingest(decoded(message(100, QStringLiteral("assistant"))));
        // The assistant's message ended the wait, so the draft can leave now. It takes deck.pdf
        // along, which the quick text had left staged.
        runTask(model->send());
        QCOMPARE(sends().size(), size_t(2));
        QCOMPARE(bodyOf(sends().back()).value(QStringLiteral("text")).toString(), QStringLiteral("half-written"));
        QCOMPARE(attachmentNames(attachmentsOf(sends().back())), QStringList{"deck.pdf"});
    }

    // A failed quick text leaves the composer as the owner left it.
    void failedSendQuickKeepsTheDraft()
    {
        openEmployeeChat();
        runTask(model->addFiles({file(QStringLiteral("deck.pdf"))}));
        model->setInput(QStringLiteral("half-written"));
        f->server.script("POST", chat->base() + "/chat", {500, errorBody("The employee is busy")});
        runTask(model->sendQuick(QStringLiteral("Yes")));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("The employee is busy")));
        // Unlike a failed send(), the text "Yes" is not put back into the composer; only the error
        // tells of it.
        QCOMPARE(model->input(), QStringLiteral("half-written"));
        QCOMPARE(stagedNames(*model), QStringList{"deck.pdf"});
        // Checks for optimistic identifiers of any number, so a copy left behind is found
        // whichever one it was given.
        QVERIFY(std::none_of(model->messages().cbegin(), model->messages().cend(),
                             [](const ChatMessage& m) { return ChatMessage::isOptimisticId(m.id); }));
    }

    // A chat opened with a first message works at once and sends it after the first
    // load, without touching the composer.
    void initialMessage()
    {
        chat->seed({message(1, QStringLiteral("assistant"))});
        model = makeModel(*f, *cache, time, employee(), QStringLiteral("Find three suppliers"));
        // True before start(), with no message loaded: the waiting first message alone counts as a
        // turn in progress.
        QVERIFY(model->isThinking());
        // Typed before the first message goes out, so a send that took its text from the composer
        // would send "draft" or clear it.
        model->setInput(QStringLiteral("draft"));
        runTask(model->start());
        QCOMPARE(sends().size(), size_t(1));
        QCOMPARE(bodyOf(sends().back()).value(QStringLiteral("text")).toString(), QStringLiteral("Find three suppliers"));
        QCOMPARE(model->input(), QStringLiteral("draft"));
        QCOMPARE(ids(model->messages()), (QList<qint64>{1, 2}));
        // After the first history load.
        const auto all = f->server.requests();
        // The index of the first request with this method on the chat path. Without a match it is
        // the size of the list, so a missing GET fails the comparison; that a POST exists was
        // checked above.
        const auto position = [&all](const char* method) {
            return std::find_if(all.cbegin(), all.cend(), [method](const RecordedRequest& r) {
                       return r.method == method && r.path == "/api/v2/custom-agents/a1/chat";
                   }) - all.cbegin();
        };
        QVERIFY(position("GET") < position("POST"));
        // The pending turn has ended: the state follows the messages now.
        model->ingest(decoded(message(3, QStringLiteral("assistant"))));
        // The assistant's message 3 is last now. A pending state left over from the first message
        // would keep the indicator on.
        QVERIFY(!model->isThinking());
    }
};

// Runs on a QCoreApplication: it provides the event loop that the network replies and timers need,
// without requiring a display.
QTEST_GUILESS_MAIN(TestChatViewModelSending)
#include "tst_ChatViewModelSending.moc"
