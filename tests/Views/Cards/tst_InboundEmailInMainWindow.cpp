// The signed-in main window over the stand-in: Ada's chat holds e-mails she received; each
// shows as its card in the transcript, with its code and its link, and "Open verification
// link" opens the address in the side panel's browser, as every web link of the chat does.

#include "BrowserWithoutWebEngine.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Cards/InboundEmailCardView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Transcript/MessageBubbleView.h"
#include "Views/Widgets/CardText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QUrl verifyLink(QStringLiteral("http://127.0.0.1:8787/web/first.html?confirm=mb-7Q2K"));

// Opens an employee's chat from the sidebar; its screen once it shows.
ChatView* openChat(ProjectWorkspaceWindow& w, const QString& id)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(id); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(id), Qt::LeftButton);
    main->syncDetailNow();
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    return chat && chat->backend().id() == id ? chat : nullptr;
}

// The row of the first message whose text holds `text`, once the transcript lists it.
std::optional<qint64> rowHolding(ChatTranscriptView* list, const QString& text)
{
    std::optional<qint64> found;
    (void)QTest::qWaitFor(
        [&] {
            for (const MessageListView::Row& row : list->rows()) {
                const ChatMessage* message = row.inputs ? row.inputs->item.message() : nullptr;
                if (message && message->content.contains(text)) {
                    found = row.id;
                    return true;
                }
            }
            return false;
        },
        10000);
    return found;
}

// The card of that row, scrolled into view.
InboundEmailCardView* cardOf(ChatTranscriptView* list, qint64 id)
{
    InboundEmailCardView* card = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            list->scrollToRow(id);
            QWidget* widget = list->widgetFor(id);
            card = widget ? widget->findChild<InboundEmailCardView*>() : nullptr;
            return card && card->isVisible();
        },
        10000);
    return card;
}

} // namespace

class tst_InboundEmailInMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_InboundEmailInMainWindow"));
        browseWithoutWebEngine();
    }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void cardsInTheTranscript()
    {
        ProjectWorkspaceWindow w;
        ChatView* chat = openChat(w, ada);
        QVERIFY(chat);
        ChatTranscriptView* list = chat->transcript();

        const std::optional<qint64> codeOnly = rowHolding(list, QStringLiteral("7710-3384"));
        QVERIFY(codeOnly);
        InboundEmailCardView* bank = cardOf(list, *codeOnly);
        QVERIFY(bank);
        QCOMPARE(bank->senderLabel()->fullText(), QStringLiteral("security@nordbank.example"));
        QCOMPARE(bank->codeLabel()->fullText(), QStringLiteral("7710-3384"));
        QCOMPARE(bank->linkButton(), nullptr);
        // No bubble stands in the card's row.
        QCOMPARE(list->widgetFor(*codeOnly)->findChild<MessageBubbleView*>(), nullptr);

        const std::optional<qint64> both = rowHolding(list, QStringLiteral("482913"));
        QVERIFY(both);
        InboundEmailCardView* ledgerly = cardOf(list, *both);
        QVERIFY(ledgerly);
        QCOMPARE(ledgerly->subjectLabel()->fullText(), QStringLiteral("Confirm your Ledgerly account"));
        QCOMPARE(ledgerly->codeLabel()->fullText(), QStringLiteral("482913"));
        QVERIFY(ledgerly->metaText());
        QVERIFY(ledgerly->linkButton());
        QVERIFY(QTest::qWaitFor([&] { return ledgerly->linkButton()->isVisible(); }, 5000));
        QTest::mouseClick(ledgerly->linkButton(), Qt::LeftButton);
        SidePanelModel& panel = w.main()->sidePanel();
        QVERIFY(QTest::qWaitFor([&] { return panel.content() && panel.content()->web(); }, 5000));
        QCOMPARE(panel.content()->web()->url, std::optional(verifyLink));
    }
};

QTEST_MAIN(tst_InboundEmailInMainWindow)
#include "tst_InboundEmailInMainWindow.moc"
