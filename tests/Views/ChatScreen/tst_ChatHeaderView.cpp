// The chat header: pills per kind of chat, the roster with its counter in the full and
// the compact row, "thinking…", the Browser pill and Ctrl+T, popovers, and the title
// following a rename.

#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "Services/Foundation/NotificationNames.h"
#include "Services/Voice/VoiceCapabilityCache.h"
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "ViewModels/ChatScreen/AgentLiveBrowserModel.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/ChatScreen/ChatArtifactsPanel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/Tools/HeaderPillPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QFrame>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace ChatTest;

// Each test opens a chat with open() or openTeam(), then builds a ChatHeaderView over the returned
// screen and sets its width, which decides between the full and the compact row. Clicks go to
// pills found by label, and hub posts play the part of the rest of the app. The header is a local,
// so it is gone before cleanup() takes down the screen, the bench and the hub it works with.
class tst_ChatHeaderView : public QObject {
    Q_OBJECT
    ChatBench bench;
    // Handed to the screen's services as a plain pointer, so it has to exist before open() and
    // stay until the screen is gone.
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<ChatScreenModel> screen;
    // Removed with its contents when the test object goes; it holds the settings the tests write.
    QTemporaryDir settingsDir;

    // The order matters: the screen is built over *bench.model, so the model has to be in place
    // first. The result refers to the screen member and is valid until cleanup().
    ChatScreenModel& open(ChatBackend backend)
    {
        bench.model = makeModel(*bench.f, *bench.cache, bench.time, std::move(backend));
        screen = std::make_unique<ChatScreenModel>(*bench.model, chatScreenServices(*bench.f->client, hub.get()));
        return *screen;
    }
    // The fake service must have its roster before start(), which loads the chat and is run to its
    // end here, so a header built afterwards finds the members at once. With 3 members the service
    // lists m3, m2, m1; with 0 the roster is empty.
    ChatScreenModel& openTeam(int members)
    {
        // "growth" is also part of the team's shelf path in artifactsPopover_data(), so the two
        // have to agree.
        bench.teamService = std::make_unique<FakeTeamChat>(bench.f->server, "growth");
        QJsonArray roster;
        for (int i = members; i >= 1; --i) // the service's order is not the header's
            roster.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("m%1").arg(i)},
                                      {QStringLiteral("name"), QStringLiteral("Member %1").arg(i)},
                                      {QStringLiteral("handle"), QStringLiteral("member-%1").arg(i)}});
        bench.teamService->setMembers(roster);
        ChatScreenModel& s = open(team());
        runTask(bench.model->start());
        return s;
    }
    // Every text the open popover shows.
    static QStringList popoverTexts(const ChatHeaderView& header)
    {
        // Needs an open popover. Texts of QLabel come first and those of TokenLabel after them,
        // whatever their places on screen; a test that compares the whole list depends on this
        // order.
        QStringList texts;
        for (const QLabel* text : header.popover()->findChildren<QLabel*>())
            texts.append(text->text());
        for (const TokenLabel* text : header.popover()->findChildren<TokenLabel*>())
            texts.append(text->text());
        return texts;
    }
    // Asks for each known label in turn, so the result follows the order of this list and not the
    // places in the row. A new kind of pill has to be added here before the tests can see it.
    static QStringList pillsOf(const ChatHeaderView& header)
    {
        QStringList labels;
        for (const QString& label : {QStringLiteral("Call"), QStringLiteral("Email"), QStringLiteral("Phone"),
                                     QStringLiteral("Services"), QStringLiteral("Memory"), QStringLiteral("Artifacts"),
                                     QStringLiteral("Contacts"), QStringLiteral("Calendar"), QStringLiteral("Metrics"),
                                     QStringLiteral("Live"), QStringLiteral("Browser")})
            if (header.pill(label))
                labels.append(label);
        return labels;
    }

