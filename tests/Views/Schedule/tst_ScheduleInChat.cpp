// The owner opens Ada's chat in the signed-in main window, against the stand-in service seeded
// as `scripts/run` seeds it, and looks at her week from the chat header's Calendar pill and at
// her spend from its Metrics pill, switching the spend to the last 7 days with the mouse.

#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"
#include "ViewModels/Schedule/AgentSpendModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Schedule/AgentMetricsPanel.h"
#include "Views/Schedule/AgentSchedulePanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/TokenLabel.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ada's agent id: it finds her row in the sidebar and must come back as agent_id in the usage
// request checked at the end.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

// Goes from the sidebar to the chat header, waiting up to five seconds at each stage, and gives
// null as soon as one is missed. It uses qWaitFor because the QTRY macros return without a value,
// which a function with a result cannot do.
ChatHeaderView* openAdasChat(ProjectWorkspaceWindow& w)
{
    MainView* main = w.main();
    // The main window can exist before the sidebar has its rows, so Ada's row is waited for
    // separately.
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(ada); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    // The Calendar entry may sit in the pill row or in the overflow list, depending on the room;
    // either one means the header is ready. A screen of another type leaves `header` null and ends
    // here too.
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Calendar")) || header->overflowLabels().contains(QStringLiteral("Calendar"));
        }, 5000))
        return nullptr;
    return header;
}

// Clicks the pill and gives the framed panel of its popover.
SettingsPanel* openPanel(ChatHeaderView* header, const QString& label)
{
    // A pill that is missing and one that exists but is hidden are treated alike: both go through
    // the overflow entry.
    if (QAbstractButton* pill = header->pill(label); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(label); // the compact row moved it into "More"
    // Read straight after the click, so the popover has to open at once. A popover holding any
    // other kind of panel gives null as well.
    return header->popover() ? qobject_cast<SettingsPanel*>(header->popover()->panel()) : nullptr;
}

// One heading per section, in display order, so an index here is also an index into sections(). A
// section without a "scheduleDayTitle" label would crash this.
QStringList headingsOf(const AgentSchedulePanel* panel)
{
    QStringList out;
    for (QWidget* section : panel->sections())
        out << section->findChild<TokenLabel*>(QStringLiteral("scheduleDayTitle"))->text();
    return out;
}

// Searches the whole subtree, so passing a section limits the answer to one day and passing the
// panel covers the week. An unknown name gives an empty list, not a failure.
QStringList textsIn(const QWidget* within, const QString& name)
{
    QStringList out;
    for (const TokenLabel* label : within->findChildren<TokenLabel*>(name))
        out << label->text();
    return out;
}

} // namespace

