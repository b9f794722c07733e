// The owner opens Ada's chat in the signed-in main window, opens the contact book
// from the chat header's Contacts pill and works in it as a user does, against the stand-in
// service: pages to the whole book, searches (only on Return), filters by source, opens a
// contact and its history, edits and saves it in the edit sheet, and archives it through its
// confirmation, and imports a file through the import sheet and undoes it. The popover steps
// aside while a sheet or the confirmation is up and comes back with the same panel.

#include "ContactImportFixtures.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Contacts/ContactDetailView.h"
#include "Views/Contacts/ContactEditSheet.h"
#include "Views/Contacts/ContactImportSheet.h"
#include "Views/Contacts/ContactsPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same id is spelled out inside listPath. The sidebar row and the import target are looked up
// by this one, the request counts by the path, so the two must change together.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string listPath = "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27/contacts";
const std::string seededBook = "/api/v2/custom-agents/7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11/contacts";

// The stand-in seeds the Growth Lead's book (245 people from three sources, with histories), and
// the Growth Lead has no chat row of its own: Ada's book requests at `suffix` are answered from it.
void lendSeededBook(ProjectWorkspaceWindow& w, const std::string& method, const std::string& suffix = {})
{
    // The server keeps the handler after this function has returned, so it copies the pointer and
    // the suffix instead of referring to locals.
    LocalServer* server = &w.f.server;
    server->handle(method, listPath + suffix, [server, suffix](const httplib::Request& req, httplib::Response& res) {
        // The incoming request is const. The copy keeps its query and body, so paging, search and
        // source filters still reach the seeded book, and only the path differs.
        httplib::Request lent = req;
        // With the suffix "/import", Ada's ".../contacts/import" becomes the same path under the
        // Growth Lead's id. A method and suffix that a test needs lent take a call of their own.
        lent.path = seededBook + suffix;
        server->answerByRoutes(lent, res);
    });
}

// Walks from the sidebar row to a chat header that offers Contacts. Each step that fails or takes
// longer than 5 seconds gives null, which the test checks with QVERIFY; that macro returns without
// a value and so cannot stand in here.
ChatHeaderView* openChat(ProjectWorkspaceWindow& w)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(ada); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    // A screen of another type casts to null, and the header then stays null too instead of being
    // read through a bad pointer.
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    // Contacts may sit in the header as a pill or in its overflow list, depending on the room.
    // Either will do, since openContacts handles both.
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Contacts")) || header->overflowLabels().contains(QStringLiteral("Contacts"));
        }, 5000))
        return nullptr;
    return header;
}

// Opens the popover and checks its frame before handing out the panel inside it. The panel stays
// the property of the popover's widgets; the caller only borrows the pointer.
ContactsPanel* openContacts(ChatHeaderView* header)
{
    // A pill can exist and yet be hidden, and a hidden one cannot be clicked, so that case goes
    // through the overflow entry.
    if (QAbstractButton* pill = header->pill(QStringLiteral("Contacts")); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(QStringLiteral("Contacts"));
    // Read without waiting: the popover has to be up by the time the click or the overflow call
    // returns.
    auto* framed = header->popover() ? qobject_cast<SettingsPanel*>(header->popover()->panel()) : nullptr;
    if (!framed || framed->size() != QSize(560, 660) || framed->titleLabel()->text() != QLatin1String("Contacts"))
        return nullptr;
    auto* panel = qobject_cast<ContactsPanel*>(framed->content());
    // Both halves are needed. "Not loading" alone says nothing about whether cards were built, and
    // cards alone could be read in the middle of a reload. An empty book therefore ends in null
    // after 5 seconds.
    if (!panel || !QTest::qWaitFor([panel] { return !panel->book().isLoading() && !panel->cards().isEmpty(); }, 5000))
        return nullptr;
    return panel;
}

// Presses `press` in the next message box once it is up; its title lands in `title`.
void answerNextBox(const QString& press, QString& title)
{
    // Call this before the click that raises the box. If the box runs its own event loop, that
    // click returns only once the box is answered, and the timer goes on firing inside that loop.
    // `title` is held by reference, so it must outlive the poll.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, press, &title] {
        // Null while no modal widget is up or while it is of another type; the next tick, 10 ms
        // later, looks again.
        auto* box = qobject_cast<AlertBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the button is pressed, so that events handled during the press cannot
        // fire the poll a second time on the same box.
        poll->stop();
        // The timer is still emitting its own signal here, and deleting it at once would destroy
        // the running lambda with its captures.
        poll->deleteLater();
        // Read before the press, because the box may be gone after it.
        title = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press)
                QTest::mouseClick(button, Qt::LeftButton);
    });
    poll->start();
}

} // namespace

