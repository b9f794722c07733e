// The contact books' replies read as the service's replies are read. A contact reads from any
// object whose "id" is text and from nothing else; the pages, the detail, the import answers
// and the inbox's two replies either decode or fail as a decoding error (nothing else escapes,
// nothing crashes or hangs); every record written back reads as an equal one, a contact's text
// in its own key order too, and the inbox's replies (which have no equality) as the same JSON;
// the texts made of them are made without a failure; and the sheet's body made of any contact
// has every text trimmed and no profile address.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Contacts/ContactDetail.h"
#include "Models/Contacts/ContactImportPreview.h"
#include "Models/Contacts/ContactImportResult.h"
#include "Models/Contacts/ContactImportUndoResult.h"
#include "Models/Contacts/ContactPulse.h"
#include "Models/Contacts/ContactsPage.h"
#include "Models/Contacts/CrmContact.h"
#include "Models/Contacts/CrmCopy.h"
#include "Models/Contacts/ProjectClientsResponse.h"
#include "Models/Contacts/ProjectContactsPage.h"
#include "Models/Contacts/ProjectInquiriesResponse.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Contacts/ContactEditSheetModel.h"

#include <QJsonArray>
#include <QTimeZone>

using FuzzInput::require;

namespace {

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

template <class T>
void roundTrip(const QJsonValue& value)
{
    if (const auto record = FuzzJson::decoded<T>(value))
        require(T::fromJson(record->toJson()) == *record);
}

// For replies without an equality of their own: written back, they read as the same JSON.
template <class T>
void roundTripWritten(const QJsonValue& value)
{
    if (const auto record = FuzzJson::decoded<T>(value))
        require(T::fromJson(record->toJson()).toJson() == record->toJson());
}

void shown(const CrmContact& c)
{
    (void)c.displayName();
    (void)c.roleLine();
    (void)CrmCopy::sourceLabel(c.source);
    for (const CrmContactHandle& h : c.handles)
        (void)CrmCopy::platformLabel(h.platform);
    if (c.outreach) {
        (void)c.outreach->line();
        require(c.outreach->deadChannels().size() <= 3);
    }
    if (const auto pulse = ContactPulse::of(c.outreach, now, QTimeZone::utc()))
        require(!pulse->text.isEmpty());
}

void contact(const QJsonValue& value)
{
    const auto c = FuzzJson::decoded<CrmContact>(value);
    require(c.has_value() == (value.isObject() && value.toObject().value(QLatin1String("id")).isString()));
    if (!c)
        return;
    require(CrmContact::fromJson(c->toJson()) == *c);
    require(CrmContact::fromJson(Json::parseDocument(c->encoded())) == *c);
    shown(*c);

    ContactEditSheetModel::Form form;
    form.name = c->name.value_or(QString());
    form.email = c->email.value_or(QString());
    form.phone = c->phone.value_or(QString());
    form.stage = c->stage;
    form.handles = c->handles;
    if (const auto body = ContactEditSheetModel::bodyOf(form)) {
        require(body->value(QStringLiteral("stage")).stringValue() == c->stage);
        for (const QString& key : {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("phone")}) {
            const QString text = body->value(key).stringValue().value_or(QString());
            require(text == TextTrim::spacesAndTabs(text));
        }
        const JSONValue handles = body->value(QStringLiteral("handles"));
        for (const JSONValue& h : *handles.arrayValue())
            require(h.objectValue()->size() == 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;

    contact(document);
    if (document.isObject())
        for (const QJsonValue& member : document.toObject())
            contact(member);
    if (document.isArray())
        for (const QJsonValue& item : document.toArray())
            contact(item);

    roundTrip<ContactsPage>(document);
    roundTrip<ContactDetail>(document);
    roundTrip<ProjectContactsPage>(document);
    roundTrip<ContactImportPreview>(document);
    roundTrip<ContactImportResult>(document);
    roundTrip<ContactImportUndoResult>(document);
    roundTripWritten<ProjectInquiriesResponse>(document);
    roundTripWritten<ProjectClientsResponse>(document);
    if (const auto inbox = FuzzJson::decoded<ProjectInquiriesResponse>(document))
        for (const ProjectInquiry& i : inbox->inquiries.value_or(QList<ProjectInquiry>()))
            require(ProjectInquiry::fromJson(i.toJson()) == i);
    if (const auto clients = FuzzJson::decoded<ProjectClientsResponse>(document))
        for (const ProjectClient& c : clients->contacts.value_or(QList<ProjectClient>()))
            require(ProjectClient::fromJson(c.toJson()) == c);
    if (const auto detail = FuzzJson::decoded<ContactDetail>(document))
        for (const CrmContactActivity& a : detail->activities.value_or(QList<CrmContactActivity>()))
            (void)CrmCopy::activityLabel(a.kind);
    return 0;
}
