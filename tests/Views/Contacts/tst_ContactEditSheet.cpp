// The contact book's add and edit sheet, opened from the book's model on the stand-in as the
// contacts panel opens it: what the form sends (every text trimmed of spaces and tabs, the
// stage as held, profiles as platform and handle only), the check that someone can be
// reached, a stage the sheet does not offer kept, the profile rows, "Saving…", a failed save,
// and a save that goes on after the sheet was closed.

#include "HeldReply.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "App/Shell/ContactsWiring.h"
#include "ViewModels/Contacts/ContactEditSheetModel.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "Views/Contacts/ContactEditSheet.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>

namespace {

// The same id is written out inside growthBook, and the two must stay equal: the book is bound to
// this one, while the tests look up recorded requests and install a handler under the path. If
// they differed, the check that no POST was sent would pass without proving anything.
const QString growthLead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");
const std::string growthBook = "/api/v2/custom-agents/7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11/contacts";

using Field = ContactEditSheetModel::Field;
using Form = ContactEditSheetModel::Form;

// A body that is no JSON object parses to an empty object, so the comparison fails on its contents
// and nothing here has to handle the error.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// Brings the model's own JSON type to the type the expected bodies have, so that QCOMPARE can set
// one against the other whatever the order of the members.
QJsonObject json(const JSONObject& object)
{
    return JSONValue(object).toJson().toObject();
}

// Starts from the body of an empty form, eight members with the stage "lead", and lays the given
// members over it. A test names just what differs, yet the whole body is compared: sent({{"phone",
// "+49 30 1"}}) still demands an empty "name" and an empty "handles" list.
QJsonObject sent(const QJsonObject& members)
{
    QJsonObject body{{"name", ""},  {"company", ""},     {"title", ""},   {"email", ""},
                     {"phone", ""}, {"stage", "lead"},   {"next_action", ""}, {"handles", QJsonArray()}};
    // insert() replaces the value of a key that is already there, which is what lets a given stage
    // or list of handles override the default.
    for (auto it = members.begin(); it != members.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

// Without an address the result stands for a row as typed or changed in the sheet; with one, for a
// profile as the service lists it.
CrmContactHandle profile(const QString& platform, const QString& text, std::optional<QString> url = std::nullopt)
{
    return CrmContactHandle{platform, text, std::move(url)};
}

// Stands for a save that succeeds, for a sheet that is opened without a book. It ignores the body
// and sends nothing.
QCoro::Task<bool> accepted(JSONObject)
{
    co_return true;
}

// The sheet in its own window, on screen.
ContactEditSheet* shown(std::unique_ptr<ContactEditSheetModel> form)
{
    // No owner is kept here: the sheet goes when it is closed, so callers hold it in a QPointer,
    // which turns null at that moment.
    auto* sheet = new ContactEditSheet(std::move(form));
    // The tests wait for the QPointer to turn null as their sign that the sheet closed, so closing
    // has to destroy the window and not merely hide it.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    // QVERIFY returns without a value and so cannot stand in a function that returns the sheet; a
    // warning is logged and the caller's own checks then fail.
    if (!QTest::qWaitForWindowExposed(sheet))
        qWarning("the sheet did not show");
    return sheet;
}

// Replaces the text by key presses, not setText(), so that the line edit reports the change as a
// user's edit, which setText() does not do through textEdited.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // Selecting before Backspace clears a field that the edit sheet has already filled; on an
    // empty field both steps change nothing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

// Both types are columns of body_data and have to be known to QVariant. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Form)
Q_DECLARE_METATYPE(std::optional<QJsonObject>)

class TestContactEditSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Works through the client owned by f, so it must be destroyed first. Its place after f gives
    // that order on destruction, and cleanup() keeps to it as well.
    std::unique_ptr<ContactsViewModel> book;

public:
    // Qt Test calls initMain before QTEST_MAIN creates the application object, so the screen is
    // settled before there is any window. Its size leaves room for the sheet's 460 by 560.
    static void initMain() { OffscreenScreen::use({1280, 900}); }

private Q_SLOTS:
    // Runs before each test and each data row, so a contact added or changed by one test is not in
    // the next one's book.
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        book = std::make_unique<ContactsViewModel>(contactsServices(*f->client));
        book->bind(growthLead);
        runTask(book->reload());
        // This is just the loaded part of the book, whose total reads 246 after one addition. A
        // failure in init() skips the test itself, so no test goes on to read row 24 of a list
        // that is too short.
        QCOMPARE(book->contacts().size(), 80);
    }
    void cleanup()
    {
        // Queued work gets its turn while the book still exists; the second round, after the book
        // is gone, does the same while the client and server still stand.
        drainEvents();
        book.reset();
        drainEvents();
        f.reset();
    }

    void body_data()
    {
        // An expected body of nullopt means that the form must be refused; otherwise the column
        // holds the complete body.
        QTest::addColumn<Form>("form");
        QTest::addColumn<std::optional<QJsonObject>>("body");
        Form onlyName;
        onlyName.name = QStringLiteral("Ann");
        QTest::newRow("only a name: nobody to reach") << onlyName << std::optional<QJsonObject>();
        // The tab and spaces trim to nothing, in the profile as in the email, so the form still
        // offers no way to reach Ann although two of its fields hold characters.
        Form blankProfile = onlyName;
        blankProfile.handles = {profile(QStringLiteral("telegram"), QStringLiteral(" \t "))};
        blankProfile.email = QStringLiteral("  ");
        QTest::newRow("a profile of blanks counts as empty") << blankProfile << std::optional<QJsonObject>();
        // A way to reach someone is enough without a name: the empty name is sent as "". The stage
        // is not set here either, so the row also pins the form's default, "lead".
        Form onlyPhone;
        onlyPhone.phone = QStringLiteral("+49 30 1");
        QTest::newRow("only a phone") << onlyPhone << std::optional(sent({{"phone", "+49 30 1"}}));
        // Two rows go in and one comes out: " ann " is sent as "ann", and the github row is
        // dropped because it has no text.
        Form oneProfile;
        oneProfile.handles = {profile(QStringLiteral("x"), QStringLiteral(" ann ")),
                              profile(QStringLiteral("github"), QString())};
        QTest::newRow("one profile with text")
            << oneProfile
            << std::optional(sent({{"handles", QJsonArray{QJsonObject{{"platform", "x"}, {"handle", "ann"}}}}}));
        // Each text has its own stray whitespace. The phone ends in a line break, which is neither
        // space nor tab, so "1\n" goes out unchanged, and the stage keeps its leading space
        // because it is not trimmed at all. The role travels as "title", and the profile's address
        // is left out.
        Form everything;
        everything.name = QStringLiteral("\tGreta Lind ");
        everything.company = QStringLiteral(" Papier ");
        everything.role = QStringLiteral("Buyer\t");
        everything.email = QStringLiteral(" g@papier.se ");
        everything.phone = QStringLiteral("1\n");
        everything.stage = QStringLiteral(" follow_up");
        everything.nextAction = QStringLiteral("  Call ");
        everything.handles = {profile(QStringLiteral("linkedin"), QStringLiteral("greta"),
                                      QStringLiteral("https://www.linkedin.com/in/greta"))};
        QTest::newRow("texts trimmed of spaces and tabs, the stage as held, no profile address")
            << everything
            << std::optional(sent({{"name", "Greta Lind"},
                                   {"company", "Papier"},
                                   {"title", "Buyer"},
                                   {"email", "g@papier.se"},
                                   {"phone", "1\n"},
                                   {"stage", " follow_up"},
                                   {"next_action", "Call"},
                                   {"handles", QJsonArray{QJsonObject{{"platform", "linkedin"}, {"handle", "greta"}}}}}));
    }
    void body()
    {
        QFETCH(Form, form);
        QFETCH(std::optional<QJsonObject>, body);
        const std::optional<JSONObject> made = ContactEditSheetModel::bodyOf(form);
        // QCOMPARE leaves the test when the two differ, so below this line a body that was made
        // has an expected one to be compared with.
        QCOMPARE(made.has_value(), body.has_value());
        if (made)
            QCOMPARE(json(*made), *body);
    }

    // Adding from the book: nobody to reach first, then a phone and a profile; Return saves,
    // the sheet closes, and the book shows the new contact at the top.
    void addFromTheBook()
    {
        // Signing in and loading the book have already left requests on the server; the counts
        // below are to cover this sheet alone.
        f->server.clearRequests();
        QPointer<ContactEditSheet> sheet = shown(book->addSheet());
        QCOMPARE(sheet->windowTitle(), QStringLiteral("New contact"));
        QCOMPARE(sheet->size(), QSize(460, 560));
        QCOMPARE(sheet->stageControl()->currentIndex(), 0);
        type(sheet->field(QStringLiteral("Name")), QStringLiteral("  Noah Berg "));
        // Return tries to save a form with just a name. The refusal must come from the form
        // itself: the sheet stays, the message shows, and no POST leaves.
        QTest::keyClick(sheet->field(QStringLiteral("Name")), Qt::Key_Return);
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->errorLine()->text(), ContactEditSheetModel::unreachableText);
        QVERIFY(sheet->errorLine()->isVisible());
        QVERIFY(f->server.requests("POST", growthBook).empty());

        sheet->addProfileButton()->click();
        QCOMPARE(sheet->platformBoxes().size(), 1);
        QComboBox* platform = sheet->platformBoxes().first();
        QCOMPARE(platform->currentData().toString(), QStringLiteral("telegram"));
        QCOMPARE(platform->count(), 13);
        QStringList offered;
        for (int i = 0; i < platform->count(); ++i)
            offered << platform->itemData(i).toString();
        // The item data holds the value that is sent and the item text the label that is read,
        // such as "linkedin" and "LinkedIn". The order matters too, since the key presses below
        // count entries.
        QCOMPARE(offered, ContactEditSheetModel::platformValues);
        QCOMPARE(platform->itemText(2), QStringLiteral("LinkedIn"));
        // The new row starts on telegram, the first entry, so two presses of Down reach index 2.
        // The form must have taken the change at once, before any save.
        QTest::keyClick(platform, Qt::Key_Down);
        QTest::keyClick(platform, Qt::Key_Down);
        QCOMPARE(sheet->form().form().handles.first().platform, QStringLiteral("linkedin"));
        type(sheet->handleFields().first(), QStringLiteral(" noah-berg "));
        // Segments count from 0, so this clicks the third one, which the posted body shows as
        // "customer".
        QTest::mouseClick(sheet->stageControl(), Qt::LeftButton, {}, sheet->stageControl()->segmentRect(2).center());
        type(sheet->field(QStringLiteral("Phone")), QStringLiteral("+49 30 5550 7"));
        QTest::keyClick(sheet->field(QStringLiteral("Phone")), Qt::Key_Return);
        QTRY_VERIFY(!sheet);

        const auto posted = f->server.requests("POST", growthBook);
        QCOMPARE(posted.size(), size_t(1));
        // The whole body is compared, so fields left alone must go out as empty strings and the
        // blanks typed around name and handle must be gone.
        QCOMPARE(bodyOf(posted.front()),
                 sent({{"name", "Noah Berg"},
                       {"phone", "+49 30 5550 7"},
                       {"stage", "customer"},
                       {"handles", QJsonArray{QJsonObject{{"platform", "linkedin"}, {"handle", "noah-berg"}}}}}));
        // The book reloaded before the sheet closed.
        QCOMPARE(book->contacts().first().name, QStringLiteral("Noah Berg"));
        QCOMPARE(book->total(), 246);
    }

