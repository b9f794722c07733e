// The owner opens an employee's chat in the signed-in main window, opens its memory from
// the chat header's Memory pill, and works in the panel as a user does, against the
// stand-in service: adds a link, reads a note in the document sheet, answers the
// confirmations in their real message boxes with the mouse, teaches a fact and forgets it.
// The panel lives in the header's popover; a dialog of the panel does not close it: the popover
// steps aside while the dialog is up and comes back with the same panel when it goes.

#include "BrowserWithoutWebEngine.h"
#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "ViewModels/Memory/MemoryPanelPrompts.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Memory/KnowledgeBaseTab.h"
#include "Views/Memory/MemoriesTab.h"
#include "Views/Memory/MemoryDocSheet.h"
#include "Views/Memory/MemoryEntryCard.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Tools/HeaderPillPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string adaPath = "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27";

// What the owner saw in the message box the panel put up, and what they pressed.
struct Answer {
    QString title;
    QStringList buttons; // with their roles, sorted
};

// Answers the next message box once it is up, clicking the button labelled `press`. The
// box runs its own loop; the answer comes from inside it.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer(QString press, Answer& answer) : m_press(std::move(press)), m_answer(answer)
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswerer::attempt);
        m_poll.start();
    }

private:
    void attempt()
    {
        auto* box = qobject_cast<AlertBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_poll.stop();
        deleteLater();
        m_answer.title = box->text();
        for (QAbstractButton* button : box->buttons())
            m_answer.buttons << button->text() + (box->buttonRole(button) == QMessageBox::DestructiveRole
                                                      ? QStringLiteral(" (destructive)")
                                                      : box->buttonRole(button) == QMessageBox::RejectRole
                                                      ? QStringLiteral(" (cancel)")
                                                      : QString());
        m_answer.buttons.sort();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == m_press)
                QTest::mouseClick(button, Qt::LeftButton);
    }

    QString m_press;
    Answer& m_answer;
    QTimer m_poll;
};

void answerNextBox(const QString& press, Answer& answer)
{
    new BoxAnswerer(press, answer);
}

QWidget* rowWithName(KnowledgeBaseTab* tab, const QString& name)
{
    for (QWidget* row : tab->rowViews()) {
        auto* label = row->findChild<QLabel*>(QStringLiteral("kbRowName"));
        if (label && label->text() == name)
            return row;
    }
    return nullptr;
}

MemoryEntryCard* cardWithText(MemoriesTab* tab, const QString& text)
{
    for (MemoryEntryCard* card : tab->cards())
        if (card->textLabel()->text() == text)
            return card;
    return nullptr;
}

// Opens Ada's chat from the sidebar; its header once the Memory pill is offered.
ChatHeaderView* openAdasChat(ProjectWorkspaceWindow& w)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(ada); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Memory")) || header->overflowLabels().contains(QStringLiteral("Memory"));
        }, 5000))
        return nullptr;
    return header;
}

// Opens the memory panel from the chat header and waits for its first load.
MemoryPanelView* openMemory(ChatHeaderView* header)
{
    if (QAbstractButton* pill = header->pill(QStringLiteral("Memory")); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(QStringLiteral("Memory"));
    auto* framed = header->popover() ? qobject_cast<SettingsPanel*>(header->popover()->panel()) : nullptr;
    if (!framed || framed->size() != QSize(560, 660) || framed->titleLabel()->text() != QLatin1String("Memory"))
        return nullptr;
    auto* panel = qobject_cast<MemoryPanelView*>(framed->content());
    if (!panel || !QTest::qWaitFor([panel] { return panel->model().loaded(); }, 5000))
        return nullptr;
    return panel;
}


// A note of the employee's as the service sends it.
QJsonObject note(const QString& id, const QString& body)
{
    return {{"id", id}, {"body", body}, {"created_at", "2026-03-01T10:00:00Z"}};
}

// The stand-in answers these notes from the next read on.
void serveNotes(LocalServer& server, const QJsonArray& notes)
{
    server.script("GET", "/api/v2/notes",
                  {200, QJsonDocument(QJsonObject{{"notes", notes}}).toJson(QJsonDocument::Compact).toStdString()});
}

} // namespace

