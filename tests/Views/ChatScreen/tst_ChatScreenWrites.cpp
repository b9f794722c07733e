// The owner starts a write from a chat's own tools or header panels in the signed-in main
// window (a goal's cash attestation from the goal tool, a link added in the Memory panel),
// opens another chat while the stand-in holds the reply, and comes back: the write reached the
// service once, ran to its end while the chat was away, and the chat shows what it came to.
// What was typed or chosen in those panels and not sent is there again too: the chat's screen
// model, with the composer's tools and the panels' models, is kept with the chat.

#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "Services/Goals/GoalService.h"
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Goals/GoalRevenueModel.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"
#include "ViewModels/Schedule/AgentSpendModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/ChatScreen/ChatArtifactsPanel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Goals/ChatGoalToolPanel.h"
#include "Views/Goals/GoalRevenueCard.h"
#include "Views/Composer/GoalToolButton.h"
#include "Views/Memory/KnowledgeBaseTab.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Schedule/AgentMetricsPanel.h"
#include "Views/Schedule/AgentSchedulePanel.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SettingsPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
// The invoice digest worker: another chat of the sidebar.
const QString digest = QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52");
const std::string adaPath = "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27";
// The goal the stand-in makes of a first goal: a revenue play, since it sells.
const QString sellingGoal = QStringLiteral("goal-first");
const std::string attestPath = adaPath + "/goals/goal-first/revenue/attest";

// Opens an employee's chat from the sidebar; its screen once it shows. A popover left open is
// closed by the first click, as a click outside it does; the second opens the chat.
ChatView* openChat(ProjectWorkspaceWindow& w, const QString& id)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(id); }, 5000))
        return nullptr;
    if (QApplication::activePopupWidget()) {
        QTest::mouseClick(main->sidebar()->rowFor(id), Qt::LeftButton);
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000))
            return nullptr;
    }
    QTest::mouseClick(main->sidebar()->rowFor(id), Qt::LeftButton);
    main->syncDetailNow();
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    return chat && chat->backend().id() == id ? chat : nullptr;
}

// Opens the memory panel from the chat header and waits for its load.
MemoryPanelView* openMemory(ChatView* chat)
{
    ChatHeaderView* header = chat->header();
    if (!QTest::qWaitFor([header] { return header->pill(QStringLiteral("Memory")) != nullptr; }, 5000))
        return nullptr;
    QTest::mouseClick(header->pill(QStringLiteral("Memory")), Qt::LeftButton);
    auto* framed = header->popover() ? qobject_cast<SettingsPanel*>(header->popover()->panel()) : nullptr;
    auto* panel = framed ? qobject_cast<MemoryPanelView*>(framed->content()) : nullptr;
    if (!panel || !QTest::qWaitFor([panel] { return panel->model().loaded() && !panel->model().isLoading(); }, 5000))
        return nullptr;
    return panel;
}

// Opens the goal tool from the composer and waits for its goals.
ChatGoalToolPanel* openGoalTool(ChatView* chat)
{
    GoalToolButton* button = chat->composer()->toolRow()->goalButton();
    QTest::mouseClick(button->pill(), Qt::LeftButton);
    auto* panel = button->popover() ? qobject_cast<ChatGoalToolPanel*>(button->popover()->panel()) : nullptr;
    if (!panel || !QTest::qWaitFor([panel] { return panel->body() == ChatGoalToolPanel::Body::List; }, 5000))
        return nullptr;
    return panel;
}