    // Editing the open contact: its stage is none of the four, so no segment shows and the stage
    // goes back as it was; its profile keeps its address on the service, sent without it.
    void editKeepsAnotherStage()
    {
        // A copy, so that it still holds the old values after the save has changed the book's
        // list.
        const CrmContact listed = book->contacts().at(24); // "follow_up", a LinkedIn profile with its address
        QCOMPARE(listed.stage, QStringLiteral("follow_up"));
        // Makes sure there is an address to lose; without one, the comparison after the save would
        // hold for two empty values.
        QVERIFY(listed.handles.first().profileURL);
        runTask(book->openDetail(listed));
        QPointer<ContactEditSheet> sheet = shown(book->editSheet());
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Edit contact"));
        QCOMPARE(sheet->field(QStringLiteral("Name"))->text(), *listed.name);
        // An index of -1 means that no segment is selected. The stage is then kept by the form
        // alone, and the patched body below shows that it survives the save.
        QCOMPARE(sheet->stageControl()->currentIndex(), -1);
        QCOMPARE(sheet->handleFields().size(), listed.handles.size());
        QCOMPARE(sheet->form().form().handles, listed.handles); // untouched: the address stays in the form
        type(sheet->field(QStringLiteral("Next action")), QStringLiteral("Send samples "));
        sheet->saveButton()->click();
        QTRY_VERIFY(!sheet);

        const auto patched = f->server.requests("PATCH", growthBook + "/" + listed.id.toStdString());
        QCOMPARE(patched.size(), size_t(1));
        const QJsonObject body = bodyOf(patched.front());
        QCOMPARE(body.value("stage").toString(), QStringLiteral("follow_up"));
        QCOMPARE(body.value("next_action").toString(), QStringLiteral("Send samples"));
        // keys() returns the names sorted, hence "handle" before "platform". An address sent along
        // would appear as a third key.
        for (const QJsonValue& h : body.value("handles").toArray())
            QCOMPARE(h.toObject().keys(), (QStringList{"handle", "platform"}));
        // The save has to reach both the open detail and the row in the list, which keeps its
        // place at 24.
        QCOMPARE(book->detail()->contact.nextAction, QStringLiteral("Send samples"));
        QCOMPARE(book->detail()->contact.handles.first().profileURL, listed.handles.first().profileURL);
        QCOMPARE(book->contacts().at(24).nextAction, QStringLiteral("Send samples"));
    }

