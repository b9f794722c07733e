#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTaskRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
constexpr int manyCards = 2000;

QString cardId(int i)
{
    return QStringLiteral("task_%1").arg(i, 4, 10, QLatin1Char('0'));
}

// `count` cards, all assigned backlog cards (each row shows the menu, "Dispatch" and
// "Close"); every seventh card's text is long enough to wrap, so a row's true height is not
// the one the board counts with before it is made.
QJsonArray cards(int count)
{
    QJsonArray tasks;
    for (int i = 0; i < count; ++i) {
        QString text = QStringLiteral("Card %1").arg(i);
        if (i % 7 == 3)
            text += QStringLiteral(": ") + QStringLiteral("photograph every glaze sample on the north window sill ").repeated(4);
        tasks.append(QJsonObject{{QStringLiteral("id"), cardId(i)},
                                 {QStringLiteral("text"), text},
                                 {QStringLiteral("status"), QStringLiteral("backlog")},
                                 {QStringLiteral("assignee_kind"), QStringLiteral("agent")},
                                 {QStringLiteral("assignee_label"), QStringLiteral("Milo")},
                                 {QStringLiteral("assignee_id"), QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84")}});
    }
    return tasks;
}

// The main window over the stand-in, whose webshop board holds `tasks`, on the project's
// Tasks tab.
struct BoardWindow {
    ProjectWorkspaceWindow w;
    ProjectDetailView* screen = nullptr;
    ProjectTaskBoardView* board = nullptr;

    explicit BoardWindow(const QJsonArray& tasks)
    {
        {
            StandInState& state = w.f.service.state();
            std::lock_guard lock(state.mutex);
            for (auto& [account, projects] : state.projects)
                for (StandInProject& project : projects)
                    if (project.record.value(QLatin1String("slug")).toString() == webshop)
                        project.data.tasks = tasks;
        }
        if (!QTest::qWaitFor([&] { return w.main(); }, 5000) || !w.openFromSidebar(webshop))
            return;
        screen = w.screen();
        if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
            return;
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
        board = screen->tabView()->findChild<ProjectTaskBoardView*>();
        if (board && !QTest::qWaitFor([&] { return !board->rows().isEmpty(); }, 5000))
            board = nullptr;
        drainEvents();
    }

    QWidget* viewport() const { return screen->contentScroll()->viewport(); }
    QScrollBar* bar() const { return screen->contentScroll()->verticalScrollBar(); }
    // A widget's place in the page's viewport.
    QRect inViewport(const QWidget* widget) const
    {
        return QRect(widget->mapTo(viewport(), QPoint(0, 0)), widget->size());
    }
    ProjectTaskRow* rowOf(int i) const
    {
        return static_cast<ProjectTaskRow*>(board->rowsColumn()->widgetFor(cardId(i)));
    }
    // The first row the viewport shows (its top in the viewport, at or above 0).
    ProjectTaskRow* firstVisible() const
    {
        for (ProjectTaskRow* row : board->rows())
            if (inViewport(row).bottom() >= 0)
                return row;
        return nullptr;
    }
};

// Every row that exists lies within one viewport above and below what the page shows, the
// rows are the cards in the board's order with none missing in between, and each stands at
// the board's place for its card.
void checkWindowed(const BoardWindow& b)
{
    const QList<ProjectTaskRow*> rows = b.board->rows();
    QVERIFY(!rows.isEmpty());
    const int page = b.viewport()->height();
    QVERIFY2(rows.size() < 80, qPrintable(QString::number(rows.size())));
    const int first = rows.first()->task().id.mid(5).toInt();
    for (int k = 0; k < rows.size(); ++k) {
        ProjectTaskRow* row = rows.at(k);
        QCOMPARE(row->task().id, cardId(first + k));
        const QRect there = b.inViewport(row);
        QVERIFY2(there.bottom() >= -page - 1 && there.top() <= 2 * page + 1,
                 qPrintable(QStringLiteral("%1 at %2").arg(row->task().id).arg(there.top())));
        QCOMPARE(row->geometry(), *b.board->rowsColumn()->placeOf(row->task().id));
        QVERIFY(row->isVisible());
    }
}

} // namespace

// The Tasks tab of a project with a huge board, in the main window over the stand-in: rows
// exist only near what the page shows, follow the page's scrolling, and survive the changes
// of other cards.
class TestProjectTaskBoardView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectTaskBoardView")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void onlyTheRowsNearThePageExist()
    {
        BoardWindow b(cards(manyCards));
        QVERIFY(b.board);
        QCOMPARE(b.board->rows().first()->task().id, cardId(0));
        checkWindowed(b);
        // The page is as long as every card's row: it scrolls past rows that do not exist.
        WindowedColumn* column = b.board->rowsColumn();
        QCOMPARE(column->height(), column->contentHeight());
        QVERIFY(column->contentHeight() > manyCards * 30);
        QVERIFY(b.bar()->maximum() > column->contentHeight() - b.viewport()->height() - 400);
        QVERIFY(column->widgetsMade() < 80);
    }

    void scrollingToTheEndShowsTheLastCard()
    {
        BoardWindow b(cards(manyCards));
        QVERIFY(b.board);
        QPointer<ProjectTaskRow> top = b.rowOf(0);
        QVERIFY(top);
        b.bar()->setValue(b.bar()->maximum());
        drainEvents();
        QVERIFY(!top); // far away: let go
        ProjectTaskRow* last = b.rowOf(manyCards - 1);
        QVERIFY(last);
        QCOMPARE(last->task().text, QStringLiteral("Card %1").arg(manyCards - 1));
        QCOMPARE(last->statusLabel()->text(), QStringLiteral("backlog"));
        // At its place: the last row of the board, whole in the viewport, at the end of the page.
        QCOMPARE(last->geometry(), *b.board->rowsColumn()->placeOf(cardId(manyCards - 1)));
        QCOMPARE(last->geometry().bottom(), b.board->rowsColumn()->height() - 1);
        const QRect there = b.inViewport(last);
        QVERIFY2(there.top() >= 0 && there.bottom() < b.viewport()->height(),
                 qPrintable(QStringLiteral("%1..%2").arg(there.top()).arg(there.bottom())));
        QCOMPARE(b.bar()->value(), b.bar()->maximum());
        checkWindowed(b);
    }

    // Scrolling back up makes rows above the viewport whose true heights differ from what
    // they were counted with; what the reader sees stays where it was.
    void scrollingUpKeepsWhatShows_data()
    {
        QTest::addColumn<int>("into"); // where the page is put first, in viewports from the end
        QTest::addColumn<int>("steps"); // how many viewports it then goes up, one at a time
        QTest::newRow("from the end") << 0 << 6;
        QTest::newRow("from the middle") << 40 << 4;
    }
    void scrollingUpKeepsWhatShows()
    {
        QFETCH(int, into);
        QFETCH(int, steps);
        BoardWindow b(cards(manyCards));
        QVERIFY(b.board);
        const int page = b.viewport()->height();
        b.bar()->setValue(b.bar()->maximum() - into * page);
        drainEvents();
        for (int step = 0; step < steps; ++step) {
            // The row at the top goes down by one viewport, whatever the rows made above measure.
            QPointer<ProjectTaskRow> shown = b.firstVisible();
            QVERIFY(shown);
            const int y = b.inViewport(shown).top();
            b.bar()->setValue(b.bar()->value() - page);
            drainEvents();
            QVERIFY(shown);
            QCOMPARE(b.inViewport(shown).top(), y + page);
            checkWindowed(b);
        }
    }

    // A card that changes gets a new row; every other row stays the same widget.
    void aChangeOfOneCardKeepsTheOtherRows()
    {
        BoardWindow b(cards(manyCards));
        QVERIFY(b.board);
        QList<QPointer<ProjectTaskRow>> before;
        for (ProjectTaskRow* row : b.board->rows())
            before.append(row);
        QVERIFY(before.size() > 3);
        ProjectTaskRow* changed = b.rowOf(2);
        QVERIFY(changed && changed->dispatchButton());
        QPointer<ProjectTaskRow> old = changed;
        QTest::mouseClick(changed->dispatchButton(), Qt::LeftButton);
        QTRY_COMPARE(b.rowOf(2)->statusLabel()->text(), QStringLiteral("pending"));
        drainEvents();
        QVERIFY(!old);
        QVERIFY(!b.rowOf(2)->dispatchButton());
        const QList<ProjectTaskRow*> after = b.board->rows();
        QCOMPARE(after.size(), before.size());
        for (int k = 0; k < before.size(); ++k) {
            if (k == 2)
                continue;
            QVERIFY2(before.at(k) && before.at(k) == after.at(k), qPrintable(cardId(k)));
        }
        checkWindowed(b);
    }
};

QTEST_MAIN(TestProjectTaskBoardView)
#include "tst_ProjectTaskBoardView.moc"
