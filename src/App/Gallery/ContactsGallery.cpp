// The contact book's add and edit sheet: adding, editing a contact with three profiles, refused
// for nobody to reach, saving, and a save that failed.

#include "Gallery.h"

#include "App/Shell/ContactsWiring.h"
#include "Models/Contacts/CrmContact.h"
#include "ViewModels/Contacts/ContactEditSheetModel.h"
#include "Views/Contacts/ContactEditSheet.h"

#include <QCoroTimer>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

QCoro::Task<bool> refused(JSONObject)
{
    co_return false;
}

// A save that is still on its way when the picture is taken.
QCoro::Task<bool> pending(JSONObject)
{
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(std::chrono::hours(1));
    co_await wait;
    co_return true;
}

CrmContact sampleContact()
{
    CrmContact c;
    c.id = QStringLiteral("ct-014");
    c.name = QStringLiteral("Greta Lindqvist");
    c.company = QStringLiteral("Papier Atelier");
    c.title = QStringLiteral("Head of buying");
    c.email = QStringLiteral("greta@papier-atelier.se");
    c.phone = QStringLiteral("+46 8 555 0142");
    c.stage = QStringLiteral("in_progress");
    c.nextAction = QStringLiteral("Send the autumn catalogue");
    c.handles = {CrmContactHandle{QStringLiteral("telegram"), QStringLiteral("greta_papier"), std::nullopt},
                 CrmContactHandle{QStringLiteral("linkedin"), QStringLiteral("greta-lindqvist"),
                                  QStringLiteral("https://www.linkedin.com/in/greta-lindqvist")},
                 CrmContactHandle{QStringLiteral("x"), QStringLiteral("@papieratelier"), std::nullopt}};
    return c;
}

using Field = ContactEditSheetModel::Field;

// A new contact's form, filled in and saved once (Save pressed).
ContactEditSheet* savedOnce(ContactEditSheetModel::Save save, bool reachable)
{
    auto form = std::make_unique<ContactEditSheetModel>(ContactEditSheetModel::addTitle, std::nullopt, std::move(save));
    form->setText(Field::name, QStringLiteral("Noah Berg"));
    form->setText(Field::company, QStringLiteral("Harbour Goods"));
    if (reachable)
        form->setText(Field::email, QStringLiteral("noah@harbourgoods.de"));
    auto* sheet = new ContactEditSheet(std::move(form));
    auto running = sheet->form().save();
    return sheet;
}

const bool registered = [] {
    Gallery::Registration(QStringLiteral("contact-sheet-add"), ContactEditSheet::sheetSize, [] {
        return new ContactEditSheet(
            std::make_unique<ContactEditSheetModel>(ContactEditSheetModel::addTitle, std::nullopt, refused));
    });
    Gallery::Registration(QStringLiteral("contact-sheet-edit"), ContactEditSheet::sheetSize, [] {
        return new ContactEditSheet(
            std::make_unique<ContactEditSheetModel>(ContactEditSheetModel::editTitle, sampleContact(), refused));
    });
    Gallery::Registration(QStringLiteral("contact-sheet-refused"), ContactEditSheet::sheetSize,
                          [] { return savedOnce(refused, false); });
    Gallery::Registration(QStringLiteral("contact-sheet-saving"), ContactEditSheet::sheetSize,
                          [] { return savedOnce(pending, true); });
    Gallery::Registration(QStringLiteral("contact-sheet-failed"), ContactEditSheet::sheetSize,
                          [] { return savedOnce(refused, true); });
    return true;
}();

} // namespace

// The contact book in the Contacts pill's frame, on the gallery's stand-in: the Growth Lead's
// seeded book, an empty one, a search that matches nobody, signed out, the first load, and a
// contact open (its history on its way, then in).
#include "GalleryStandIn.h"
#include "GallerySamples.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "Views/Contacts/ContactsPanel.h"
#include "Views/Widgets/SettingsPanel.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

const QString growthLead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

QWidget* framedBook(APIClient& api, const QString& agentID, const QString& name,
                    const std::function<void(ContactsPanel&)>& after = {})
{
    auto book = std::make_shared<ContactsViewModel>(contactsServices(api));
    auto* panel = new ContactsPanel(book, agentID, name);
    auto* framed = new SettingsPanel(QStringLiteral("Contacts"), QStringLiteral("person.2"), name, {560, 660}, panel);
    if (after)
        after(*panel);
    return framed;
}

// Opens the first contact once the list is in; `full` waits for its history too.
QCoro::Task<void> openFirst(ContactsViewModel* book, bool full)
{
    QTimer wait;
    while (book->contacts().isEmpty()) {
        wait.start(20);
        co_await wait;
    }
    auto opening = book->openDetail(book->contacts().first());
    if (!full)
        co_return; // the picture is taken while the history is on its way
    co_await std::move(opening);
}

const bool bookRegistered = [] {
    const QSize size{560, 660};
    Gallery::Registration(QStringLiteral("contacts-panel-list"), size,
                          [] { return framedBook(GalleryStandIn::client(), growthLead, QStringLiteral("Growth Lead")); }, 900);
    Gallery::Registration(QStringLiteral("contacts-panel-empty"), size,
                          [] { return framedBook(GalleryStandIn::client(), ada, QStringLiteral("Ada")); }, 900);
    Gallery::Registration(QStringLiteral("contacts-panel-no-match"), size, [] {
        return framedBook(GalleryStandIn::client(), growthLead, QStringLiteral("Growth Lead"), [](ContactsPanel& panel) {
            panel.book().setQuery(QStringLiteral("nobody-by-this-name"));
        });
    }, 900);
    Gallery::Registration(QStringLiteral("contacts-panel-signed-out"), size,
                          [] { return framedBook(GalleryStandIn::clientFor(QString()), growthLead, QStringLiteral("Growth Lead")); }, 900);
    // The list's read is taken and never answered, so the picture shows it on its way however
    // fast the stand-in is.
    Gallery::Registration(QStringLiteral("contacts-panel-loading"), size, [] {
        return framedBook(*GallerySamples::waitingClient(qApp), growthLead, QStringLiteral("Growth Lead"));
    }, 0);
    Gallery::Registration(QStringLiteral("contacts-detail-loading"), size, [] {
        return framedBook(GalleryStandIn::client(), growthLead, QStringLiteral("Growth Lead"), [](ContactsPanel& panel) {
            auto opening = openFirst(&panel.book(), false);
        });
    }, 900);
    Gallery::Registration(QStringLiteral("contacts-detail-full"), size, [] {
        return framedBook(GalleryStandIn::client(), growthLead, QStringLiteral("Growth Lead"), [](ContactsPanel& panel) {
            auto opening = openFirst(&panel.book(), true);
        });
    }, 1200);
    return true;
}();

} // namespace