    // Editing a row's platform or text drops its address; removing a row removes that row.
    void profileRows()
    {
        // Built by hand to have three profiles that each carry an address: one to retype, one to
        // move to another platform and one to leave alone.
        CrmContact c;
        c.id = QStringLiteral("c");
        c.email = QStringLiteral("a@b.c");
        c.handles = {profile(QStringLiteral("x"), QStringLiteral("one"), QStringLiteral("https://x.com/one")),
                     profile(QStringLiteral("github"), QStringLiteral("two"), QStringLiteral("https://github.com/two")),
                     profile(QStringLiteral("vk"), QStringLiteral("three"), QStringLiteral("https://vk.com/three"))};
        QPointer<ContactEditSheet> sheet =
            shown(std::make_unique<ContactEditSheetModel>(ContactEditSheetModel::editTitle, c, accepted));
        QCOMPARE(sheet->handleFields().size(), 3);
        // Typed without clearing the field, so "one" becomes "one!". Home in the second box then
        // picks the first platform, telegram.
        QTest::keyClicks(sheet->handleFields().at(0), QStringLiteral("!"));
        QTest::keyClick(sheet->platformBoxes().at(1), Qt::Key_Home);
        // The two changed rows are expected without an address, since it belonged to the old
        // handle or platform; the third is expected whole.
        QCOMPARE(sheet->form().form().handles,
                 (QList<CrmContactHandle>{profile(QStringLiteral("x"), QStringLiteral("one!")),
                                          profile(QStringLiteral("telegram"), QStringLiteral("two")),
                                          c.handles.at(2)}));
        // Taking the middle row shows that the right one goes: a slip by one in either direction
        // would leave "two" behind. Fields and form are both checked, because they have to keep
        // the same order.
        sheet->removeButtons().at(1)->click();
        QTRY_COMPARE(sheet->handleFields().size(), 2);
        QCOMPARE(sheet->handleFields().at(1)->text(), QStringLiteral("three"));
        QCOMPARE(sheet->form().form().handles.at(0).handle, QStringLiteral("one!"));
        QCOMPARE(sheet->form().form().handles.at(1), c.handles.at(2));
        sheet->close();
    }