class tst_MemoryPanelInChat : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_MemoryPanelInChat"));
        browseWithoutWebEngine(); // a source opens in the panel's browser
    }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // The panel's model is the chat screen's: a link added and then a click outside the popover
    // goes on to the service once, and the popover opened again shows the same model with what
    // the edit came to (the link listed, or the service's refusal with the link still typed);
    // what was typed and not sent is there too.
    void anEditOutlivesThePopover_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }
    void anEditOutlivesThePopover()
    {
        QFETCH(bool, refused);
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openAdasChat(w);
        QVERIFY(header);
        MemoryPanelView* panel = openMemory(header);
        QVERIFY(panel);
        const MemoryPanelModel* model = &panel->model();

        const QString refusal = QStringLiteral("The memory is read-only just now.");
        HeldReply held;
        w.holdReplies("PATCH", adaPath, held, refused ? std::optional(refusal) : std::nullopt);
        const QString link = QStringLiteral("https://www.shopify.example/wholesale-guide");
        const std::size_t patchesBefore = w.requests("PATCH", adaPath);
        QTest::keyClicks(panel->knowledgeBaseTab()->linkField(), link);
        QTest::mouseClick(panel->knowledgeBaseTab()->addLinkButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requests("PATCH", adaPath), patchesBefore + 1);

        QPointer<QFrame> popover = header->popover();
        popover->close(); // a click outside
        QTRY_VERIFY(!popover || !popover->isVisible());
        held.release();
        QTRY_VERIFY(!model->isLoading());
        drainEvents();
        QTest::qWait(50);
        drainEvents();

        panel = openMemory(header);
        QVERIFY(panel);
        QCOMPARE(&panel->model(), model);
        KnowledgeBaseTab* kb = panel->knowledgeBaseTab();
        if (refused) {
            QTRY_VERIFY(panel->errorLine()->isVisible());
            QVERIFY2(panel->errorLine()->text().contains(refusal), qPrintable(panel->errorLine()->text()));
            QCOMPARE(kb->linkField()->text(), link);
            QVERIFY(!rowWithName(kb, link));
        } else {
            QTRY_VERIFY(rowWithName(kb, link));
            QVERIFY(!panel->errorLine()->isVisible());
            QCOMPARE(kb->linkField()->text(), QString());
        }
        QCOMPARE(w.requests("PATCH", adaPath), patchesBefore + 1);
    }

    // A knowledge source opened from the panel shows in the side panel, and the popover closes.
    void aSourceOpensInTheSidePanel()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openAdasChat(w);
        QVERIFY(header);
        MemoryPanelView* panel = openMemory(header);
        QVERIFY(panel);
        QPointer<ToolPopover> popover = header->popover();
        HeaderPillPanel* pill = header->panelPill(QStringLiteral("Memory"));
        QVERIFY(pill && pill->isOpen());
        const QString source = QStringLiteral("https://www.linenhouse.example/wholesale");
        QWidget* row = rowWithName(panel->knowledgeBaseTab(), source);
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(60, 12));
        QTRY_VERIFY(w.main()->sidePanel().content().has_value());
        QVERIFY(w.main()->sidePanel().content()->web());
        QCOMPARE(w.main()->sidePanel().content()->web()->url, std::optional<QUrl>(QUrl(source)));
        QTRY_VERIFY(!popover);
        QVERIFY(!pill->isOpen());
    }

    // In a narrow window the Contacts pill moves into "More"; its entry opens the framed panel
    // under the "More" pill.
    void contactsFromTheOverflowPill()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openAdasChat(w);
        QVERIFY(header);
        w.root->resize(w.root->minimumSizeHint().width(), 900);
        QTRY_VERIFY2(header->overflowLabels().contains(QStringLiteral("Contacts")),
                     qPrintable(QStringLiteral("%1 wide: %2").arg(header->width()).arg(header->overflowLabels().join(u','))));
        QVERIFY(header->overflowPill()->isVisible());
        header->openOverflowEntry(QStringLiteral("Contacts"));
        ToolPopover* popover = header->popover();
        QVERIFY(popover && popover->isVisible());
        QCOMPARE(popover->anchor(), static_cast<QWidget*>(header->overflowPill()));
        auto* framed = qobject_cast<SettingsPanel*>(popover->panel());
        QVERIFY(framed);
        QCOMPARE(framed->titleLabel()->text(), QStringLiteral("Contacts"));
        QCOMPARE(framed->size(), QSize(560, 660));
        QVERIFY(header->panelPill(QStringLiteral("Contacts"))->isOpen());
        popover->close();
        QTRY_VERIFY(!header->popover());
    }

    // The panel read again (as each showing does) keeps the rows whose fact did not change:
    // the card the owner is reading keeps its place in the viewport, the keyboard focus and
    // the text selected in it, whatever the read brought; only a changed fact's card is made
    // again, and an unchanged read makes no card at all.
    void aReadKeepsTheCardBeingRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("one changed") << "changed";
        QTest::newRow("one removed") << "removed";
        QTest::newRow("one added") << "added";
    }
    void aReadKeepsTheCardBeingRead()
    {
        QFETCH(QString, change);
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        QJsonArray notes;
        for (int i = 0; i < 400; ++i)
            notes.append(note(QStringLiteral("n%1").arg(i), QStringLiteral("Fact number %1 about the spring glazes").arg(i)));
        serveNotes(w.f.server, notes);
        ChatHeaderView* header = openAdasChat(w);
        QVERIFY(header);
        MemoryPanelView* panel = openMemory(header);
        QVERIFY(panel);
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        MemoriesTab* memories = panel->memoriesTab();
        QCOMPARE(panel->shownSection(), static_cast<QWidget*>(memories));
        drainEvents();
        auto* scroll = panel->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        // Only the cards near the viewport exist, however many facts there are.
        QVERIFY(memories->factsColumn()->identities().size() > 400);
        QVERIFY2(memories->cards().size() < 80, qPrintable(QString::number(memories->cards().size())));
        bar->setValue(bar->maximum() / 2);
        drainEvents();

        // The first card wholly in view is the one being read; the next one is the one changed.
        QWidget* viewport = scroll->viewport();
        const auto inViewport = [viewport](const QWidget* card) { return QRect(card->mapTo(viewport, QPoint(0, 0)), card->size()); };
        QList<MemoryEntryCard*> cards = memories->cards();
        qsizetype at = 0;
        while (at < cards.size() && inViewport(cards.at(at)).top() < 0)
            ++at;
        QVERIFY(at + 1 < cards.size());
        QPointer<MemoryEntryCard> read = cards.at(at);
        QPointer<MemoryEntryCard> next = cards.at(at + 1);
        read->textLabel()->setFocus(Qt::OtherFocusReason);
        read->textLabel()->setSelection(0, 11);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(read->textLabel()));
        QCOMPARE(read->textLabel()->selectedText(), QStringLiteral("Fact number"));
        const int place = inViewport(read).top();
        const qint64 madeBefore = memories->factsColumn()->widgetsMade();

        const QString nextId = next->item().scope.noteId;
        if (change == QLatin1String("changed")) {
            for (qsizetype i = 0; i < notes.size(); ++i)
                if (notes.at(i).toObject().value("id").toString() == nextId)
                    notes[i] = note(nextId, QStringLiteral("Glazes ship in April"));
        } else if (change == QLatin1String("removed")) {
            notes.removeAt(0);
        } else if (change == QLatin1String("added")) {
            notes.insert(0, note(QStringLiteral("n-new"), QStringLiteral("A fact just learned")));
        }
        serveNotes(w.f.server, notes);
        runTask(panel->model().load());
        drainEvents();

        QVERIFY(read);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(read->textLabel()));
        QCOMPARE(read->textLabel()->selectedText(), QStringLiteral("Fact number"));
        QCOMPARE(inViewport(read).top(), place);
        QCOMPARE(panel->shownSection(), static_cast<QWidget*>(memories));
        const qint64 made = memories->factsColumn()->widgetsMade() - madeBefore;
        if (change == QLatin1String("changed")) {
            QCOMPARE(made, qint64(1));
            QTRY_VERIFY(!next);
            MemoryEntryCard* remade = cardWithText(memories, QStringLiteral("Glazes ship in April"));
            QVERIFY(remade);
            QCOMPARE(remade->item().scope.noteId, nextId);
        } else {
            QCOMPARE(made, qint64(0));
            QVERIFY(next);
        }
    }

    void linkFactAndForgetThroughTheChatHeader()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        MainView* main = w.main();
        QTRY_VERIFY(main->sidebar()->rowFor(ada));
        QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);

        // --- The Memory pill opens the employee's panel --------------------------------------
        ChatHeaderView* header = chat->header();
        QTRY_VERIFY(header->pill(QStringLiteral("Memory")) || header->overflowLabels().contains(QStringLiteral("Memory")));
        QPointer<MemoryPanelView> panel = openMemory(header);
        QVERIFY(panel);
        QPointer<ToolPopover> popover = header->popover();
        QCOMPARE(panel->model().agentId(), ada);
        KnowledgeBaseTab* kb = panel->knowledgeBaseTab();
        QCOMPARE(panel->shownSection(), static_cast<QWidget*>(kb));
        QVERIFY(rowWithName(kb, QStringLiteral("Tone of voice")));

        // --- A link -------------------------------------------------------------------------
        const QString addedLink = QStringLiteral("https://www.shopify.example/wholesale-guide");
        const std::size_t patchesBefore = w.requests("PATCH", adaPath);
        QTest::keyClicks(kb->linkField(), QStringLiteral("  www.shopify.example/wholesale-guide "));
        QVERIFY(kb->addLinkButton()->isEnabled());
        QTest::mouseClick(kb->addLinkButton(), Qt::LeftButton);
        QTRY_VERIFY(rowWithName(kb, addedLink));
        QCOMPARE(w.requests("PATCH", adaPath), patchesBefore + 1);
        QVERIFY(!panel->errorLine()->isVisible());
        QCOMPARE(kb->linkField()->text(), QString());

        // --- A note in the document sheet -------------------------------------------------
        QTest::mouseClick(rowWithName(kb, QStringLiteral("Tone of voice")), Qt::LeftButton, {}, QPoint(60, 12));
        QTRY_VERIFY(panel->docSheet());
        QPointer<MemoryDocSheet> sheet = panel->docSheet();
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Tone of voice"));
        // The popover steps aside while the sheet is read, its panel kept; it comes back after.
        QTRY_VERIFY(popover && popover->isAside());
        drainEvents();
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(popover && !popover->isVisible() && panel);
        QTest::mouseClick(sheet->titleLabel(), Qt::LeftButton);
        QVERIFY(sheet && sheet->isVisible());
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QTRY_VERIFY(popover && popover->isVisible());
        QCOMPARE(header->popover(), popover.data());
        QVERIFY(panel);

        // --- Removing asks first; Cancel removes nothing -------------------------------------
        kb = panel->knowledgeBaseTab();
        QVERIFY(rowWithName(kb, addedLink));
        Answer removeAnswer;
        answerNextBox(QStringLiteral("Cancel"), removeAnswer);
        QTest::mouseClick(kb->removeButton(rowWithName(kb, addedLink)), Qt::LeftButton);
        QCOMPARE(removeAnswer.title, MemoryPanelPrompts::removeTitle);
        QCOMPARE(removeAnswer.buttons, (QStringList{QStringLiteral("Cancel (cancel)"), QStringLiteral("Remove (destructive)")}));
        QVERIFY(!QApplication::activeModalWidget()); // the one click answered the box
        drainEvents();
        QCOMPARE(w.requests("PATCH", adaPath), patchesBefore + 1);
        // The confirmation took nothing down: the same popover and panel are up again.
        QTRY_VERIFY(popover && popover->isVisible());
        QVERIFY(panel);

        // --- A fact taught, then forgotten --------------------------------------------------
        QVERIFY(rowWithName(panel->knowledgeBaseTab(), addedLink));
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        MemoriesTab* memories = panel->memoriesTab();
        QCOMPARE(panel->shownSection(), static_cast<QWidget*>(memories));
        const QString fact = QStringLiteral("Samples ship with a printed price list.");
        QTest::keyClicks(memories->factField(), fact);
        QTest::mouseClick(memories->rememberButton(), Qt::LeftButton);
        QTRY_VERIFY(cardWithText(memories, fact));
        QCOMPARE(w.requests("POST", "/api/v2/notes"), std::size_t(1));
        QCOMPARE(memories->factField()->text(), QString());

        const QString taughtId = cardWithText(memories, fact)->item().scope.noteId;
        QVERIFY(!taughtId.isEmpty());
        Answer forgetAnswer;
        answerNextBox(QStringLiteral("Forget"), forgetAnswer);
        QTest::mouseClick(cardWithText(memories, fact)->forgetButton(), Qt::LeftButton);
        QCOMPARE(forgetAnswer.title, QStringLiteral("Forget this note? This is permanent."));
        QCOMPARE(forgetAnswer.buttons, (QStringList{QStringLiteral("Cancel (cancel)"), QStringLiteral("Forget (destructive)")}));
        QVERIFY(!QApplication::activeModalWidget());
        // Forgotten, in the panel that asked, which is up again.
        QTRY_COMPARE(w.requests("DELETE", "/api/v2/notes/" + taughtId.toStdString()), std::size_t(1));
        QTRY_VERIFY(popover && popover->isVisible());
        QVERIFY(panel);
        QCOMPARE(panel->shownSection(), static_cast<QWidget*>(memories));
        QTRY_VERIFY(!cardWithText(panel->memoriesTab(), fact));
        QVERIFY(!panel->errorLine()->isVisible());
    }
};

QTEST_MAIN(tst_MemoryPanelInChat)
#include "tst_MemoryPanelInChat.moc"