// The money side of the selling goal, opened in the goal tool (left as it is when already open).
GoalRevenueCard* openMoneySide(ChatGoalToolPanel* panel)
{
    if (panel->openedGoalId() != sellingGoal) {
        if (panel->moneyToggles().isEmpty())
            return nullptr;
        panel->moneyToggles().first()->click();
    }
    GoalRevenueCard* card = nullptr;
    if (!QTest::qWaitFor([&] { return (card = panel->revenueCards().value(0)) && card->recordButton()->isVisible(); },
                         5000))
        return nullptr;
    return card->goalId() == sellingGoal ? card : nullptr;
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

// Opens the Artifacts popover from the chat header and waits for its shelf.
ChatArtifactsPanel* openArtifacts(ChatView* chat)
{
    ChatHeaderView* header = chat->header();
    if (!QTest::qWaitFor([header] { return header->pill(QStringLiteral("Artifacts")) != nullptr; }, 5000))
        return nullptr;
    QTest::mouseClick(header->pill(QStringLiteral("Artifacts")), Qt::LeftButton);
    auto* panel = header->popover() ? header->popover()->findChild<ChatArtifactsPanel*>() : nullptr;
    if (!panel || !QTest::qWaitFor([panel] { return panel->model().isScanned() && !panel->model().isLoadingShelf(); },
                                   5000))
        return nullptr;
    return panel;
}

// Opens a framed panel of the chat header by its pill; its content.
template <class Panel>
Panel* openFramed(ChatView* chat, const QString& label)
{
    ChatHeaderView* header = chat->header();
    if (!QTest::qWaitFor([&] { return header->pill(label) != nullptr; }, 5000))
        return nullptr;
    QTest::mouseClick(header->pill(label), Qt::LeftButton);
    auto* framed = header->popover() ? qobject_cast<SettingsPanel*>(header->popover()->panel()) : nullptr;
    return framed ? qobject_cast<Panel*>(framed->content()) : nullptr;
}

// Closes the chat header's popover and waits for it to go.
bool closePopover(ChatView* chat)
{
    chat->header()->popover()->close();
    return QTest::qWaitFor([chat] { return !chat->header()->popover(); }, 5000);
}

// The screen model the store keeps for Ada's chat.
ChatScreenModel* keptScreen(ProjectWorkspaceWindow& w)
{
    ChatModelStore& store = w.main()->chatModels();
    const std::shared_ptr<ChatScreenModel> screen = store.screen(store.find(ada));
    return screen.get();
}

} // namespace