// Both halves share one window and one header, which holds one popover at a time, so the Calendar
// must be gone before Metrics is opened.
class tst_ScheduleInChat : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_ScheduleInChat"));
        // Set before any window is made, because the figures and times compared below are
        // formatted by locale, such as the comma in "65,360".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void calendarThenSpendOverSevenDays()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openAdasChat(w);
        QVERIFY(header);

        // Calendar: the week framed under Ada's name, loaded day by day.
        SettingsPanel* framed = openPanel(header, QStringLiteral("Calendar"));
        QVERIFY(framed);
        QCOMPARE(framed->size(), QSize(520, 620));
        QCOMPARE(framed->titleLabel()->text(), QStringLiteral("Calendar"));
        QCOMPARE(framed->subtitleLabel()->text(), QStringLiteral("Ada"));
        auto* schedule = qobject_cast<AgentSchedulePanel*>(framed->content());
        QVERIFY(schedule);
        // The request counts below mean something only after loading has ended; earlier, some of
        // the week's requests might still be missing.
        QTRY_VERIFY_WITH_TIMEOUT(!schedule->model().isLoading(), 5000);
        // Seven task requests, one per day, but a single busy request for the whole week.
        QCOMPARE(w.requests("GET", "/api/v2/scheduled-tasks"), size_t(7));
        QCOMPARE(w.requests("GET", "/api/v2/calendar-busy"), size_t(1));
        // The cast gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(schedule->shownContent(), static_cast<QWidget*>(schedule->list()));
        const QStringList headings = headingsOf(schedule);
        // Today, tomorrow and the tasks without a next run make at least three. The days in
        // between are left open, so only the first two headings and the last are fixed.
        QVERIFY2(headings.size() >= 3, qPrintable(headings.join(u'|')));
        QCOMPARE(headings.first(), QStringLiteral("TODAY"));
        // This also backs the index 1 used for tomorrow's section below.
        QCOMPARE(headings.value(1), QStringLiteral("TOMORROW"));
        QCOMPARE(headings.last(), QStringLiteral("NO NEXT RUN"));
        // Tomorrow: the 00:30 newsletter with its time, and the failing sync with its error.
        QWidget* tomorrow = schedule->sections().at(1);
        // Built in a lambda called on the spot so the list can be const; it is printed if the
        // title is not found.
        const QStringList tomorrowsTitles = [&] {
            QStringList titles;
            for (QWidget* row : tomorrow->findChildren<QWidget*>(QStringLiteral("scheduleTask")))
                titles << row->findChild<QLabel*>(QStringLiteral("scheduleTaskTitle"))->text();
            return titles;
        }();
        QVERIFY2(tomorrowsTitles.contains(QStringLiteral("Publish the newsletter")), qPrintable(tomorrowsTitles.join(u'|')));
        // Formatted through the same default locale instead of written out, because the exact
        // short form of 00:30 depends on Qt's locale data.
        QVERIFY(textsIn(tomorrow, QStringLiteral("scheduleTime"))
                    .contains(QLocale().toString(QTime(0, 30), QLocale::ShortFormat)));
        auto* error = tomorrow->findChild<TokenLabel*>(QStringLiteral("scheduleError"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("The CRM refused the token (401)."));
        QVERIFY(error->isVisible());
        QVERIFY(error->width() >= error->sizeHint().width()); // room for all of it in a 520-point panel
        // The late call shows under today alone; the offsite that began yesterday nowhere.
        QCOMPARE(textsIn(schedule->sections().at(0), QStringLiteral("scheduleBusyTitle")),
                 QStringList{QStringLiteral("Supplier call (Tokyo)")});
        // Searches the whole panel, so the offsite may not turn up under any day; the "Busy" block
        // only has to appear somewhere.
        QVERIFY(!textsIn(schedule, QStringLiteral("scheduleBusyTitle")).contains(QStringLiteral("Offsite")));
        QVERIFY(textsIn(schedule, QStringLiteral("scheduleBusyTitle")).contains(QStringLiteral("Busy")));
        header->popover()->close();
        // openPanel takes whatever popover the header holds, so opening Metrics before this one is
        // gone could hand back the Calendar.
        QTRY_VERIFY(!header->popover());

        // Metrics: 30 days first, eight of the twelve models listed, totals over all twelve.
        framed = openPanel(header, QStringLiteral("Metrics"));
        QVERIFY(framed);
        QCOMPARE(framed->size(), QSize(520, 620));
        QCOMPARE(framed->titleLabel()->text(), QStringLiteral("Metrics"));
        auto* spend = qobject_cast<AgentMetricsPanel*>(framed->content());
        QVERIFY(spend);
        QTRY_VERIFY_WITH_TIMEOUT(!spend->model().isLoading(), 5000);
        QCOMPARE(spend->shownContent(), spend->figures());
        QCOMPARE(spend->rows().size(), 8);
        QCOMPARE(spend->totalsLine()->text(), QStringLiteral("1888 model calls across 12 models"));
        QCOMPARE(spend->rows().first()->findChild<TokenLabel*>(QStringLiteral("spendModelName"))->text(),
                 QStringLiteral("claude-sonnet-4"));
        // Kept to show below that the figure does not change while the week is loading.
        const QString monthTotal = spend->totalLabel()->text();
        QCOMPARE(monthTotal, QStringLiteral("\u25C6 65,360"));

        // "7 days", clicked: the 30-day figures stay with the header's spinner until the week's come.
        SegmentedControl* picker = spend->periodPicker();
        // The segments are parts of one widget, so the click has to be aimed at the middle of
        // segment 0, the seven days.
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(0).center());
        // The checks from here to the next wait run straight after the click, so they see the
        // model already on "7d" while the reply is still out.
        QCOMPARE(spend->model().period(), QStringLiteral("7d"));
        QVERIFY(spend->headerSpinner()->isVisible());
        QCOMPARE(spend->totalLabel()->text(), monthTotal);
        QTRY_VERIFY_WITH_TIMEOUT(!spend->model().isLoading(), 5000);
        QVERIFY(!spend->headerSpinner()->isVisible());
        // A quarter of the month's 65,360, so the old total left standing could not pass for the
        // new one.
        QCOMPARE(spend->totalLabel()->text(), QStringLiteral("\u25C6 16,340"));
        QCOMPARE(picker->currentIndex(), 0);
        // The first reading of the 30 days is in this list too, so the last entry is the one the
        // click caused. The query is compared as raw text, which fixes the order of its parameters
        // as well.
        const auto asked = w.f.server.requests("GET", "/api/v2/user/llm-usage");
        QCOMPARE(QString::fromStdString(asked.back().rawQuery()), QStringLiteral("period=7d&agent_id=") + ada);
        QVERIFY(spend->errorLine()->isHidden());
    }
};

// The include below brings in the meta-object code that the Q_OBJECT class in this .cpp needs.
QTEST_MAIN(tst_ScheduleInChat)
#include "tst_ScheduleInChat.moc"
