// The Email panel where it lives: the owner opens an employee's chat in the signed-in main
// window, opens the header's Email pill, creates a mailbox with a prefix: the reader appears in
// the grown panel and the popover follows; disconnecting removes the reader and shrinks it back.
// Beside it, on a model of its own: "Create mailbox" waiting for the load, the reader replaced
// when the address becomes another and dropped when the mailbox goes, a mailbox whose metadata
// holds no text address, and the summary's detail by unread count.

#include "ProjectWorkspaceWindow.h"
#include "App/Shell/ChannelsWiring.h"
#include "Services/Channels/ChannelService.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "ViewModels/Mail/EmailInboxModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Channels/ConnectionInlineError.h"
#include "Views/Channels/ConnectionSummary.h"
#include "Views/Channels/EmailConnectionPanel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Mail/EmailInboxView.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/SettingsPanel.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The id of the seeded employee Ada. It finds her sidebar row, names the agent whose channel is
// removed, and must equal the reader's agentId().
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string createPath = "/api/v2/user/email-channels";
// The "e1" in the path is the agent id the model tests give to ChatConnectionsModel. The two must
// stay equal, or the scripted channel list is never the one asked for.
const std::string channelsPath = "/api/v2/custom-agents/e1/channels";
const std::string inboxPath = "/api/v2/user/email-inbox";
const char* const noChannels = "{\"channels\": []}";
const char* const emptyInbox = "{\"items\": [], \"unread_total\": 0}";

// The channel list holding one mailbox whose metadata's "address" is `address` (JSON).
std::string mailbox(const char* address)
{
    return (QByteArray("{\"channels\": [{\"id\": \"m1\", \"channel_type\": \"email\", \"metadata\": {\"address\": ")
            + address + "}}]}")
        .toStdString();
}

// Selects the agent in the sidebar and waits for its conversation and for the Email entry in the
// header. Each wait lasts at most 5 seconds, and a failed step returns nullptr, so callers must
// check the result before using it.
ChatHeaderView* openChat(ProjectWorkspaceWindow& w, const QString& agent)
{
    MainView* main = w.main();
    // The row exists only once the sidebar has listed the agent, so the click has to wait for it.
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(agent); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(agent), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    // The header may show Email as a pill or list it in its overflow menu. Either one means that
    // openEmail can reach it.
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Email")) || header->overflowLabels().contains(QStringLiteral("Email"));
        }, 5000))
        return nullptr;
    return header;
}

// Opens the panel by whichever way the header offers now. Returns nullptr when no popover came up
// or when it holds some other panel.
EmailConnectionPanel* openEmail(ChatHeaderView* header)
{
    // A pill can exist and still be hidden. Clicking needs a visible one, so a hidden or absent
    // pill goes through the overflow entry.
    if (QAbstractButton* pill = header->pill(QStringLiteral("Email")); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(QStringLiteral("Email"));
    return header->popover() ? qobject_cast<EmailConnectionPanel*>(header->popover()->panel()) : nullptr;
}

} // namespace

