/*
 * Tests the screen where a new chat starts from its first message: the greeting, the Return key,
 * the creation request and its failure. Each test builds a Harness, which signs in on a loopback
 * server and shows the view over the session and the directory's navigation. Keys and clicks make
 * the view ask the service for a new chat; the outcome is read from the view, the navigation and
 * the requests the server recorded. Replies must be scripted before the key or click that needs
 * them. Creation is asynchronous, so its end is waited for, while the state during it is checked
 * straight after the key.
 */
#include "Services/Foundation/NotificationHub.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/ChatScreen/NewChatComposeView.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

using namespace std::chrono_literals;

namespace {

// A signed-in session and a directory on one loopback server, and the composer over them.
struct Harness {
    // The members stand in order of dependence: the session and the directory use the server's
    // client, the directory also takes the hub, and the view refers to the navigation and the
    // session.
    LoopbackFixture loop;
    NotificationHub hub;
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<AgentListViewModel> vm;
    std::unique_ptr<NewChatComposeView> view;

    // A null name leaves "full_name" out of the login reply altogether, which is a different case
    // from a name made of blanks. The default name has extra blanks, so the other tests run with
    // an untidy name too.
    explicit Harness(const QString& fullName = QStringLiteral("  Maya   Lindqvist "))
    {
        session = std::make_unique<SessionViewModel>(AuthService(*loop.client));
        QJsonObject user{{"id", "u1"}, {"email", "maya@northwind.studio"}};
        if (!fullName.isNull())
            user.insert(QStringLiteral("full_name"), fullName);
        loop.server.script("POST", "/api/v2/auth/login",
                           {200, QJsonDocument(QJsonObject{{"user", user}}).toJson().toStdString()});
        // The login is run to its end before the view is built, so the name is known when the
        // greeting is first made.
        runTask(session->login(QStringLiteral("maya@northwind.studio"), QStringLiteral("pw")));
        vm = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*loop.client, &hub));
        // Puts the navigation in the state of composing a new chat. A successful creation turns it
        // off again, which is the signal one of the tests waits for.
        vm->navigation().setComposingNewChat(true);
        view = std::make_unique<NewChatComposeView>(vm->navigation(), *session);
        view->resize(1000, 700);
        view->show();
    }
    // The view goes first because it refers to both of the others. Written out, this order holds
    // even if the members are rearranged.
    ~Harness()
    {
        view.reset();
        vm.reset();
        session.reset();
    }

    // Counts POST requests alone. The reload of the list uses the same path with GET and must not
    // be taken for a creation.
    size_t creations() const { return loop.server.requests("POST", "/api/v2/custom-agents").size(); }
};

// Reads the label as a user sees it. Escaped markup in a name comes back as the typed characters,
// while unescaped tags would vanish from the text and fail the "markup in a name" row.
QString plain(const QLabel* label)
{
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

} // namespace

