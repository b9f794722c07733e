// The project header in the main window, over the stand-in service: the metrics strip, the
// title row in a wide and a narrow window, the sidebar's inset, and the actions' menus with
// the delete's confirmation (a delete that goes through takes the screen that ran it).

#include "MenuChoice.h"
#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectActionsModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectActionsRow.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectMetricPillView.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const std::string webshopPath = "/api/v2/projects/ceramics-webshop";

using Window = ProjectWorkspaceWindow;

QString tokens(qint64 amount)
{
    return QStringLiteral("\u25C6 ") + QLocale().toString(amount);
}

QPushButton* buttonOf(AlertBox* box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

class TestProjectHeaderView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // The webshop's screen, loaded.
    static ProjectDetailView* opened(Window& w)
    {
        if (!QTest::qWaitFor([&w] { return w.main(); }, 5000) || !w.openFromSidebar(webshop))
            return nullptr;
        ProjectDetailView* screen = w.screen();
        if (!QTest::qWaitFor([screen] { return screen->model().screen() == ProjectDetailModel::Screen::Project; },
                             5000))
            return nullptr;
        drainEvents();
        return screen;
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectHeaderView")); }
    void init()
    {
        ShellPreferences::sidebarCollapsed().set(false);
        MotionPreference::setReduceMotion(false);
    }
    void cleanup() { drainEvents(); }

    // The webshop's strip: three employees (one alone, two in its team), four open tasks (the
    // done and the cancelled one are not), five goals, three things waiting for the owner (a
    // goal to review, two backlog tasks nobody has) in the warning colour, and a spend of
    // 97.40 of 120 dollars, past four fifths of the budget, also in the warning colour.
    void theStripOfTheBusyProject()
    {
        Window w;
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectHeaderView* header = screen->header();
        QStringList values, labels, spoken;
        for (ProjectMetricPillView* pill : header->metricPills()) {
            values << pill->pill().value;
            labels << pill->pill().label;
            spoken << pill->accessibleName();
        }
        QCOMPARE(values, (QStringList{"3", "4", "5", "3", tokens(194800)}));
        QCOMPARE(labels, (QStringList{"employees", "open tasks", "goals", "need attention",
                                      "of " + tokens(240000) + " this month"}));
        QCOMPARE(spoken.first(), QStringLiteral("3 employees"));
        const QList<ProjectMetricPillView*>& pills = header->metricPills();
        QCOMPARE(pills.first()->valueColor(), Theme::textPrimary.on(pills.first()));
        QCOMPARE(pills.at(3)->valueColor(), Theme::warning.on(pills.at(3)));
        QCOMPARE(pills.at(4)->valueColor(), Theme::warning.on(pills.at(4)));
        // One row at this width, each pill 28 points high.
        for (ProjectMetricPillView* pill : pills) {
            QCOMPARE(pill->height(), ProjectMetricPillView::pillHeight);
            QCOMPARE(pill->y(), pills.first()->y());
        }
        QVERIFY(!header->archivedPill()->isVisible());
    }

    // Wide enough, the actions stand to the right of the name on its row; too narrow for the
    // name, the gap and the actions, they move under the name, both at the leading edge; and
    // the pills wrap onto another row, 8 points below.
    void theTitleRowByWidth()
    {
        Window w;
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectHeaderView* header = screen->header();
        QWidget* identity = header->identity();
        ProjectActionsRow* actions = header->actions();
        QTRY_VERIFY(header->isWide());
        QVERIFY(actions->x() >= identity->geometry().right() + ProjectHeaderView::actionsGap);
        QVERIFY(qAbs(actions->geometry().center().y() - identity->geometry().center().y()) <= 1);

        // So narrow a window folds the sidebar away, which slides out while the header's inset
        // moves: on the way the strip may take a row more for a moment, so the rows are read
        // once both have ended, when the detail area takes the whole window, and the layout
        // their last step asked for has been made.
        w.root->resize(560, 820);
        ShellPreferences::sidebarCollapsed().set(true);
        QTRY_COMPARE(header->width(), w.root->width());
        QTRY_VERIFY(!header->isAnimating());
        drainEvents();
        QVERIFY(!header->isWide());
        QTRY_VERIFY(actions->y() >= identity->geometry().bottom() + 12);
        QCOMPARE(actions->x(), identity->x());
        const QList<ProjectMetricPillView*>& pills = header->metricPills();
        // The sidebar folds away in an animation, the detail area widening as it goes: while it
        // is narrow the pills take a third row, so the rows are read once the area has settled.
        QTRY_VERIFY(pills.last()->y() > pills.first()->y());
        QTRY_COMPARE(pills.last()->y(), pills.first()->y() + ProjectMetricPillView::pillHeight + 8);

        // Narrower still, the strip takes a row more: the header grows with what it holds, so
        // the name and the last pill are whole.
        w.root->resize(520, 820);
        QTRY_VERIFY(pills.last()->y() > pills.first()->y() + ProjectMetricPillView::pillHeight + 8);
        QTRY_VERIFY(pills.last()->geometry().bottom() < header->height());
        QVERIFY(identity->y() >= 0);
        QVERIFY(header->nameLabel()->height() >= header->nameLabel()->sizeHint().height());

        w.root->resize(1280, 820);
        ShellPreferences::sidebarCollapsed().set(false);
        QTRY_VERIFY(header->isWide());
    }

    // With the sidebar shown the header starts 24 points in and runs at most 1120 points wide;
    // folded away, 172 and 1240. The change moves over 0.2 s; with reduced motion at once.
    void theSidebarsInset_data()
    {
        QTest::addColumn<bool>("reduce");
        QTest::newRow("animated") << false;
        QTest::newRow("reduced motion") << true;
    }
    void theSidebarsInset()
    {
        QFETCH(bool, reduce);
        Window w;
        w.root->resize(1600, 820);
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectHeaderView* header = screen->header();
        const auto startsAt = [header] {
            const int outside = (header->width() - std::min(header->width(), ProjectHeaderView::maxWidth)) / 2;
            return outside + ProjectHeaderView::leading;
        };
        QTRY_COMPARE(header->blockArea().left(), startsAt());
        QCOMPARE(header->identity()->mapTo(header, QPoint()).x(), header->blockArea().left());

        MotionPreference::setReduceMotion(reduce);
        ShellPreferences::sidebarCollapsed().set(true);
        QCOMPARE(header->isAnimating(), !reduce);
        if (!reduce) {
            QCOMPARE(header->collapsedShare(), 0.0);
            QTRY_VERIFY(header->collapsedShare() > 0 && header->collapsedShare() < 1);
            QTRY_VERIFY(!header->isAnimating());
        }
        QCOMPARE(header->collapsedShare(), 1.0);
        const int width = header->width();
        const int block = std::min(width, ProjectHeaderView::collapsedMaxWidth);
        const QRect area = header->blockArea();
        QCOMPARE(area.left(), (width - block) / 2 + ProjectHeaderView::collapsedLeading);
        QCOMPARE(area.right() + 1, width - (width - block) / 2 - ProjectHeaderView::trailing);
        QTRY_COMPARE(header->identity()->mapTo(header, QPoint()).x(), area.left());
    }

    // "Add existing employee or team…" clears the error line and opens the add-member sheet;
    // archived, the project offers it no more, while creating, hiring, the settings and the
    // delete stay offered.
    void addingAnExistingEmployee()
    {
        Window w;
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectActionsRow* actions = screen->header()->actions();
        screen->model().setError(QStringLiteral("Could not assign the task."));
        QVERIFY(choose(actions->addButton(), actions->addMenu(), actions->addExistingAction()));
        QVERIFY(screen->errorLine()->isHidden());
        QTRY_VERIFY(screen->addMemberSheet());
        QTRY_VERIFY(screen->addMemberSheet()->isVisible());
        screen->addMemberSheet()->reject();
        QTRY_VERIFY(!screen->model().people().addExistingVisible());

        runTask(screen->model().settingsActions().toggleArchive());
        QTRY_VERIFY(screen->header()->archivedPill()->isVisible());
        QTest::mouseClick(actions->addButton(), Qt::LeftButton);
        QTRY_VERIFY(actions->addMenu()->isVisible());
        QVERIFY(!actions->addExistingAction()->isEnabled());
        QVERIFY(actions->createAction()->isEnabled());
        QVERIFY(actions->hireAction()->isEnabled());
        actions->addMenu()->close();
        QTest::mouseClick(actions->moreButton(), Qt::LeftButton);
        QTRY_VERIFY(actions->moreMenu()->isVisible());
        QVERIFY(actions->settingsAction()->isEnabled());
        QVERIFY(actions->deleteAction()->isEnabled());
        actions->moreMenu()->close();
        QCOMPARE(w.requests("PATCH", webshopPath), size_t(1));
        runTask(screen->model().settingsActions().toggleArchive()); // the seed stays as it was
    }

    // Hiring from the marketplace leaves the project for the storefront, with the project as
    // the hire's target; "Project settings" switches to the Settings tab.
    void hiringAndSettings()
    {
        Window w;
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectActionsRow* actions = screen->header()->actions();
        QVERIFY(choose(actions->moreButton(), actions->moreMenu(), actions->settingsAction()));
        QCOMPARE(screen->model().tab(), ProjectTab::Settings);

        QPointer<ProjectDetailView> gone(screen);
        QVERIFY(choose(actions->addButton(), actions->addMenu(), actions->hireAction()));
        QTRY_VERIFY(w.directory().navigation().showingMarketplace());
        QCOMPARE(w.directory().navigation().pendingHireProject()->slug, webshop);
        QCOMPARE(w.directory().navigation().pendingHireProject()->label, QStringLiteral("Ceramics webshop"));
        QTRY_VERIFY(!gone);
    }

    // The delete asks first, naming the project; Cancel sends nothing.
    void cancellingTheDelete()
    {
        Window w;
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectActionsRow* actions = screen->header()->actions();
        QVERIFY(choose(actions->moreButton(), actions->moreMenu(), actions->deleteAction()));
        QTRY_VERIFY(actions->deleteBox());
        AlertBox* box = actions->deleteBox();
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Delete Ceramics webshop?"));
        QCOMPARE(box->message(), ProjectActionsModel::deleteMessage);
        QVERIFY(AlertBox::isDestructive(buttonOf(box, QMessageBox::DestructiveRole)));
        QCOMPARE(buttonOf(box, QMessageBox::DestructiveRole)->text(), ProjectActionsModel::deleteText);
        QTest::mouseClick(buttonOf(box, QMessageBox::RejectRole), Qt::LeftButton);
        QTRY_VERIFY(!actions->deleteBox());
        QVERIFY(!screen->model().actions().confirmingDelete());
        drainEvents();
        QCOMPARE(w.requests("DELETE", webshopPath), size_t(0));
        QCOMPARE(w.screen(), screen);
    }

    // Confirming sends one delete, however often it is confirmed while it runs (the menu's
    // entry stands disabled meanwhile). When it goes through, the project leaves the sidebar
    // and the screen that ran it goes; nothing touches it afterwards.
    void oneDeleteTakesTheScreen()
    {
        Window w;
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectActionsRow* actions = screen->header()->actions();
        QVERIFY(choose(actions->moreButton(), actions->moreMenu(), actions->deleteAction()));
        QTRY_VERIFY(actions->deleteBox() && actions->deleteBox()->isVisible());
        QTest::mouseClick(buttonOf(actions->deleteBox(), QMessageBox::DestructiveRole), Qt::LeftButton);
        QVERIFY(screen->model().settingsActions().deleting());
        // Again from the Settings tab's button while the first runs.
        screen->model().actions().askToDelete();
        screen->model().actions().confirmDelete();
        QTest::mouseClick(actions->moreButton(), Qt::LeftButton);
        QVERIFY(actions->moreMenu()->isVisible());
        QVERIFY(!actions->deleteAction()->isEnabled());

        QPointer<ProjectDetailView> gone(screen);
        QTRY_VERIFY(!gone);
        drainEvents();
        QCOMPARE(w.requests("DELETE", webshopPath), size_t(1));
        for (const Project& project : w.directory().directory().projects())
            QVERIFY(project.slug != webshop);
        QVERIFY(!w.directory().navigation().selectedProjectSlug());
    }

    // A delete the service refuses keeps the screen, with the service's reason on the error
    // line, and the delete can be asked for again.
    void aRefusedDelete()
    {
        Window w;
        w.f.server.handle("DELETE", webshopPath, [](const httplib::Request&, httplib::Response& res) {
            res.status = 409;
            res.set_content(R"({"error": "Stop the running goals before deleting the project."})", "application/json");
        });
        ProjectDetailView* screen = opened(w);
        QVERIFY(screen);
        ProjectActionsRow* actions = screen->header()->actions();
        QVERIFY(choose(actions->moreButton(), actions->moreMenu(), actions->deleteAction()));
        QTRY_VERIFY(actions->deleteBox() && actions->deleteBox()->isVisible());
        QTest::mouseClick(buttonOf(actions->deleteBox(), QMessageBox::DestructiveRole), Qt::LeftButton);
        QTRY_VERIFY(!screen->model().settingsActions().deleting());
        QCOMPARE(screen->errorLine()->text(), QStringLiteral("Stop the running goals before deleting the project."));
        QVERIFY(screen->errorLine()->isVisible());
        QCOMPARE(w.screen(), screen);
        QCOMPARE(w.requests("DELETE", webshopPath), size_t(1));
        QTest::mouseClick(actions->moreButton(), Qt::LeftButton);
        QTRY_VERIFY(actions->moreMenu()->isVisible());
        QVERIFY(actions->deleteAction()->isEnabled());
        actions->moreMenu()->close();
    }
};

QTEST_MAIN(TestProjectHeaderView)
#include "tst_ProjectHeaderView.moc"
