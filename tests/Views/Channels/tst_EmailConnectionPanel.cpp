// The Email panel where it lives: the owner opens an employee's chat in the signed-in main
// window, opens the header's Email pill, creates a mailbox with a prefix: the reader appears in
// the grown panel and the popover follows; disconnecting removes the reader and shrinks it back.
// Beside it, the summary's detail by unread count.

#include "ProjectWorkspaceWindow.h"
#include "Services/Channels/ChannelService.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "ViewModels/Mail/EmailInboxModel.h"
#include "ViewModels/Shell/ShellPreferences.h"
#include "Views/Channels/ConnectionInlineError.h"
#include "Views/Channels/ConnectionSummary.h"
#include "Views/Channels/EmailConnectionPanel.h"
#include "Views/Chat/ChatHeaderView.h"
#include "Views/Chat/ChatView.h"
#include "Views/Mail/EmailInboxView.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Tools/ToolPopover.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string createPath = "/api/v2/user/email-channels";

ChatHeaderView* openChat(ProjectWorkspaceWindow& w, const QString& agent)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(agent); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(agent), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Email")) || header->overflowLabels().contains(QStringLiteral("Email"));
        }, 5000))
        return nullptr;
    return header;
}

EmailConnectionPanel* openEmail(ChatHeaderView* header)
{
    if (QAbstractButton* pill = header->pill(QStringLiteral("Email")); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(QStringLiteral("Email"));
    return header->popover() ? qobject_cast<EmailConnectionPanel*>(header->popover()->panel()) : nullptr;
}

} // namespace

class tst_EmailConnectionPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_EmailConnectionPanel")); }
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
        QCOMPARE(panel->model().emailLocalPart(), QStringLiteral("  ada.work "));
        QTest::mouseClick(panel->createButton(), Qt::LeftButton);
        QVERIFY(!panel->createButton()->isEnabled()); // one action at a time
        QTRY_VERIFY_WITH_TIMEOUT(panel->inbox(), 5000);
        const auto sent = w.f.server.requests("POST", createPath);
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body)).object().value("local_part"),
                 QJsonValue(QStringLiteral("ada.work")));
        QCOMPARE(panel->summary()->title(), QStringLiteral("ada.work@mail.varnel.example"));
        QCOMPARE(panel->summary()->state(), BrowserConnectionState::Connected);
        QCOMPARE(panel->size(), EmailConnectionPanel::mailboxSize);
        QTRY_COMPARE(header->popover()->panel()->size(), EmailConnectionPanel::mailboxSize);
        QVERIFY(panel->inboxView() && panel->inboxView()->isVisible());
        QVERIFY(panel->disconnectButton()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!panel->inbox()->loading(), 5000);
        QVERIFY(w.requests("GET", "/api/v2/user/email-inbox") >= size_t(1));
        QCOMPARE(panel->summary()->detail(), EmailConnectionPanel::inboxDetail(panel->inbox()));

        QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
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
        QTRY_VERIFY_WITH_TIMEOUT(panel->inbox(), 5000);
        QCOMPARE(panel->summary()->title(), QStringLiteral("ada@mail.varnel.example"));
        QCOMPARE(panel->size(), EmailConnectionPanel::mailboxSize);
        QCOMPARE(panel->inbox()->agentId(), ada);
    }

    void inboxDetail()
    {
        QCOMPARE(EmailConnectionPanel::inboxDetail(nullptr), QStringLiteral("Active \u2014 inbound and outbound email"));
    }
};

QTEST_MAIN(tst_EmailConnectionPanel)
#include "tst_EmailConnectionPanel.moc"