class TestNewChatComposeView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private Q_SLOTS:
    // Runs once before the tests and points the settings at a temporary folder, so that no Harness
    // is built on settings left from elsewhere.
    void initTestCase()
    {
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_NewChatComposeView"));
    }

    void greeting_data()
    {
        QTest::addColumn<QString>("fullName"); // a null text: no name at all
        QTest::addColumn<QString>("greeting");
        QTest::newRow("blanks around and between") << "  Maya   Lindqvist " << "Maya, ask anything";
        QTest::newRow("no name") << QString() << "Ask anything";
        QTest::newRow("a blank name") << " \t " << "Ask anything";
        QTest::newRow("markup in a name is text") << "<b>Bo</b> Ek" << "<b>Bo</b>, ask anything";
    }
    void greeting()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, greeting);
        Harness h(fullName);
        QCOMPARE(plain(h.view->greetingLabel()), greeting);
        // The same expectation is put to the static functions directly. For "  Maya   Lindqvist "
        // the first name is "Maya"; for "<b>Bo</b> Ek" it is the part before the blank, tags
        // included.
        QCOMPARE(NewChatComposeView::greetingText(NewChatComposeView::firstName(
                     fullName.isNull() ? std::nullopt : std::optional(fullName))),
                 greeting);
    }

    void returnKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("sent");
        QTest::newRow("Return sends") << "hello" << 5 << false << true << "hello" << 1;
        QTest::newRow("Shift-Return breaks the line at the caret") << "hello" << 2 << true << true << "he\nllo" << 0;
        QTest::newRow("Shift-Return on an empty field") << "" << 0 << true << true << "\n" << 0;
        // Not taken means that handleKey() returns false and leaves the text alone. The event is
        // never passed on to the field here, so no line break appears either.
        QTest::newRow("white space only: Return is not taken") << "  \n " << 1 << false << false << "  \n " << 0;
    }
    void returnKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, shift);
        QFETCH(bool, consumed);
        QFETCH(QString, after);
        QFETCH(int, sent);
        Harness h;
        // The 200ms delay keeps the creation under way long enough for the checks that follow the
        // key press.
        h.loop.server.script("POST", "/api/v2/custom-agents",
                             {201, R"({"id": "c-new", "name": "hello", "agent_type": "employee",
                                       "preset_kind": "model_chat", "status": "active"})", "application/json", {},
                              200ms});
        h.view->setInput(text);
        QTextCursor cursor = h.view->messageField()->textCursor();
        cursor.setPosition(caret);
        // textCursor() returns a copy, so moving it has no effect on the field until it is set
        // back.
        h.view->messageField()->setTextCursor(cursor);
        QCOMPARE(h.view->sendButton()->isEnabled(), !text.trimmed().isEmpty());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(h.view->handleKey(&press), consumed);
        QCOMPARE(h.view->input(), after);
        QCOMPARE(h.view->isCreating(), sent > 0);
        if (sent) {
            // While the chat is created the field and the button stand disabled, and a
            // second Return is not taken.
            QVERIFY(!h.view->sendButton()->isEnabled());
            QVERIFY(!h.view->messageField()->isEnabled());
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QVERIFY(!h.view->handleKey(&again));
        }
        // For the sending row the count must be 1 although Return was pressed twice.
        QTRY_COMPARE(h.creations(), size_t(sent));
        QTRY_VERIFY(!h.view->isCreating());
    }

    void theFirstMessageGoesToTheNewChatAsTyped()
    {
        Harness h;
        h.loop.server.script("POST", "/api/v2/custom-agents",
                             {201, R"({"id": "c-new", "name": "Hi there", "agent_type": "employee",
                                       "preset_kind": "model_chat", "status": "active"})"});
        // The reload that follows lists the new chat.
        h.loop.server.script("GET", "/api/v2/custom-agents",
                             {200, R"({"agents": [{"id": "c-new", "name": "Hi there", "agent_type": "employee",
                                                   "preset_kind": "model_chat", "status": "active"}]})"});
        QTest::keyClicks(h.view->messageField(), QStringLiteral("  Hi there  "));
        QTest::mouseClick(h.view->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(!h.vm->navigation().composingNewChat());
        // The blanks at both ends are still there: this screen hands the text over as typed, and
        // ChatView trims it when it takes it.
        QCOMPARE(h.vm->navigation().pendingFirstMessage(), std::optional(QStringLiteral("  Hi there  ")));
        QCOMPARE(h.vm->navigation().selectedId(), std::optional(QStringLiteral("c-new")));
        QCOMPARE(h.vm->navigation().tab(), SidebarTab::Chat);
        const auto body =
            QJsonDocument::fromJson(QByteArray::fromStdString(h.loop.server.requests("POST", "/api/v2/custom-agents")[0].body))
                .object();
        QCOMPARE(body.value("preset_kind").toString(), QStringLiteral("model_chat"));
        // toString() gives an empty string for an absent key as well, so the check holds whether
        // the request leaves the model out or sends it empty.
        QCOMPARE(body.value("llm_model").toString(), QString());
    }

    void aFailedCreationShowsTheErrorAndKeepsTheText()
    {
        Harness h;
        // isHidden() tells whether the banner itself was hidden, whatever the state of its window.
        QVERIFY(h.view->errorBanner()->isHidden());
        h.loop.server.script("POST", "/api/v2/custom-agents", {500, R"({"error": "Model unavailable"})"});
        QTest::keyClicks(h.view->messageField(), QStringLiteral("Draft a price list"));
        QTest::keyClick(h.view->messageField(), Qt::Key_Return);
        // isCreating() is already true when keyClick() returns, so this waits for the failed reply
        // and does not pass before the request.
        QTRY_VERIFY(!h.view->isCreating());
        QVERIFY(!h.view->errorBanner()->isHidden());
        QCOMPARE(h.view->errorBanner()->text(), QStringLiteral("Model unavailable"));
        QCOMPARE(h.view->input(), QStringLiteral("Draft a price list"));
        QVERIFY(h.view->sendButton()->isEnabled());

        // Sending again removes the banner at once.
        h.loop.server.script("POST", "/api/v2/custom-agents",
                             {500, R"({"error": "Still unavailable"})", "application/json", {}, 300ms});
        // The second reply is delayed by 300ms, so the banner can be seen hidden before the new
        // error puts it back.
        QTest::keyClick(h.view->messageField(), Qt::Key_Return);
        QVERIFY(h.view->errorBanner()->isHidden());
        QTRY_COMPARE(h.view->errorBanner()->text(), QStringLiteral("Still unavailable"));
        QCOMPARE(h.creations(), size_t(2));
    }
};

QTEST_MAIN(TestNewChatComposeView)
#include "tst_NewChatComposeView.moc"