    // While the save runs the button reads "Saving…" and Cancel still closes the sheet; the
    // addition goes on to its end and the book reloads. A refused save says so and stays.
    void savingFailingAndClosed()
    {
        // The handler below captures a copy, and release() on this one lets that copy go on, so
        // the copies share one state.
        HeldReply held;
        // Counted on the server's thread and read on the test's, hence atomic; shared, so that the
        // handler keeps it alive for as long as it may be called.
        auto posts = std::make_shared<std::atomic<int>>(0);
        LocalServer* server = &f->server;
        server->handle("POST", growthBook, [held, server, posts](const httplib::Request& req, httplib::Response& res) {
            // fetch_add returns the count before adding, so the first POST sees 0 and is refused
            // with 500. Later ones wait for release() and are then answered by the server's
            // ordinary routes.
            if (posts->fetch_add(1) == 0) {
                res.status = 500;
                res.set_content(R"({"error": "The book is busy"})", "application/json");
                return;
            }
            held.wait();
            server->answerByRoutes(req, res);
        });
        QPointer<ContactEditSheet> sheet = shown(book->addSheet());
        type(sheet->field(QStringLiteral("Name")), QStringLiteral("Ann"));
        sheet->saveButton()->click();
        // Still no way to reach Ann, so this click ends in the form, and the POST counted as the
        // first below comes from the click after the email was typed.
        QCOMPARE(sheet->errorLine()->text(), ContactEditSheetModel::unreachableText);
        type(sheet->field(QStringLiteral("Email")), QStringLiteral("ann@example.com"));
        sheet->saveButton()->click();
        QTRY_COMPARE(posts->load(), 1);
        // The sheet shows its own fixed text, while the server's words end up in the book's error.
        // The typed values stay and the button works again, so the same form can be sent once
        // more.
        QTRY_COMPARE(sheet->errorLine()->text(), ContactEditSheetModel::failedText);
        QVERIFY(sheet->isVisible());
        QVERIFY(sheet->saveButton()->isEnabled());
        QCOMPARE(sheet->field(QStringLiteral("Email"))->text(), QStringLiteral("ann@example.com"));
        QCOMPARE(book->error(), QStringLiteral("The book is busy"));

        sheet->saveButton()->click();
        // Waiting for the server to have counted the second POST ensures that the save is under
        // way, and the held reply keeps it so while the buttons are checked.
        QTRY_COMPARE(posts->load(), 2);
        QCOMPARE(sheet->saveButton()->text(), QStringLiteral("Saving\u2026"));
        QVERIFY(!sheet->saveButton()->isEnabled());
        QVERIFY(sheet->cancelButton()->isEnabled());
        sheet->cancelButton()->click();
        QTRY_VERIFY(!sheet);
        // Released only once the sheet is destroyed, so the reply arrives with no sheet left to
        // show it; the new contact at the top of the book proves that the save was carried
        // through.
        held.release();
        QTRY_COMPARE(book->contacts().first().email, QStringLiteral("ann@example.com"));
        QVERIFY(!book->isLoading());
    }
};

// Supplies main() with the application object the widgets need. The .moc line after it is required
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestContactEditSheet)
#include "tst_ContactEditSheet.moc"
