// A project's Contacts and Inbox tabs through the real main window over the stand-in: the
// people book searched, filtered to nobody assigned yet and to people waiting for a reply,
// its next page, a person assigned to a participant and back, an assignment that outlives a
// change of tab, the import asked of the tab's owner; and the inbox's status and stage
// changes, with the service's refusal of a closed inquiry on the error line.

#include "ContactImportFixtures.h"
#include "MenuChoice.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Contacts/ContactImportModel.h"
#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Contacts/ContactImportSheet.h"
#include "Views/Contacts/ProjectClientRow.h"
#include "Views/Contacts/ProjectContactRow.h"
#include "Views/Contacts/ProjectContactsTab.h"
#include "Views/Contacts/ProjectInboxTab.h"
#include "Views/Contacts/ProjectInquiryRow.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString popUp = QStringLiteral("berlin-pop-up");
const std::string book = "/api/v2/projects/berlin-pop-up/contacts";
const std::string growthLead = "7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11";

using Window = ProjectWorkspaceWindow;

bool choose(ProjectDetailView* screen, ProjectTab tab)
{
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen->model().tab() == tab && screen->tabView();
}

// Opens the button's menu and chooses the item titled `title` once the rows, made again by
// the last load, have been laid out (a button has its size then, as on screen).
bool chooseIn(QAbstractButton* button, QMenu* menu, const QString& title)
{
    if (!button || !QTest::qWaitFor([button] { return button->height() > 0; }, 5000))
        return false;
    QAction* action = nullptr;
    for (QAction* item : menu->actions())
        if (item->text() == title)
            action = item;
    return action && choose(button, menu, action);
}

QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// A check box is clicked on its box, where the owner clicks it.
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class TestProjectContactsEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    static ProjectDetailView* openProject(Window& w)
    {
        if (!QTest::qWaitFor([&w] { return w.main(); }, 5000) || !w.openFromSidebar(popUp))
            return nullptr;
        ProjectDetailView* screen = w.screen();
        if (!QTest::qWaitFor([screen] { return screen->model().screen() == ProjectDetailModel::Screen::Project; },
                             5000))
            return nullptr;
        return screen;
    }
    static ProjectContactsTab* contactsOf(ProjectDetailView* screen)
    {
        if (!screen || !choose(screen, ProjectTab::Contacts))
            return nullptr;
        auto* tab = qobject_cast<ProjectContactsTab*>(screen->tabView());
        if (!tab || !QTest::qWaitFor([tab] { return !tab->model()->loading(); }, 5000))
            return nullptr;
        return tab;
    }
    static ProjectInboxTab* inboxOf(ProjectDetailView* screen)
    {
        if (!screen || !choose(screen, ProjectTab::Inbox))
            return nullptr;
        auto* tab = qobject_cast<ProjectInboxTab*>(screen->tabView());
        if (!tab || !QTest::qWaitFor([tab] { return !tab->model()->loading(); }, 5000))
            return nullptr;
        // The cards are laid out once they show.
        if (!QTest::qWaitFor([tab] { return !tab->clientRows().isEmpty() && tab->clientRows().last()->height() > 0; },
                             5000))
            return nullptr;
        return tab;
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectContactsEndToEnd")); }
    void init()
    {
        ShellPreferences::sidebarCollapsed().set(false);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanup() { drainEvents(); }

    // The first page with the counters, the next page, a search on Return, nobody assigned
    // yet and people waiting for a reply.
    void searchAndFilters()
    {
        Window w;
        ProjectContactsTab* tab = contactsOf(openProject(w));
        QVERIFY(tab);
        QCOMPARE(tab->page(), ProjectContactsTab::Page::Rows);
        QCOMPARE(tab->rows().size(), 50);
        QCOMPARE(tab->counterTexts(), (QStringList{"60 people", "58 nobody assigned", "1 waiting for a reply"}));
        QVERIFY(tab->assigneePicker()->isVisibleTo(tab));
        QCOMPARE(tab->assigneePicker()->count(), 4);
        QCOMPARE(tab->assigneePicker()->itemText(1), QStringLiteral("Nobody yet"));

        QVERIFY(tab->loadMoreButton()->isVisibleTo(tab));
        QTest::mouseClick(tab->loadMoreButton(), Qt::LeftButton);
        QTRY_COMPARE(tab->rows().size(), 60);
        QVERIFY(!tab->loadMoreButton()->isVisibleTo(tab));

        // Typing sends nothing; Return loads the first page for the search.
        w.f.server.clearRequests();
        tab->searchField()->setFocus();
        QTest::keyClicks(tab->searchField(), QStringLiteral(" lena "));
        QCOMPARE(w.requests("GET", book), size_t(0));
        QTest::keyClick(tab->searchField(), Qt::Key_Return);
        QTRY_COMPARE(tab->rows().size(), 1);
        QCOMPARE(w.f.server.requests("GET", book).back().rawQuery(), std::string("limit=50&q=lena"));
        QCOMPARE(tab->counterTexts().first(), QStringLiteral("1 people"));

        // Nothing matches: the filter's text.
        tab->searchField()->selectAll();
        QTest::keyClicks(tab->searchField(), QStringLiteral("nobody-at-all"));
        QTest::keyClick(tab->searchField(), Qt::Key_Return);
        QTRY_COMPARE(tab->page(), ProjectContactsTab::Page::Empty);
        QCOMPARE(tab->emptyLabel()->text(), ProjectContactsTabModel::noMatchText);
        tab->searchField()->selectAll();
        QTest::keyClick(tab->searchField(), Qt::Key_Backspace);
        QTest::keyClick(tab->searchField(), Qt::Key_Return);
        QTRY_COMPARE(tab->rows().size(), 50);

        // "Nobody yet" asks for "none"; each row then offers "Assign".
        w.f.server.clearRequests();
        QComboBox* picker = tab->assigneePicker();
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down);
        QTRY_COMPARE(w.requests("GET", book), size_t(1));
        QCOMPARE(w.f.server.requests("GET", book).back().rawQuery(), std::string("limit=50&assignee=none"));
        QTRY_VERIFY(!tab->model()->loading());
        QCOMPARE(tab->rows().size(), 50);
        for (ProjectContactRow* row : tab->rows())
            QCOMPARE(row->assignButton()->text(), QStringLiteral("Assign"));
        QTest::keyClick(picker, Qt::Key_Up);
        QTRY_VERIFY(!tab->model()->loading());
        QCOMPARE(tab->model()->assigneeFilter(), QString());

        // Waiting only: the one person whose answer waits for the owner.
        tick(tab->waitingBox());
        QTRY_COMPARE(tab->rows().size(), 1);
        QCOMPARE(tab->rows().first()->inputs().contact.id, QStringLiteral("pc-2"));
        QVERIFY(tab->rows().first()->hasBadge());
        QCOMPARE(w.f.server.requests("GET", book).back().rawQuery(), std::string("limit=50&waiting=1"));
        tick(tab->waitingBox());
        QTRY_COMPARE(tab->rows().size(), 50);
    }

    // A person handed to a participant from the row's menu: the spinner in its place until the
    // reload after it, then the participant's name; and back to nobody.
    void assignToAParticipant()
    {
        Window w;
        ProjectContactsTab* tab = contactsOf(openProject(w));
        QVERIFY(tab);
        ProjectContactRow* tomas = tab->rowOf(QStringLiteral("pc-4"));
        QVERIFY(tomas);
        QCOMPARE(tomas->assignButton()->text(), QStringLiteral("Assign"));
        HeldReply held;
        w.holdReplies("POST", book + "/assign", held);
        QVERIFY(chooseIn(tomas->assignButton(), tomas->assignMenu(), QStringLiteral("Growth Lead")));
        QTRY_VERIFY(tab->rowOf(QStringLiteral("pc-4")) && tab->rowOf(QStringLiteral("pc-4"))->showsSpinner());
        held.release();
        QTRY_VERIFY(tab->model()->busyID().isEmpty());
        ProjectContactRow* assigned = tab->rowOf(QStringLiteral("pc-4"));
        QCOMPARE(assigned->assignButton()->text(), QStringLiteral("Growth Lead"));
        QCOMPARE(bodyOf(w.f.server.requests("POST", book + "/assign").back()),
                 (QJsonObject{{"contact_ids", QJsonArray{"pc-4"}}, {"agent_id", QString::fromStdString(growthLead)}}));
        QCOMPARE(tab->counterTexts().at(1), QStringLiteral("57 nobody assigned"));

        QVERIFY(chooseIn(assigned->assignButton(), assigned->assignMenu(), QStringLiteral("Nobody")));
        QTRY_COMPARE(w.requests("POST", book + "/assign"), size_t(2));
        QTRY_VERIFY(tab->model()->busyID().isEmpty() && !tab->model()->loading());
        QCOMPARE(tab->rowOf(QStringLiteral("pc-4"))->assignButton()->text(), QStringLiteral("Assign"));
        QCOMPARE(bodyOf(w.f.server.requests("POST", book + "/assign").back()).value("agent_id"), QJsonValue::Null);
    }

    // An assignment started on the tab reaches the service and the book when the owner has
    // gone to another tab meanwhile.
    void anAssignmentOutlivesTheTab()
    {
        Window w;
        ProjectDetailView* screen = openProject(w);
        ProjectContactsTab* tab = contactsOf(screen);
        QVERIFY(tab);
        ProjectContactsTabModel* model = tab->model();
        ProjectContactRow* sofia = tab->rowOf(QStringLiteral("pc-3"));
        HeldReply held;
        w.holdReplies("POST", book + "/assign", held);
        QVERIFY(chooseIn(sofia->assignButton(), sofia->assignMenu(), QStringLiteral("nora-growth")));
        QTRY_COMPARE(w.requests("POST", book + "/assign"), size_t(1));
        QVERIFY(choose(screen, ProjectTab::Overview));
        held.release();
        QTRY_VERIFY(model->busyID().isEmpty());
        ProjectContactsTab* again = contactsOf(screen);
        QVERIFY(again);
        QCOMPARE(again->model(), model);
        QCOMPARE(again->rowOf(QStringLiteral("pc-3"))->assignButton()->text(), QStringLiteral("nora-growth"));
        QVERIFY(again->errorLine()->isHidden());
    }

    // "Import file" opens the import sheet over the main window for this project's book; a
    // finished import and its undo each read the book again, and the sheet goes on Done.
    void importAFileIntoTheProject()
    {
        Window w;
        ProjectContactsTab* tab = contactsOf(openProject(w));
        QVERIFY(tab);
        QTRY_COMPARE(tab->counterTexts().value(0), QStringLiteral("60 people"));
        QTest::mouseClick(tab->importButton(), Qt::LeftButton);
        QPointer<ContactImportSheet> sheet = tab->window()->findChild<ContactImportSheet*>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QCOMPARE(sheet->model().target(), ContactImportTarget::project(popUp));

        QTemporaryDir files;
        const QUrl file = ContactImportFixtures::write(files.path(), QStringLiteral("fair-leads.csv"),
                                                       ContactImportFixtures::people(3, "fair.example"));
        sheet->setFilePicker([file](QWidget*) { return QList<QUrl>{file}; });
        QTest::mouseClick(sheet->bodyButton(ContactImportSheet::Piece::Kind::choose), Qt::LeftButton);
        QTRY_COMPARE(sheet->model().state().stage, ContactImportModel::Stage::preview);
        w.f.server.clearRequests();
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->model().state().stage, ContactImportModel::Stage::done);
        QCOMPARE(w.requests("POST", book + "/import"), size_t(1));
        QTRY_COMPARE(tab->counterTexts().value(0), QStringLiteral("63 people"));

        QTest::mouseClick(sheet->bodyButton(ContactImportSheet::Piece::Kind::undo), Qt::LeftButton);
        QTRY_COMPARE(sheet->body().first().text, QStringLiteral("Import undone"));
        QTRY_COMPARE(tab->counterTexts().value(0), QStringLiteral("60 people"));
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
    }

    // A status and a stage changed from their menus, each shown once the reload brings it; the
    // service's refusal of an archived inquiry under the cards.
    void theInbox()
    {
        Window w;
        ProjectInboxTab* tab = inboxOf(openProject(w));
        QVERIFY(tab);
        QCOMPARE(tab->inquiryChipTexts(), (QStringList{"7 received", "2 new", "2 orders", "2 signups"}));
        QCOMPARE(tab->stageChipTexts(), (QStringList{"1 lead", "1 in progress", "1 customer", "1 on hold"}));
        QCOMPARE(tab->inquiryRow(QStringLiteral("iq-2"))->nameLabel()->text(), QStringLiteral("Someone"));
        QVERIFY(tab->inquiryRow(QStringLiteral("iq-1"))->hasOrderBadge());
        QVERIFY(tab->inquiryRow(QStringLiteral("iq-1"))->dayLabel()->text().contains(QLatin1Char(':')));
        QCOMPARE(tab->clientRow(QStringLiteral("cl-3"))->nameLabel()->text(), QStringLiteral("Nordlicht GmbH"));
        QCOMPARE(tab->clientRow(QStringLiteral("cl-5"))->stageButton()->text(), QStringLiteral("Needs Follow Up"));

        ProjectInquiryRow* nameless = tab->inquiryRow(QStringLiteral("iq-2"));
        const std::string inquiryPath = "/api/v2/projects/berlin-pop-up/inquiries/iq-2";
        HeldReply held;
        w.holdReplies("PATCH", inquiryPath, held);
        QVERIFY(chooseIn(nameless->statusButton(), nameless->statusMenu(), QStringLiteral("In progress")));
        QTRY_COMPARE(w.requests("PATCH", inquiryPath), size_t(1));
        QVERIFY(!tab->inquiryRow(QStringLiteral("iq-2"))->statusButton()->isEnabled());
        held.release();
        QTRY_VERIFY(tab->model()->busyId().isEmpty() && !tab->model()->loading());
        QTRY_VERIFY(tab->inquiryRow(QStringLiteral("iq-2"))->statusButton()->text().startsWith(QStringLiteral("In progress")));
        QCOMPARE(bodyOf(w.f.server.requests("PATCH", inquiryPath).front()), (QJsonObject{{"status", "in_progress"}}));
        QCOMPARE(tab->inquiryChipTexts().at(1), QStringLiteral("1 new"));

        ProjectClientRow* company = tab->clientRow(QStringLiteral("cl-3"));
        const std::string clientPath = "/api/v2/projects/berlin-pop-up/clients/cl-3";
        QVERIFY(chooseIn(company->stageButton(), company->stageMenu(), QStringLiteral("In progress")));
        drainEvents();
        QCOMPARE(w.requests("PATCH", clientPath), size_t(0)); // its own stage
        company = tab->clientRow(QStringLiteral("cl-3"));
        QVERIFY(chooseIn(company->stageButton(), company->stageMenu(), QStringLiteral("Customer")));
        QTRY_COMPARE(w.requests("PATCH", clientPath), size_t(1));
        QTRY_COMPARE(tab->clientRow(QStringLiteral("cl-3")) ? tab->clientRow(QStringLiteral("cl-3"))->stageButton()->text()
                                                            : QString(),
                     QStringLiteral("Customer"));
        QCOMPARE(tab->stageChipTexts(), (QStringList{"1 lead", "2 customer", "1 on hold"}));

        ProjectInquiryRow* archived = tab->inquiryRow(QStringLiteral("iq-7"));
        QVERIFY(chooseIn(archived->statusButton(), archived->statusMenu(), QStringLiteral("Won")));
        QTRY_VERIFY(!tab->errorLine()->isHidden());
        QCOMPARE(tab->errorLine()->text(), QStringLiteral("This inquiry is archived; its status can no longer change."));
        QCOMPARE(tab->inquiryRow(QStringLiteral("iq-7"))->statusButton()->text().left(8), QStringLiteral("Archived"));
        QVERIFY(tab->inquiryRow(QStringLiteral("iq-7"))->statusButton()->isEnabled());
    }
};

QTEST_MAIN(TestProjectContactsEndToEnd)
#include "tst_ProjectContactsEndToEnd.moc"