// The first two tests drive a whole workspace window. The ones on a LoopbackFixture script the
// server's replies and build the panel directly on a model. The last calls a static function
// alone.
class tst_EmailConnectionPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_EmailConnectionPanel")); }
    // openChat clicks a sidebar row, so each test starts with the sidebar expanded, whatever an
    // earlier one left in the preferences.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void createReadAndDisconnect()
    {
        ProjectWorkspaceWindow w;
        // Ada starts without her seeded mailbox.
        runTask(ChannelService(*w.f.client).removeChannel(ada, QStringLiteral("ch_mail_ada")));
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        EmailConnectionPanel* panel = openEmail(header);
        QVERIFY(panel);
        // The create button stays disabled during the load, so the checks on the empty panel below
        // hold only after it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->model().isLoading(), 5000);
        QCOMPARE(panel->size(), EmailConnectionPanel::emptySize);
        QCOMPARE(panel->frame()->titleLabel()->text(), QStringLiteral("Email"));
        QCOMPARE(panel->frame()->subtitleLabel()->text(), QStringLiteral("Ada"));
        QCOMPARE(panel->summary()->title(), QStringLiteral("No mailbox yet"));
        QCOMPARE(panel->summary()->detail(), QStringLiteral("Create a managed @mail.varnel.example mailbox."));
        QCOMPARE(panel->summary()->state(), BrowserConnectionState::Disconnected);
        QCOMPARE(panel->prefixField()->placeholderText(), QStringLiteral("automatic"));
        QVERIFY(panel->createButton()->isEnabled());
        QVERIFY(panel->disconnectButton()->isHidden());
        QVERIFY(!panel->inbox());

        panel->prefixField()->setFocus();
        QTest::keyClicks(panel->prefixField(), QStringLiteral("  ada.work "));
        // The model keeps the prefix exactly as typed, blanks included. Trimming happens on
        // sending: "  ada.work " here becomes "ada.work" in the request body below.
        QCOMPARE(panel->model().emailLocalPart(), QStringLiteral("  ada.work "));
        QTest::mouseClick(panel->createButton(), Qt::LeftButton);
        // Checked without running the event loop after the click: the button must go off within
        // the click itself, or a second click could send a second request.
        QVERIFY(!panel->createButton()->isEnabled()); // one action at a time
        QTRY_VERIFY_WITH_TIMEOUT(panel->inbox(), 5000);
        const auto sent = w.f.server.requests("POST", createPath);
        // Exactly one mailbox was asked for.
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body)).object().value("local_part"),
                 QJsonValue(QStringLiteral("ada.work")));
        QCOMPARE(panel->summary()->title(), QStringLiteral("ada.work@mail.varnel.example"));
        QCOMPARE(panel->summary()->state(), BrowserConnectionState::Connected);
        QCOMPARE(panel->size(), EmailConnectionPanel::mailboxSize);
        QTRY_COMPARE(header->popover()->panel()->size(), EmailConnectionPanel::mailboxSize);
        QVERIFY(panel->inboxView() && panel->inboxView()->isVisible());
        QVERIFY(panel->disconnectButton()->isVisible());
        // The summary's detail follows the reader, so it is compared only after the reader has
        // finished loading.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->inbox()->loading(), 5000);
        QVERIFY(w.requests("GET", "/api/v2/user/email-inbox") >= size_t(1));
        // The expected text comes from the panel's own function, not from a literal. This proves
        // that the summary shows the detail of this reader, not how that detail is worded.
        QCOMPARE(panel->summary()->detail(), EmailConnectionPanel::inboxDetail(panel->inbox()));

        QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
        // The spinner must be on as soon as the click returns. It is off again once the reader has
        // gone.
        QVERIFY(panel->disconnectSpinning());
        QTRY_VERIFY_WITH_TIMEOUT(!panel->inbox(), 5000);
        QVERIFY(!panel->disconnectSpinning());
        QCOMPARE(panel->summary()->title(), QStringLiteral("No mailbox yet"));
        QCOMPARE(panel->size(), EmailConnectionPanel::emptySize);
        QVERIFY(panel->errorLine()->isHidden());
        QVERIFY(header->popover()); // still open
    }

    // Ada's seeded mailbox: the reader comes with the panel, made afresh each time it opens.
    void aMailboxOpensWithItsReader()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        EmailConnectionPanel* panel = openEmail(header);
        QVERIFY(panel);
        // The reader depends on the channel list, which may still be loading when the popover
        // opens, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(panel->inbox(), 5000);
        QCOMPARE(panel->summary()->title(), QStringLiteral("ada@mail.varnel.example"));
        QCOMPARE(panel->size(), EmailConnectionPanel::mailboxSize);
        QCOMPARE(panel->inbox()->agentId(), ada);
    }

    // Until the channels are in, "Create mailbox" waits; then it can be pressed.
    void createWaitsForTheLoad()
    {
        LoopbackFixture f;
        HeldReply held;
        // The lambda holds a copy of `held`, yet release() on the local one below must end the
        // wait in here, so the copies share one state.
        f.server.handle("GET", channelsPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(noChannels, "application/json");
        });
        auto model = std::make_shared<ChatConnectionsModel>(QStringLiteral("e1"), QStringLiteral("Ada"),
                                                            chatConnectionsServices(*f.client));
        // The load is started but not waited for: its reply is held back, and running it to the
        // end here would block before release() is reached.
        auto loading = model->load();
        EmailConnectionPanel panel(model);
        panel.show();
        // These checks come before release(), while the reply cannot arrive. Later they would race
        // with the load.
        QVERIFY(model->isLoading());
        QCOMPARE(panel.summary()->title(), QStringLiteral("No mailbox yet"));
        QVERIFY(!panel.createButton()->isEnabled());
        held.release();
        QTRY_VERIFY(!model->isLoading());
        QVERIFY(panel.createButton()->isEnabled());
    }

    // The reader follows the address: another one brings a fresh reader, loaded; none removes it.
    void theReaderFollowsTheAddress()
    {
        LoopbackFixture f;
        // The inbox reply is scripted before the panel is shown, because showing it creates the
        // reader, which fetches at once.
        f.server.script("GET", inboxPath, {200, emptyInbox});
        f.server.script("GET", channelsPath, {200, mailbox("\"a@mail.varnel.example\"")});
        auto model = std::make_shared<ChatConnectionsModel>(QStringLiteral("e1"), QStringLiteral("Ada"),
                                                            chatConnectionsServices(*f.client));
        runTask(model->load());
        EmailConnectionPanel panel(model);
        QVERIFY(!panel.inbox()); // made as the panel comes on screen
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // A QPointer turns null when its object is destroyed. A null `first` later therefore
        // proves that the old reader was deleted, not merely replaced in the panel.
        QPointer<EmailInboxModel> first = panel.inbox();
        QVERIFY(first);
        // The number of inbox requests counts the loads: one for the first reader, two after the
        // address changes, and still two when the same address comes again.
        QTRY_COMPARE(f.server.requests("GET", inboxPath).size(), size_t(1));

        f.server.script("GET", channelsPath, {200, mailbox("\"b@mail.varnel.example\"")});
        runTask(model->load());
        QTRY_VERIFY(!first);
        QVERIFY(panel.inbox());
        QCOMPARE(panel.summary()->title(), QStringLiteral("b@mail.varnel.example"));
        QTRY_COMPARE(f.server.requests("GET", inboxPath).size(), size_t(2));

        // The same address again keeps the reader as it is.
        QPointer<EmailInboxModel> second = panel.inbox();
        runTask(model->load());
        QCOMPARE(panel.inbox(), second.data());
        // A reader rebuilt or reloaded for an unchanged address would have raised this to 3.
        QCOMPARE(f.server.requests("GET", inboxPath).size(), size_t(2));

        f.server.script("GET", channelsPath, {200, noChannels});
        runTask(model->load());
        QVERIFY(!panel.inbox());
        // The panel has let go of the reader and the reader itself is deleted.
        QVERIFY(!second);
        QCOMPARE(panel.size(), EmailConnectionPanel::emptySize);
    }

    // A mailbox whose metadata holds no text address: connected, titled "No mailbox yet", and
    // read all the same.
    void aMailboxWithoutATextAddress_data()
    {
        // Each row is raw JSON that mailbox() puts in the place of the address, so the values
        // arrive as a number, an object and a null.
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("a number") << QByteArray("42");
        QTest::newRow("an object") << QByteArray("{\"local\": \"a\"}");
        QTest::newRow("null") << QByteArray("null");
    }
    void aMailboxWithoutATextAddress()
    {
        QFETCH(QByteArray, address);
        LoopbackFixture f;
        f.server.script("GET", inboxPath, {200, emptyInbox});
        f.server.script("GET", channelsPath, {200, mailbox(address.constData())});
        auto model = std::make_shared<ChatConnectionsModel>(QStringLiteral("e1"), QStringLiteral("Ada"),
                                                            chatConnectionsServices(*f.client));
        runTask(model->load());
        EmailConnectionPanel panel(model);
        // The panel must be shown: the reader is made as it comes on screen, and isVisible() on
        // the disconnect button is false while its window is hidden.
        panel.show();
        QCOMPARE(panel.summary()->title(), QStringLiteral("No mailbox yet"));
        // The state follows the existence of the mailbox and not its address, so the title falls
        // back while Disconnect stays on offer.
        QCOMPARE(panel.summary()->state(), BrowserConnectionState::Connected);
        QVERIFY(panel.disconnectButton()->isVisible());
        QVERIFY(panel.inbox());
        QCOMPARE(panel.size(), EmailConnectionPanel::mailboxSize);
        QTRY_COMPARE(f.server.requests("GET", inboxPath).size(), size_t(1));
    }

    // Without a reader there is no unread count to word, so a null model is accepted and gives the
    // plain active line.
    void inboxDetail()
    {
        QCOMPARE(EmailConnectionPanel::inboxDetail(nullptr), QStringLiteral("Active \u2014 inbound and outbound email"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_EmailConnectionPanel)
#include "tst_EmailConnectionPanel.moc"