private Q_SLOTS:
    // Runs once, before the first init(), whose QSettings().clear() must find the scratch store
    // and not the user's own settings.
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_ChatHeaderView")); }
    void init()
    {
        // Nothing that one test stores, such as the voice answer in callPill(), may change which
        // pills the next one sees.
        QSettings().clear();
        bench.setUp();
        hub = std::make_unique<NotificationHub>();
    }
    void cleanup()
    {
        // Taken down against the order of building: the screen stands on the bench's model and
        // uses the hub, so it goes before both.
        screen.reset();
        bench.tearDown();
        hub.reset();
    }

    // The chat column is a word that pills() turns into a chat; the pills column lists the labels
    // in the order of pillsOf().
    void pills_data()
    {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QStringList>("pills");
        const QString browser = QStringLiteral("Browser");
        QTest::newRow("employee") << QStringLiteral("employee")
                                  << QStringList{QStringLiteral("Email"), QStringLiteral("Phone"),
                                                 QStringLiteral("Services"), QStringLiteral("Memory"),
                                                 QStringLiteral("Artifacts"), QStringLiteral("Contacts"),
                                                 QStringLiteral("Calendar"), QStringLiteral("Metrics"), browser};
        QTest::newRow("team with members") << QStringLiteral("team")
                                           << QStringList{QStringLiteral("Memory"), QStringLiteral("Artifacts"), browser};
        QTest::newRow("team without members") << QStringLiteral("empty team")
                                              << QStringList{QStringLiteral("Artifacts"), browser};
    }
    void pills()
    {
        QFETCH(QString, chat);
        QFETCH(QStringList, pills);
        // Any word other than "employee" and "team" ends in the last branch, so "empty team" opens
        // a team with no members.
        ChatScreenModel& s = chat == QLatin1String("employee") ? open(employee())
                             : chat == QLatin1String("team")   ? openTeam(2)
                                                               : openTeam(0);
        ChatHeaderView header(s);
        // Wide enough for the full row with every pill in it; a narrower header could move pills
        // into the More menu and change the result.
        header.resize(1600, header.sizeHint().height());
        header.show();
        QVERIFY(!header.isCompact());
        QCOMPARE(pillsOf(header), pills);
        // The roster widget is there only for a team that has members: an employee chat and an
        // empty team both have none.
        QCOMPARE(bool(header.findChild<QWidget*>(QStringLiteral("roster"))), chat == QLatin1String("team"));
    }

    // With voice available an employee chat offers the Call pill first; it asks the
    // screen for the call sheet. The check answering "unavailable" takes it away.
    void callPill()
    {
        // Stored before the screen is made, so the Call pill is there from the start, without
        // waiting for the service. The scripted answer then says the opposite, which makes the
        // change visible.
        VoiceCapabilityCache::store(true);
        bench.f->server.script("GET", "/api/v2/voice/capability", {200, R"({"available": false})"});
        ChatScreenModel& s = open(employee());
        ChatHeaderView header(s);
        header.resize(1600, header.sizeHint().height());
        header.show();
        QCOMPARE(pillsOf(header).value(0), QStringLiteral("Call"));
        QTest::mouseClick(header.pill(QStringLiteral("Call")), Qt::LeftButton);
        QVERIFY(s.showCall());
        // No call sheet is drawn here that could be closed, so the flag is put back by hand before
        // the next step.
        s.setShowCall(false);
        // Appearing starts the check with the service. Its answer arrives through the event loop,
        // hence the wait for the pill to go; disappear() is the counterpart at the end.
        s.appear();
        QTRY_VERIFY(!header.pill(QStringLiteral("Call")));
        s.disappear();
    }

    // The full row holds up to 6 avatars and the compact row up to 3, and the counter gives the
    // remainder: 8 members leave 8 - 6 = 2 or 8 - 3 = 5. Exactly 6 in the full row leave none, so
    // no counter appears.
    void roster_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("avatars");
        QTest::addColumn<QString>("counter"); // empty: none
        QTest::newRow("8, full") << 8 << false << 6 << QStringLiteral("+2");
        QTest::newRow("8, compact") << 8 << true << 3 << QStringLiteral("+5");
        QTest::newRow("6, full") << 6 << false << 6 << QString();
        QTest::newRow("6, compact") << 6 << true << 3 << QStringLiteral("+3");
        QTest::newRow("2, compact") << 2 << true << 2 << QString();
    }
    void roster()
    {
        QFETCH(int, members);
        QFETCH(bool, compact);
        QFETCH(int, avatars);
        QFETCH(QString, counter);
        ChatHeaderView header(openTeam(members));
        // The widths lie far to either side of the point where the row turns compact; the next
        // check confirms which row the header chose.
        header.resize(compact ? 320 : 1800, header.sizeHint().height());
        header.show();
        QCOMPARE(header.isCompact(), compact);
        const QList<QAbstractButton*> buttons = header.rosterButtons();
        QCOMPARE(buttons.size(), avatars);
        // Ascending handles: member-1, member-2, … whatever order the service gave.
        QCOMPARE(buttons.first()->toolTip(), QStringLiteral("Open @member-1 \u2014 solo chat and memory"));
        // A missing counter is read as an empty text, so the same comparison covers the rows that
        // expect none.
        QCOMPARE(header.rosterCounter() ? header.rosterCounter()->text() : QString(), counter);
        // The tooltip names the whole team, not the hidden part: for 8 members the counter reads
        // "+2" and the tooltip "8 members".
        if (!counter.isEmpty())
            QCOMPARE(header.rosterCounter()->toolTip(),
                     QStringLiteral("%1 members \u2014 full roster in the sidebar").arg(members));
    }

    // A member's avatar opens that employee's own chat.
    void rosterOpensTheMember()
    {
        ChatHeaderView header(openTeam(3));
        header.resize(1600, header.sizeHint().height());
        header.show();
        QStringList opened;
        // Listens as the app's shell would; the text of the posted object is the employee's id. A
        // post without one would add an empty string and fail the comparison.
        hub->subscribe(NotificationNames::orvnOpenAgent, this,
                       [&](const QVariantMap& p) { opened.append(NotificationHub::objectText(p).value_or(QString())); });
        // Index 1 is the second handle in ascending order, member-2, and what is posted is its id,
        // m2.
        QTest::mouseClick(header.rosterButtons().at(1), Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("m2")});
    }

    // "thinking…" shows in the full row only, while a reply is awaited.
    void thinking()
    {
        ChatScreenModel& s = open(employee());
        ChatHeaderView header(s);
        header.resize(1600, header.sizeHint().height());
        header.show();
        QVERIFY(!header.thinkingLabel());
        // Puts the model into waiting without sending a message, so no reply has to be scripted
        // and the state holds for the rest of the test.
        bench.model->expectBackgroundRun(60);
        QVERIFY(bench.model->isThinking());
        // Read without waiting: the header follows the model's change at once. The label writes
        // the word in capitals.
        QCOMPARE(header.thinkingLabel()->text(), QStringLiteral("THINKING\u2026"));
        // The chat is still thinking here, so it is the width alone that takes the label away.
        header.resize(300, header.height());
        QVERIFY(header.isCompact());
        QVERIFY(!header.thinkingLabel());
    }

    // Ctrl+T opens the side panel on the service's address, and closes it; the pill's
    // tooltip follows.
    void browserPillAndShortcut()
    {
        ChatScreenModel& s = open(employee());
        SidePanelModel panel(sidePanelServices(*bench.f->client.get()));
        s.setSidePanel(&panel);
        ChatHeaderView header(s);
        // Connects the panel's changes to the pill, so that its tooltip follows when the panel
        // opens.
        connect(&panel, &SidePanelModel::contentChanged, &header, &ChatHeaderView::refreshBrowserPill);
        header.resize(1600, header.sizeHint().height());
        header.show();
        // Qt delivers shortcuts only to the active window, so the key press below would go
        // unnoticed without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&header));
        QCOMPARE(header.pill(QStringLiteral("Browser"))->toolTip(), QStringLiteral("Show browser panel (Ctrl+T)"));
        QTest::keyClick(&header, Qt::Key_T, Qt::ControlModifier);
        // The url is optional, so the expected address is wrapped to match its type. It is the
        // test server's own address, the service this client talks to.
        QCOMPARE(panel.content()->web()->url, std::optional<QUrl>(bench.f->baseURL()));
        QCOMPARE(header.pill(QStringLiteral("Browser"))->toolTip(), QStringLiteral("Hide browser panel (Ctrl+T)"));
        // Opened by the key and closed by the pill: both work on the same panel content, which is
        // null when closed.
        QTest::mouseClick(header.pill(QStringLiteral("Browser")), Qt::LeftButton);
        QVERIFY(!panel.content());
    }

    // A panel pill opens its popover; "orvn.dismissHeaderPopovers" closes it.
    void popovers()
    {
        ChatHeaderView header(open(employee()));
        header.resize(1600, header.sizeHint().height());
        header.show();
        QTest::mouseClick(header.pill(QStringLiteral("Contacts")), Qt::LeftButton);
        QVERIFY(header.popover());
        QVERIFY(header.popover()->isVisible());
        hub->post(NotificationNames::orvnDismissHeaderPopovers);
        // The popover may be taken away only once the event loop runs, so its end is waited for.
        QTRY_VERIFY(!header.popover());
    }

    // The Memory pill of an employee's chat opens the panel the screen makes for that
    // employee, in the header's popover.
    void memoryPillOpensTheEmployeesPanel()
    {
        ChatHeaderView header(open(employee()));
        QStringList asked;
        // Set before the click, since the panel is made when the pill is pressed. The object name
        // lets the test recognise this very widget inside the frame later.
        header.setMemoryPanelMaker([&asked](const QString& agentId, const QString& agentName) -> QWidget* {
            asked << agentId << agentName;
            auto* panel = new QWidget;
            panel->setObjectName(QStringLiteral("memoryPanelStandIn"));
            return panel;
        });
        header.resize(1600, header.sizeHint().height());
        header.show();
        QTest::mouseClick(header.pill(QStringLiteral("Memory")), Qt::LeftButton);
        QVERIFY(header.popover());
        // The made widget is not the popover's panel itself: a SettingsPanel lies between them,
        // giving the title, the subtitle and the size, and holds the widget as its content.
        auto* framed = qobject_cast<SettingsPanel*>(header.popover()->panel());
        QVERIFY(framed);
        QCOMPARE(framed->content()->objectName(), QStringLiteral("memoryPanelStandIn"));
        QCOMPARE(framed->size(), QSize(560, 660));
        QCOMPARE(framed->titleLabel()->text(), QStringLiteral("Memory"));
        QCOMPARE(framed->subtitleLabel()->text(), QStringLiteral("Mira"));
        // Each call adds two entries, so 2 means that the maker was called once.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0], employee().id());
        QVERIFY(!popoverTexts(header).join(u' ').contains(ChatHeaderView::panelPendingText));
    }

    // The Calendar and Metrics pills of an employee's chat open the panels the screen makes for
    // that employee, framed at 520 × 620 under the chat's name with their own symbols.
    void calendarAndMetricsOpenTheEmployeesPanels_data()
    {
        // The label does several jobs in the test: it finds the pill, names the made widget and is
        // the title expected on the frame.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("Calendar") << QStringLiteral("Calendar") << QStringLiteral("calendar");
        QTest::newRow("Metrics") << QStringLiteral("Metrics") << QStringLiteral("chart.bar");
    }
    void calendarAndMetricsOpenTheEmployeesPanels()
    {
        QFETCH(QString, label);
        QFETCH(QString, symbol);
        ChatHeaderView header(open(employee()));
        QStringList asked;
        // Builds one maker for each name. The inner function copies the name, because the outer
        // call is long over when a click runs it; the list is shared by reference, so both makers
        // write to the same one.
        const auto maker = [&asked](const QString& name) {
            return [&asked, name](const QString& agentId, const QString& agentName) -> QWidget* {
                asked << name << agentId << agentName;
                auto* panel = new QWidget;
                panel->setObjectName(name);
                return panel;
            };
        };
        // Both makers are set in both data rows, so a pill joined to the wrong one shows up as a
        // wrong name.
        header.setCalendarPanelMaker(maker(QStringLiteral("Calendar")));
        header.setMetricsPanelMaker(maker(QStringLiteral("Metrics")));
        header.resize(1600, header.sizeHint().height());
        header.show();
        QTest::mouseClick(header.pill(label), Qt::LeftButton);
        QVERIFY(header.popover());
        auto* framed = qobject_cast<SettingsPanel*>(header.popover()->panel());
        QVERIFY(framed);
        QCOMPARE(framed->content()->objectName(), label);
        QCOMPARE(framed->size(), QSize(520, 620));
        QCOMPARE(framed->titleLabel()->text(), label);
        QCOMPARE(framed->subtitleLabel()->text(), QStringLiteral("Mira"));
        QCOMPARE(header.panelPill(label)->symbol(), symbol);
        // Exactly three entries: one maker was called, once, with the id and name of this chat's
        // employee.
        QCOMPARE(asked, (QStringList{label, employee().id(), QStringLiteral("Mira")}));
    }

    // The row is built anew when the chat starts thinking: an open popover stays as it is, its
    // panel kept, anchored on the new row's pill.
    void anOpenPopoverOutlivesARebuild()
    {
        ChatHeaderView header(open(employee()));
        // Counts the panels made. A header that closed the popover and opened another after the
        // rebuild would bring it to 2.
        int made = 0;
        header.setMemoryPanelMaker([&made](const QString&, const QString&) -> QWidget* {
            ++made;
            return new QWidget;
        });
        header.resize(1600, header.sizeHint().height());
        header.show();
        QTest::mouseClick(header.pill(QStringLiteral("Memory")), Qt::LeftButton);
        // QPointer turns null when its object is deleted, so these pointers tell an object that
        // was kept from one that was replaced.
        QPointer<ToolPopover> popover = header.popover();
        QVERIFY(popover);
        QPointer<QWidget> panel = popover->panel();
        QPointer<QAbstractButton> oldPill = header.pill(QStringLiteral("Memory"));
        // Starting to think adds a label to the row, and that is what makes the header build the
        // row anew.
        bench.model->expectBackgroundRun(60);
        QVERIFY(header.thinkingLabel());
        QVERIFY(header.pill(QStringLiteral("Memory")) != oldPill.data());
        // The old pill may be deleted only when the event loop runs, while the new one is already
        // in the row.
        QTRY_VERIFY(!oldPill);
        QVERIFY(popover && popover->isVisible());
        QCOMPARE(popover->panel(), panel.data());
        // The popover must have moved to the new pill, as its old anchor is gone. The cast gives
        // both sides of the comparison the same type.
        QCOMPARE(popover->anchor(), static_cast<QWidget*>(header.pill(QStringLiteral("Memory"))));
        // The open state has to be carried over to the new pill too, because it decides what the
        // next click does.
        QVERIFY(header.panelPill(QStringLiteral("Memory"))->isOpen());
        QCOMPARE(made, 1);
        // A click on the new pill closes the popover that the old pill opened.
        QTest::mouseClick(header.pill(QStringLiteral("Memory")), Qt::LeftButton);
        QTRY_VERIFY(!popover);
    }

    // The Memory pill of a team's chat opens the team's panel over the roster's members, in
    // the order of their handles.
    void memoryPillOfATeamOpensTheTeamsPanel()
    {
        ChatHeaderView header(openTeam(3));
        QList<ChatScreenModel::RosterEntry> given;
        // The team's maker receives the members themselves, not an id and a name, so it has its
        // own setter.
        header.setTeamMemoryPanelMaker([&given](const QList<ChatScreenModel::RosterEntry>& members) -> QWidget* {
            given = members;
            auto* panel = new QWidget;
            panel->setObjectName(QStringLiteral("teamMemoryPanelStandIn"));
            return panel;
        });
        header.resize(1600, header.sizeHint().height());
        header.show();
        QTest::mouseClick(header.pill(QStringLiteral("Memory")), Qt::LeftButton);
        QVERIFY(header.popover());
        QVERIFY(header.popover()->findChild<QWidget*>(QStringLiteral("teamMemoryPanelStandIn")));
        QStringList handles;
        // Joins handle and id, so one comparison checks the order and that each id stayed with its
        // handle. The service listed m3 first, yet "member-1=m1" is expected at the front.
        for (const ChatScreenModel::RosterEntry& member : given)
            handles.append(member.handle + u'=' + member.id);
        QCOMPARE(handles, (QStringList{QStringLiteral("member-1=m1"), QStringLiteral("member-2=m2"),
                                       QStringLiteral("member-3=m3")}));
    }

    // The "Artifacts" pill opens the chat's artifacts panel each time, asking the shelf of the
    // chat's employee or team again; "orvn.openBrowser" closes it as well.
    void artifactsPopover_data()
    {
        // The path is what differs: an employee's shelf is asked for by id, a team's by the team's
        // own name in the path.
        QTest::addColumn<bool>("isTeam");
        QTest::addColumn<QByteArray>("shelfPath");
        QTest::newRow("employee") << false << QByteArray("/api/v2/custom-agents/a1/files");
        QTest::newRow("team") << true << QByteArray("/api/v2/teams/growth/files");
    }
    void artifactsPopover()
    {
        QFETCH(bool, isTeam);
        QFETCH(QByteArray, shelfPath);
        bench.f->server.script("GET", shelfPath.toStdString(), {200, "{\"files\":[]}"});
        ChatHeaderView header(isTeam ? openTeam(2) : open(employee()));
        header.resize(1600, header.sizeHint().height());
        header.show();
        // The counter is also the expected number of requests: 1 after the first opening and 2
        // after the second. A panel kept from the first opening would leave it at 1.
        for (int showing = 1; showing <= 2; ++showing) {
            QTest::mouseClick(header.pill(QStringLiteral("Artifacts")), Qt::LeftButton);
            QVERIFY(header.popover());
            // Looked up anew on each pass, since the panel of the pass before went away with its
            // popover.
            auto* panel = header.popover()->findChild<ChatArtifactsPanel*>();
            QVERIFY(panel);
            // Checked without waiting: the messages are scanned as the panel is shown, and only
            // the shelf has to come from the server.
            QVERIFY(panel->model().isScanned());
            QTRY_VERIFY(!panel->model().isLoadingShelf());
            QCOMPARE(int(bench.f->server.requests("GET", shelfPath.toStdString()).size()), showing);
            hub->post(NotificationNames::orvnOpenBrowser);
            QTRY_VERIFY(!header.popover());
        }
    }

    // Panels that come in a later version open a popover that says so: the employee's
    // connections, and the live browser behind the Live pill, which shows only while the
    // employee has a live session.
    void laterPanelsSaySo_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("Email") << QStringLiteral("Email");
        QTest::newRow("Phone") << QStringLiteral("Phone");
        QTest::newRow("Services") << QStringLiteral("Services");
    }
    void laterPanelsSaySo()
    {
        QFETCH(QString, label);
        ChatScreenModel& s = open(employee());
        ChatHeaderView header(s);
        header.resize(1600, header.sizeHint().height());
        header.show();
        // No panel maker is set in this test; these pills open the notice without one.
        QAbstractButton* pill = header.pill(label);
        QVERIFY(pill);
        QTest::mouseClick(pill, Qt::LeftButton);
        QVERIFY(header.popover());
        QVERIFY(header.popover()->isVisible());
        const QStringList texts = popoverTexts(header);
        // The whole list is compared, so any further text in the popover would fail the test. The
        // order is the one popoverTexts() gives.
        QCOMPARE(texts, (QStringList{label, ChatHeaderView::panelPendingText, QStringLiteral("Mira")}));
        // The side panel opening closes it, whichever pill opened it.
        QPointer<ToolPopover> popover = header.popover();
        hub->post(NotificationNames::orvnDismissHeaderPopovers);
        QTRY_VERIFY(!popover);
    }

    // The Live pill shows while the employee's watcher has a session and opens that session
    // in the side panel; it goes when the session ends.
    void livePill()
    {
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        ChatScreenModel& s = open(employee());
        s.setSidePanel(&panel);
        // Shared between the test and the watcher's fetch function: changing the list here changes
        // what the next refresh reports.
        auto sessions = std::make_shared<QList<AgentBrowserSession>>();
        auto live = std::make_unique<AgentLiveBrowserModel>(
            QStringLiteral("a1"), [sessions](QString, CancellationToken) -> QCoro::Task<ComputerState> {
                ComputerState computer;
                computer.agentSessions = *sessions;
                co_return computer;
            });
        // Kept before the move hands ownership to the screen; it stays valid as long as the screen
        // keeps this model.
        AgentLiveBrowserModel* watcher = live.get();
        s.setLiveModel(std::move(live));
        ChatHeaderView header(s);
        header.resize(1600, header.sizeHint().height());
        header.show();
        // Having a watcher is not enough; the pill needs a session that a refresh has reported.
        QVERIFY(!header.pill(QStringLiteral("Live")));
        AgentBrowserSession session;
        // The same id the watcher was made for, so that the session counts as this employee's.
        session.agentId = QStringLiteral("a1");
        session.sessionId = QStringLiteral("s1");
        session.liveViewUrl = QStringLiteral("https://live.example/vnc.html");
        *sessions = {session};
        // Refreshing by hand and running it to its end fixes the moment when the header must have
        // changed, so nothing below needs to wait.
        runTask(watcher->refresh());
        QAbstractButton* pill = header.pill(QStringLiteral("Live"));
        QVERIFY(pill);
        QCOMPARE(pill->toolTip(), QStringLiteral("Watch Mira working in the cloud browser"));
        QTest::mouseClick(pill, Qt::LeftButton);
        QVERIFY(panel.content() && panel.content()->live());
        QCOMPARE(panel.content()->live()->sessionId, QStringLiteral("s1"));
        QCOMPARE(panel.availableLiveSelection()->sessionId, QStringLiteral("s1"));
        // The list is emptied, but the pill goes only when the next refresh reports it.
        sessions->clear();
        runTask(watcher->refresh());
        QVERIFY(!header.pill(QStringLiteral("Live")));
    }

    // A header too narrow for its compact row cuts the name, then moves its pills, the last
    // first, into the More pill's menu; each entry does what its pill does, from the More
    // pill. Room again brings the pills back.
    void pillsThatDoNotFitMoveIntoMore_data()
    {
        // The moved column gives the entries in the order of the row, although the last pill is
        // the first to go. Browser is in none of the lists: it stays in the row even at the
        // narrowest width.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sidebarCollapsed");
        QTest::addColumn<QStringList>("moved");
        QTest::newRow("room for every pill") << 1600 << false << QStringList();
        QTest::newRow("four pills short") << 400 << false << QStringList{QStringLiteral("Artifacts"), QStringLiteral("Contacts"),
                                                                 QStringLiteral("Calendar"), QStringLiteral("Metrics")};
        // The narrowest window: 440 points, the sidebar hidden, the row 172 points in.
        QTest::newRow("the narrowest window")
            << 440 << true
            << QStringList{QStringLiteral("Email"),    QStringLiteral("Phone"),    QStringLiteral("Services"),
                           QStringLiteral("Memory"),   QStringLiteral("Artifacts"), QStringLiteral("Contacts"),
                           QStringLiteral("Calendar"), QStringLiteral("Metrics")};
    }
    void pillsThatDoNotFitMoveIntoMore()
    {
        QFETCH(int, width);
        QFETCH(bool, sidebarCollapsed);
        QFETCH(QStringList, moved);
        ChatHeaderView header(open(employee()));
        // The collapsed sidebar raises the leading margin from 20 to 172. That leaves 440 - 172 =
        // 268 points at the narrowest window but 400 - 20 = 380 in the row before, which is why
        // the wider window moves more pills.
        header.setSidebarCollapsed(sidebarCollapsed);
        header.resize(width, header.sizeHint().height());
        header.show();
        // Active, as the main window is: a menu that closes hands the activation back.
        header.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&header));
        QCOMPARE(header.overflowLabels(), moved);
        // The More pill may be missing altogether when nothing has moved, so the pointer is tested
        // before its visibility.
        QCOMPARE(header.overflowPill() && header.overflowPill()->isVisible(), !moved.isEmpty());
        // The row is reached through the title, which sits directly in it.
        QWidget* row = header.titleLabel()->parentWidget();
        // Moved pills are hidden and skipped. Those left must keep their full preferred width and
        // lie wholly inside the row, so none is squeezed or cut off at the edge; a failure prints
        // the pill's text.
        for (QAbstractButton* pill : row->findChildren<QAbstractButton*>())
            if (pill->isVisible()) {
                QVERIFY2(pill->width() >= pill->sizeHint().width(), qPrintable(pill->text()));
                const QRect inRow(pill->mapTo(row, QPoint(0, 0)), pill->size());
                QVERIFY2(row->rect().contains(inRow), qPrintable(pill->text()));
            }
        // With room for every pill there is no menu, and the steps below need one.
        if (moved.isEmpty())
            return;
        // The More pill's menu lists them; choosing one opens its popover.
        QTest::mouseClick(header.overflowPill(), Qt::LeftButton);
        // The click returns with the menu still open, so it is found as the application's active
        // popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << action->text();
        QCOMPARE(entries, moved);
        QAction* last = menu->actions().constLast();
        // A menu has no widget for each entry, so the click goes to the middle of the entry's
        // rectangle, in the menu's own coordinates.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(last).center());
        // Waited for, as the popover may open only after the menu has closed.
        QTRY_VERIFY(header.popover());
        QVERIFY(header.popover()->isVisible());
        const QStringList texts = popoverTexts(header);
        QVERIFY2(texts.contains(moved.last()), qPrintable(texts.join(u'|')));
        // Under the More pill, its arrow pointing at the pill's centre; the moved pill is the open one.
        const QRect more(header.overflowPill()->mapToGlobal(QPoint(0, 0)), header.overflowPill()->size());
        ToolPopover* popover = header.popover();
        QCOMPARE(popover->anchor(), static_cast<QWidget*>(header.overflowPill()));
        // Hides the member of the same name for the rest of this test.
        const QRect screen = header.screen()->availableGeometry();
        // Below the pill where the screen has room; otherwise the popover ends flush with the
        // bottom of the usable area.
        QVERIFY(popover->geometry().top() > more.bottom() || popover->geometry().bottom() == screen.bottom());
        // arrowX is measured from the popover's left edge, so the sum is the arrow's place on
        // screen. A pill at 300 that is 40 wide needs the arrow at 320, wherever the popover
        // itself begins.
        QCOMPARE(popover->geometry().left() + popover->arrowX(), more.left() + more.width() / 2);
        QVERIFY(header.panelPill(moved.last())->isOpen());
        // Open and hidden at once: the moved pill keeps its state while the More pill stands in
        // for it on screen.
        QVERIFY(header.panelPill(moved.last())->isHidden());
        popover->close();

        // Only the width changes, and the pills are back as soon as the header is resized.
        header.resize(1600, header.height());
        QVERIFY(header.overflowLabels().isEmpty());
    }

    // The rename is matched by the id in the post, "a1", and the title changes at once, without
    // reloading the chat.
    void titleFollowsRenameAndInset()
    {
        ChatHeaderView header(open(employee()));
        header.resize(1600, header.sizeHint().height());
        header.show();
        QCOMPARE(header.titleLabel()->text(), QStringLiteral("Mira"));
        hub->post(NotificationNames::orvnAgentRenamed,
                  {{NotificationNames::objectKey, QStringLiteral("a1")}, {NotificationNames::nameKey, QStringLiteral("Mira Vale")}});
        QCOMPARE(header.titleLabel()->text(), QStringLiteral("Mira Vale"));
        QCOMPARE(header.leadingMargin(), 20);
        header.setSidebarCollapsed(true);
        QCOMPARE(header.leadingMargin(), 172);
        // The margin is also checked as the row's real position, so a changed number that moved
        // nothing would fail.
        QCOMPARE(header.titleLabel()->parentWidget()->x(), 172);
    }
};

QTEST_MAIN(tst_ChatHeaderView)
#include "tst_ChatHeaderView.moc"
