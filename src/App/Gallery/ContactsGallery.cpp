// The contact book's add and edit sheet: adding, editing a contact with three profiles, refused
// for nobody to reach, saving, and a save that failed.

#include "Gallery.h"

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