// The table-driven tests call static rules of the panel and the detail view and need no window.
// The three scenarios after them each build their own window and start from a book of 245 people,
// so none depends on what another changed.
class tst_ContactsPanelInChat : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ContactsPanelInChat")); }
    // openChat clicks a sidebar row, so each test starts with the sidebar open whatever an earlier
    // one stored.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // Nothing for an empty book, "shown of total" while pages are missing, and the total alone
    // once all are shown.
    void countLine_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("line");
        // The casts matter: a row's values must have exactly the column's type, and a plain 0
        // would be an int.
        QTest::newRow("none") << 0 << qint64(0) << "";
        QTest::newRow("a page") << 80 << qint64(245) << "80 of 245 people";
        QTest::newRow("all") << 245 << qint64(245) << "245 people";
        // The wording has no singular form.
        QTest::newRow("one") << 1 << qint64(1) << "1 people";
    }
    void countLine()
    {
        QFETCH(int, shown);
        QFETCH(qint64, total);
        // QTEST compares with the current row's "line" column, which is why that column is not
        // fetched.
        QTEST(ContactsPanel::countLine(shown, total), "line");
    }

    // A field is hidden when its value is missing or holds nothing but white space.
    void detailFieldRule_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << std::optional<QString>() << false;
        // An optional that holds an empty string, unlike the row above, which holds no value at
        // all.
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("spaces and tabs") << std::optional<QString>(QStringLiteral(" \t  ")) << false;
        // White space around real text does not hide the field.
        QTest::newRow("text") << std::optional<QString>(QStringLiteral(" +49 30 1")) << true;
    }
    void detailFieldRule()
    {
        QFETCH(std::optional<QString>, value);
        QTEST(ContactDetailView::showsField(value), "shown");
    }

    // Which content shows: the first case that holds.
    void contentOrder_data()
    {
        using In = ContactsPanel::ContentInputs;
        using C = ContactsPanel::Content;
        // The columns follow the order of the ContentInputs fields; the lambda below streams them
        // in that same order.
        QTest::addColumn<bool>("needsLogin");
        QTest::addColumn<bool>("detailOpen");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<bool>("hasContacts");
        QTest::addColumn<bool>("queryEmpty");
        QTest::addColumn<bool>("sourceEmpty");
        QTest::addColumn<int>("content");
        const auto row = [](const char* name, In in, C content) {
            // The enum travels as an int, and contentOrder converts its result the same way before
            // comparing.
            QTest::newRow(name) << in.needsLogin << in.detailOpen << in.isLoading << in.hasContacts << in.queryEmpty
                                << in.sourceEmpty << int(content);
        };
        // Every flag is set here, and each of the next rows clears one more deciding flag, so a
        // row shows which case wins over those after it.
        row("signed out over an open contact", In{true, true, true, true, true, true}, C::signIn);
        row("an open contact over the list", In{false, true, true, true, true, true}, C::detail);
        row("the first load", In{false, false, true, false, true, true}, C::loading);
        // Loading takes over the panel only while there is nothing to show. With contacts present
        // the list stays through the reload.
        row("a reload keeps the list", In{false, false, true, true, true, true}, C::list);
        row("the list", In{false, false, false, true, false, false}, C::list);
        // Having no contacts means an empty book only if neither a query nor a source narrows it;
        // the two rows below set one of them each.
        row("an empty book", In{false, false, false, false, true, true}, C::emptyBook);
        row("a typed query matches nobody", In{false, false, false, false, false, true}, C::noMatch);
        row("a source matches nobody", In{false, false, false, false, true, false}, C::noMatch);
    }
    void contentOrder()
    {
        QFETCH(bool, needsLogin);
        QFETCH(bool, detailOpen);
        QFETCH(bool, isLoading);
        QFETCH(bool, hasContacts);
        QFETCH(bool, queryEmpty);
        QFETCH(bool, sourceEmpty);
        QFETCH(int, content);
        // Filled by position. All six members are bools, so two swapped values would still compile
        // and test the wrong case.
        const ContactsPanel::ContentInputs in{needsLogin, detailOpen, isLoading, hasContacts, queryEmpty, sourceEmpty};
        QCOMPARE(int(ContactsPanel::contentFor(in)), content);
    }

    // A profile links only to an absolute http(s) address; any other stays plain text.
    void profileLinkRule_data()
    {
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addColumn<bool>("linked");
        QTest::newRow("https") << std::optional<QString>(QStringLiteral("https://www.linkedin.com/in/greta")) << true;
        QTest::newRow("http") << std::optional<QString>(QStringLiteral("http://example.com/greta")) << true;
        QTest::newRow("none") << std::optional<QString>() << false;
        // This one has a scheme too, so having a scheme is not enough: it must be http or https.
        QTest::newRow("javascript") << std::optional<QString>(QStringLiteral("javascript:alert(1)")) << false;
        QTest::newRow("a local file") << std::optional<QString>(QStringLiteral("file:///etc/passwd")) << false;
        QTest::newRow("relative") << std::optional<QString>(QStringLiteral("/in/greta")) << false;
        QTest::newRow("not an address") << std::optional<QString>(QStringLiteral("greta at linkedin")) << false;
    }
    void profileLinkRule()
    {
        QFETCH(std::optional<QString>, address);
        // Only the address varies; the platform and the handle are the same for each row and do
        // not decide the link.
        const CrmContactHandle handle{QStringLiteral("linkedin"), QStringLiteral("greta"), address};
        QTEST(ContactDetailView::profileLink(handle).has_value(), "linked");
    }

    // The whole book through the panel in the chat's popover.
    void workTheBook()
    {
        // One continuous scenario: each step starts from the state the one before it left, so the
        // order of the blocks matters.
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        // Lent before the chat opens, so that the panel's first request already gets the seeded
        // book.
        lendSeededBook(w, "GET");
        ChatHeaderView* header = openChat(w);
        QVERIFY(header);
        ContactsPanel* panel = openContacts(header);
        QVERIFY(panel);
        QCOMPARE(panel->content(), ContactsPanel::Content::list);
        QCOMPARE(panel->countLabel()->text(), QStringLiteral("80 of 245 people"));
        QCOMPARE(panel->cards().size(), 80);

        // "Load more" pages by hand up to the whole book.
        for (int page = 0; page < 3; ++page) {
            // The pages run 80, 160, 240, 245, so three presses reach the end and the last one
            // brings only 5 people.
            QTRY_VERIFY(panel->loadMoreButton()->isVisible());
            const qsizetype before = panel->cards().size();
            // A click lands only on a part of the button that is inside the scroll area's
            // viewport.
            panel->listArea()->ensureWidgetVisible(panel->loadMoreButton()); // scrolled down to it
            QTest::mouseClick(panel->loadMoreButton(), Qt::LeftButton);
            QTRY_VERIFY(panel->cards().size() > before);
        }
        QCOMPARE(panel->countLabel()->text(), QStringLiteral("245 people"));
        QTRY_VERIFY(!panel->loadMoreRow()->isVisible());

        // Typing searches nothing; Return does.
        const size_t lists = w.requests("GET", listPath);
        QTest::keyClicks(panel->searchField(), QStringLiteral("nobody-by-this-name"));
        // A request that must not come cannot be waited for, so this leaves a short time in which
        // a wrong one would show up.
        QTest::qWait(50);
        QCOMPARE(w.requests("GET", listPath), lists);
        QCOMPARE(panel->cards().size(), 245);
        QTest::keyClick(panel->searchField(), Qt::Key_Return);
        QTRY_COMPARE(panel->content(), ContactsPanel::Content::noMatch);
        QCOMPARE(w.requests("GET", listPath), lists + 1);
        QCOMPARE(panel->placeholder()->text(), ContactsPanel::noMatchText);
        QVERIFY(panel->clearButton()->isVisible());
        // Clearing loads by itself, without Return, which accounts for the second request.
        QTest::mouseClick(panel->clearButton(), Qt::LeftButton);
        QTRY_COMPARE(panel->content(), ContactsPanel::Content::list);
        QCOMPARE(w.requests("GET", listPath), lists + 2);
        QVERIFY(panel->searchField()->text().isEmpty());

        // "Imported" shows the imported ones; pressing it again reloads again.
        QTest::mouseClick(panel->chip(QStringLiteral("Imported")), Qt::LeftButton);
        QTRY_VERIFY(!panel->book().isLoading() && panel->book().source() == QLatin1String("import"));
        QTRY_COMPARE(w.requests("GET", listPath), lists + 3);
        QVERIFY(panel->chip(QStringLiteral("Imported"))->isPicked());
        QVERIFY(!panel->chip(QStringLiteral("All"))->isPicked());
        // 81 people were imported, and the first page holds 80 of them.
        QCOMPARE(panel->countLabel()->text(), QStringLiteral("80 of 81 people"));
        for (const CrmContact& contact : panel->book().contacts())
            QCOMPARE(contact.source, QStringLiteral("import"));
        // The chip is already picked, so only the request count can show that the press did
        // something.
        QTest::mouseClick(panel->chip(QStringLiteral("Imported")), Qt::LeftButton);
        QTRY_COMPARE(w.requests("GET", listPath), lists + 4);
        QTest::mouseClick(panel->chip(QStringLiteral("All")), Qt::LeftButton);
        QTRY_VERIFY(!panel->book().isLoading() && panel->book().source().isEmpty());
        // Changing the source starts again at the first page, although all 245 had been loaded
        // before.
        QTRY_COMPARE(panel->countLabel()->text(), QStringLiteral("80 of 245 people"));

        // A card opens its contact, then its history.
        panel->listArea()->verticalScrollBar()->setValue(0); // scrolled back up
        QAbstractButton* first = panel->cards().first();
        const QString firstName = panel->book().contacts().first().displayName();
        // The id is known only from the loaded book, so the contact's own path is lent here,
        // before the click that requests it.
        const std::string one = "/" + panel->book().contacts().first().id.toStdString();
        lendSeededBook(w, "GET", one);
        lendSeededBook(w, "PATCH", one);
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_COMPARE(panel->content(), ContactsPanel::Content::detail);
        ContactDetailView* detail = panel->detailView();
        // The detail view opens before its contact has finished loading; the history and the
        // fields are read only after that.
        QTRY_VERIFY(!panel->book().detailLoading());
        QTRY_VERIFY(detail->showsHistoryHeading());
        QCOMPARE(detail->historySummaries(),
                 (QStringList{QStringLiteral("Introduced the studio"), QStringLiteral("Call on Thursday")}));
        // Only fields with text get a label, by the rule tested in detailFieldRule.
        QCOMPARE(detail->fieldLabels(), (QStringList{QStringLiteral("Email"), QStringLiteral("Next action")}));
        const QList<QWidget*> handles = detail->profileHandles();
        QCOMPARE(handles.size(), 2);
        QVERIFY(qobject_cast<QAbstractButton*>(handles[0])); // an https profile: a link
        QVERIFY(!qobject_cast<QAbstractButton*>(handles[1])); // no address: plain text

        // Edit and save; the popover steps aside for the sheet and comes back with the same panel.
        QPointer<ToolPopover> popover = header->popover();
        QTest::mouseClick(detail->editButton(), Qt::LeftButton);
        QTRY_VERIFY(detail->editSheet() && detail->editSheet()->isVisible());
        QPointer<ContactEditSheet> sheet = detail->editSheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Edit contact"));
        QVERIFY(popover);
        QLineEdit* name = sheet->field(QStringLiteral("Name"));
        // Without the selection the typed text would be added to the old name instead of replacing
        // it.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hanna Berg-Lind"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QTRY_VERIFY(popover && popover->isVisible());
        // The same panel object came back, so `panel` and `detail` are still good to use below.
        QCOMPARE(qobject_cast<SettingsPanel*>(popover->panel())->content(), panel);
        QTRY_COMPARE(detail->findChild<QLabel*>(QStringLiteral("contactName"))->text(), QStringLiteral("Hanna Berg-Lind"));
        // The old name was a different one, so the check above proves a change.
        QVERIFY(firstName != QLatin1String("Hanna Berg-Lind"));

        // "Cancel" in the confirmation keeps the contact; "Archive" archives it and the list returns.
        QString title;
        answerNextBox(QStringLiteral("Cancel"), title);
        QTest::mouseClick(detail->archiveButton(), Qt::LeftButton);
        QTRY_COMPARE(title, ContactDetailView::archiveTitle);
        QTRY_VERIFY(!detail->archiveBox());
        QCOMPARE(panel->content(), ContactsPanel::Content::detail);
        // Otherwise the title left from the first box would satisfy the next comparison at once.
        title.clear();
        answerNextBox(QStringLiteral("Archive"), title);
        QTest::mouseClick(detail->archiveButton(), Qt::LeftButton);
        QTRY_COMPARE(title, ContactDetailView::archiveTitle);
        QTRY_COMPARE(panel->content(), ContactsPanel::Content::list);
        // The popover's return reloads the book while the archive may still be on its way: the
        // book then loads again after the archive, and a list read before it never stays.
        QTRY_VERIFY(!panel->book().isLoading() && panel->book().total() == 244);
        const QString count = panel->countLabel()->text();
        // One archived person leaves 245 - 1 = 244. The page in view may be the old 80 less that
        // one, or a full page of 80.
        QVERIFY2(count == QLatin1String("79 of 244 people") || count == QLatin1String("80 of 244 people"), qPrintable(count));
        QVERIFY(popover && popover->isVisible());
        for (const CrmContact& contact : panel->book().contacts())
            QVERIFY(contact.displayName() != QLatin1String("Hanna Berg-Lind"));
    }

    // "Add" opens "New contact" over the main window; the saved contact is in the list after.
    void addAContact()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        lendSeededBook(w, "GET");
        lendSeededBook(w, "POST");
        ChatHeaderView* header = openChat(w);
        QVERIFY(header);
        ContactsPanel* panel = openContacts(header);
        QVERIFY(panel);
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        QTRY_VERIFY(panel->addSheet() && panel->addSheet()->isVisible());
        QPointer<ContactEditSheet> sheet = panel->addSheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("New contact"));
        // The sheet hangs on the main window and not on the popover, which steps aside while the
        // sheet is up.
        QCOMPARE(sheet->parentWidget()->window(), w.root->window());
        QTest::keyClicks(sheet->field(QStringLiteral("Name")), QStringLiteral("Ines Vogel"));
        QTest::keyClicks(sheet->field(QStringLiteral("Email")), QStringLiteral("ines@vogel.example"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        // The total grows from 245 to 246, while the list still shows a single page of 80.
        QTRY_COMPARE(panel->countLabel()->text(), QStringLiteral("80 of 246 people"));
        QTRY_VERIFY(header->popover() && header->popover()->isVisible());
    }

    // "Import file" opens the import sheet over the main window; a file picked, previewed and
    // imported is in the list after, and its undo takes it out again.
    void importAFile()
    {
        // Declared before the window, so it is destroyed after it and the picked file exists as
        // long as the sheet may read it.
        QTemporaryDir files;
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        lendSeededBook(w, "GET");
        lendSeededBook(w, "POST", "/import");
        lendSeededBook(w, "POST", "/import/undo");
        ChatHeaderView* header = openChat(w);
        QVERIFY(header);
        ContactsPanel* panel = openContacts(header);
        QVERIFY(panel);
        QCOMPARE(panel->countLabel()->text(), QStringLiteral("80 of 245 people"));
        QTest::mouseClick(panel->importButton(), Qt::LeftButton);
        QTRY_VERIFY(panel->importSheet() && panel->importSheet()->isVisible());
        QPointer<ContactImportSheet> sheet = panel->importSheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Import contacts"));
        QCOMPARE(sheet->parentWidget()->window(), w.root->window());
        // The target is Ada's own book; the lending happens in the server's handler, and the sheet
        // knows nothing of it.
        QCOMPARE(sheet->model().target(), ContactImportTarget::agent(ada));

        const QUrl file = ContactImportFixtures::write(files.path(), QStringLiteral("fair-leads.csv"),
                                                       ContactImportFixtures::people(3, "fair.example"));
        // Set before the button is pressed, so the press gets this file from the picker instead of
        // asking a user for one.
        sheet->setFilePicker([file](QWidget*) { return QList<QUrl>{file}; });
        QTest::mouseClick(sheet->bodyButton(ContactImportSheet::Piece::Kind::choose), Qt::LeftButton);
        QTRY_COMPARE(sheet->model().state().stage, ContactImportModel::Stage::preview);
        QCOMPARE(sheet->fileLine()->text(), QStringLiteral("fair-leads.csv"));
        QCOMPARE(sheet->body().first().text, QStringLiteral("3 contacts ready to import"));
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->model().state().stage, ContactImportModel::Stage::done);
        QCOMPARE(sheet->body().first().text, QStringLiteral("Added 3, updated 0"));
        // The finished import reloads the book behind the sheet.
        QTRY_COMPARE(panel->countLabel()->text(), QStringLiteral("80 of 248 people"));

        QTest::mouseClick(sheet->bodyButton(ContactImportSheet::Piece::Kind::undo), Qt::LeftButton);
        QTRY_COMPARE(sheet->body().first().text, QStringLiteral("Import undone"));
        QTRY_COMPARE(panel->countLabel()->text(), QStringLiteral("80 of 245 people"));
        // The undo leaves the sheet open with its result; it goes only when closed, and then the
        // popover returns.
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QTRY_VERIFY(header->popover() && header->popover()->isVisible());
        QCOMPARE(qobject_cast<SettingsPanel*>(header->popover()->panel())->content(), panel);
    }
};

// Provides main() with an application object and runs the private slots. The moc include below it
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_ContactsPanelInChat)
#include "tst_ContactsPanelInChat.moc"