class tst_ChatScreenWrites : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ChatScreenWrites")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // The write is started, the invoice digest's chat is opened while the stand-in holds the reply, the reply
    // is let go; opening Ada's chat again shows the outcome where the write was started: the
    // attestation's notice (the reference field emptied) or the refusal with what was typed; the
    // link listed, or the refusal with the link still typed. The write holds the chat's work
    // while it runs (the store keeps the chat and the app waits for it) and is sent once.
    void aWriteEndsInItsChatAfterLeavingIt_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("refused");
        for (const char* write : {"goal attestation", "memory link"}) {
            QTest::addRow("%s, taken", write) << QString::fromLatin1(write) << false;
            QTest::addRow("%s, refused", write) << QString::fromLatin1(write) << true;
        }
    }
    void aWriteEndsInItsChatAfterLeavingIt()
    {
        QFETCH(QString, write);
        QFETCH(bool, refused);
        const bool attestation = write == QLatin1String("goal attestation");
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        if (attestation)
            runTask(GoalService(*w.f.client).saveFirstGoal(GoalScope::agent(ada), QStringLiteral("Sell ten starter kits")));
        const QString refusal = QStringLiteral("The service is not taking this just now.");
        const QString link = QStringLiteral("https://www.shopify.example/wholesale-guide");
        const std::string method = attestation ? "POST" : "PATCH";
        const std::string path = attestation ? attestPath : adaPath;

        ChatView* chat = openChat(w, ada);
        QVERIFY(chat);
        HeldReply held;
        w.holdReplies(method, path, held, refused ? std::optional(refusal) : std::nullopt);
        const std::size_t before = w.requests(method, path);
        QPointer<GoalRevenueModel> revenue;
        QPointer<MemoryPanelModel> memory;
        if (attestation) {
            ChatGoalToolPanel* tool = openGoalTool(chat);
            QVERIFY(tool);
            GoalRevenueCard* card = openMoneySide(tool);
            QVERIFY(card);
            revenue = &card->model();
            QTest::keyClicks(card->bankRefField(), QStringLiteral("TX-9"));
            QTest::keyClicks(card->amountField(), QStringLiteral("240"));
            QTest::mouseClick(card->recordButton(), Qt::LeftButton);
        } else {
            MemoryPanelView* panel = openMemory(chat);
            QVERIFY(panel);
            memory = &panel->model();
            QTest::keyClicks(panel->knowledgeBaseTab()->linkField(), link);
            QTest::mouseClick(panel->knowledgeBaseTab()->addLinkButton(), Qt::LeftButton);
        }
        QTRY_COMPARE(w.requests(method, path), before + 1);

        QPointer<ChatView> left = chat;
        QVERIFY(openChat(w, digest));
        QTRY_VERIFY(!left);
        ChatModelStore& store = w.main()->chatModels();
        QVERIFY(store.find(ada)->hasWorkInFlight());
        QVERIFY(store.hasWorkInFlight());
        held.release();
        QTRY_VERIFY(!store.find(ada)->hasWorkInFlight());
        QVERIFY(attestation ? bool(revenue) : bool(memory));
        drainEvents();

        chat = openChat(w, ada);
        QVERIFY(chat);
        QCOMPARE(&chat->screen(), keptScreen(w));
        if (attestation) {
            ChatGoalToolPanel* tool = openGoalTool(chat);
            QVERIFY(tool);
            QCOMPARE(tool->openedGoalId(), sellingGoal);
            GoalRevenueCard* card = openMoneySide(tool);
            QVERIFY(card);
            QCOMPARE(&card->model(), revenue.data());
            if (refused) {
                QTRY_VERIFY2(card->problemLabel()->text().contains(refusal), qPrintable(card->problemLabel()->text()));
                QCOMPARE(card->bankRefField()->text(), QStringLiteral("TX-9"));
            } else {
                QTRY_COMPARE(card->noticeLabel()->text(), GoalRevenueModel::recordedText);
                QCOMPARE(card->bankRefField()->text(), QString());
            }
        } else {
            MemoryPanelView* panel = openMemory(chat);
            QVERIFY(panel);
            QCOMPARE(&panel->model(), memory.data());
            KnowledgeBaseTab* kb = panel->knowledgeBaseTab();
            if (refused) {
                QVERIFY(panel->errorLine()->isVisible());
                QVERIFY2(panel->errorLine()->text().contains(refusal), qPrintable(panel->errorLine()->text()));
                QCOMPARE(kb->linkField()->text(), link);
                QVERIFY(!rowWithName(kb, link));
            } else {
                QVERIFY(rowWithName(kb, link));
                QVERIFY(!panel->errorLine()->isVisible());
                QCOMPARE(kb->linkField()->text(), QString());
            }
        }
        QCOMPARE(w.requests(method, path), before + 1);
    }

    // What was typed and chosen in the chat's panels and tools and not sent comes back with the
    // chat: the Memory panel's typed link, search and type filter; the goal tool's opened money
    // side with the reference typed in it; nothing of it is sent.
    void panelStateSurvivesAChatSwitch()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        runTask(GoalService(*w.f.client).saveFirstGoal(GoalScope::agent(ada), QStringLiteral("Sell ten starter kits")));
        ChatView* chat = openChat(w, ada);
        QVERIFY(chat);

        MemoryPanelView* panel = openMemory(chat);
        QVERIFY(panel);
        QPointer<const MemoryPanelModel> memory = &panel->model();
        KnowledgeBaseTab* kb = panel->knowledgeBaseTab();
        QTest::keyClicks(kb->linkField(), QStringLiteral("www.linen"));
        QTest::keyClicks(kb->searchField(), QStringLiteral("tone"));
        QVERIFY(kb->chips().size() > 1);
        const QString chosen = kb->chips().at(1)->text();
        QTest::mouseClick(kb->chips().at(1), Qt::LeftButton);
        QVERIFY(memory->filter().has_value());
        const std::optional<KBRow::RowType> filter = memory->filter();
        chat->header()->popover()->close();

        ChatGoalToolPanel* tool = openGoalTool(chat);
        QVERIFY(tool);
        GoalRevenueCard* card = openMoneySide(tool);
        QVERIFY(card);
        QTest::keyClicks(card->bankRefField(), QStringLiteral("TX-41"));
        chat->composer()->toolRow()->goalButton()->popover()->close();

        const std::size_t patches = w.requests("PATCH", adaPath);
        QVERIFY(openChat(w, digest));
        chat = openChat(w, ada);
        QVERIFY(chat);

        panel = openMemory(chat);
        QVERIFY(panel);
        QVERIFY(memory);
        QCOMPARE(&panel->model(), memory.data());
        kb = panel->knowledgeBaseTab();
        QCOMPARE(kb->linkField()->text(), QStringLiteral("www.linen"));
        QCOMPARE(kb->searchField()->text(), QStringLiteral("tone"));
        QCOMPARE(panel->model().filter(), filter);
        QVERIFY2(kb->chips().at(1)->isSelected(), qPrintable(chosen));
        chat->header()->popover()->close();

        tool = openGoalTool(chat);
        QVERIFY(tool);
        QCOMPARE(tool->openedGoalId(), sellingGoal);
        card = openMoneySide(tool);
        QVERIFY(card);
        QCOMPARE(card->bankRefField()->text(), QStringLiteral("TX-41"));
        QCOMPARE(w.requests("PATCH", adaPath), patches);
        QCOMPARE(w.requests("POST", attestPath), std::size_t(0));
    }

    // The header's Artifacts, Calendar and Metrics panels are kept with the chat's screen: closed
    // and opened again, each comes back on the model it had. The Artifacts panel is still
    // narrowed to the type chosen and looks at the shelf again; the Calendar and Metrics panels
    // read again with what they showed on show meanwhile (no spinner), and a read that brings
    // the same week or spend makes no section or row again.
    void headerPanelsComeBackAsTheyWere()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatView* chat = openChat(w, ada);
        QVERIFY(chat);

        ChatArtifactsPanel* artifacts = openArtifacts(chat);
        QVERIFY(artifacts);
        QPointer<ChatArtifactsPanelModel> kept = &artifacts->model();
        QVERIFY(artifacts->chips() && artifacts->chips()->chips().size() > 2);
        ArtifactTypeChip* chip = artifacts->chips()->chips().at(1);
        const QString chosen = chip->key();
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(kept->typeFilter(), chosen);
        const int narrowed = int(artifacts->rows().size());
        QVERIFY(closePopover(chat));
        const std::size_t shelfReads = w.requests("GET", adaPath + "/files");

        artifacts = openArtifacts(chat);
        QVERIFY(artifacts);
        QVERIFY(kept);
        QCOMPARE(&artifacts->model(), kept.data());
        QCOMPARE(artifacts->model().typeFilter(), chosen);
        QCOMPARE(artifacts->chips()->active(), chosen);
        QCOMPARE(int(artifacts->rows().size()), narrowed);
        QCOMPARE(w.requests("GET", adaPath + "/files"), shelfReads + 1);
        QVERIFY(closePopover(chat));

        auto* week = openFramed<AgentSchedulePanel>(chat, QStringLiteral("Calendar"));
        QVERIFY(week);
        QTRY_VERIFY_WITH_TIMEOUT(!week->model().isLoading(), 5000);
        QPointer<AgentScheduleModel> schedule = &week->model();
        QVERIFY(!week->sections().isEmpty());
        QVERIFY(closePopover(chat));
        week = openFramed<AgentSchedulePanel>(chat, QStringLiteral("Calendar"));
        QVERIFY(week);
        QCOMPARE(&week->model(), schedule.data());
        QVERIFY(week->model().isLoading());
        QCOMPARE(week->shownContent(), static_cast<QWidget*>(week->list()));
        const QList<QWidget*> sections = week->sections();
        QVERIFY(!sections.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!week->model().isLoading(), 5000);
        QCOMPARE(week->shownContent(), static_cast<QWidget*>(week->list()));
        QCOMPARE(week->sections(), sections);
        QVERIFY(closePopover(chat));

        auto* spend = openFramed<AgentMetricsPanel>(chat, QStringLiteral("Metrics"));
        QVERIFY(spend);
        QTRY_VERIFY_WITH_TIMEOUT(!spend->model().isLoading(), 5000);
        QPointer<AgentSpendModel> spent = &spend->model();
        SegmentedControl* picker = spend->periodPicker();
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(0).center());
        QTRY_VERIFY_WITH_TIMEOUT(!spend->model().isLoading(), 5000);
        const QString weekTotal = spend->totalLabel()->text();
        QVERIFY(!spend->rows().isEmpty());
        QVERIFY(closePopover(chat));
        spend = openFramed<AgentMetricsPanel>(chat, QStringLiteral("Metrics"));
        QVERIFY(spend);
        QCOMPARE(&spend->model(), spent.data());
        QCOMPARE(spend->model().period(), QStringLiteral("7d"));
        QCOMPARE(spend->periodPicker()->currentIndex(), 0);
        QVERIFY(spend->model().isLoading());
        QCOMPARE(spend->shownContent(), spend->figures());
        QCOMPARE(spend->totalLabel()->text(), weekTotal);
        const QList<QWidget*> rows = spend->rows();
        QTRY_VERIFY_WITH_TIMEOUT(!spend->model().isLoading(), 5000);
        QCOMPARE(spend->rows(), rows);
        QCOMPARE(spend->totalLabel()->text(), weekTotal);
    }
};

QTEST_MAIN(tst_ChatScreenWrites)
#include "tst_ChatScreenWrites.moc"
