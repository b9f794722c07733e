/*
 * Holds the editable form of a contact apart from the contact itself, so edits reach nothing
 * outside until save(). seed() copies the contact in, the setters change the form, and save()
 * turns it into a request body and awaits the action given at construction. Adding, removing or
 * seeding profile rows emits profilesChanged(), while edits inside a row emit changed().
 */
#include "ViewModels/Contacts/ContactEditSheetModel.h"

#include "Models/Contacts/ContactReach.h"

// Values and labels pair by position, "in_progress" with "In progress" at index 1, so an entry
// added, moved or removed here needs the same change in stageLabels.
const QStringList ContactEditSheetModel::stageValues = {QStringLiteral("lead"), QStringLiteral("in_progress"),
                                                        QStringLiteral("customer"), QStringLiteral("on_hold")};
const QStringList ContactEditSheetModel::stageLabels = {QStringLiteral("Lead"), QStringLiteral("In progress"),
                                                        QStringLiteral("Customer"), QStringLiteral("On hold")};
const QStringList ContactEditSheetModel::platformValues = {
    QStringLiteral("telegram"), QStringLiteral("whatsapp"), QStringLiteral("linkedin"), QStringLiteral("facebook"),
    QStringLiteral("instagram"), QStringLiteral("x"),       QStringLiteral("vk"),       QStringLiteral("ok"),
    QStringLiteral("tiktok"),   QStringLiteral("youtube"),  QStringLiteral("discord"),  QStringLiteral("github"),
    QStringLiteral("other")};

ContactEditSheetModel::ContactEditSheetModel(QString title, std::optional<CrmContact> contact, Save onSave,
                                             QObject* parent)
    : QObject(parent)
    , m_title(std::move(title))
    , m_contact(std::move(contact))
    , m_onSave(std::move(onSave))
{
}

ContactEditSheetModel::~ContactEditSheetModel()
{
    m_lifetime.end();
}

// Without a contact the form keeps its defaults and no signal goes out. With one, all the form's
// fields listed here are overwritten, including text already typed, and missing values become
// empty strings.
void ContactEditSheetModel::seed()
{
    if (!m_contact)
        return;
    const CrmContact& c = *m_contact;
    m_form.name = c.name.value_or(QString());
    m_form.company = c.company.value_or(QString());
    m_form.role = c.title.value_or(QString());
    m_form.email = c.email.value_or(QString());
    m_form.phone = c.phone.value_or(QString());
    m_form.stage = c.stage;
    m_form.nextAction = c.nextAction.value_or(QString());
    m_form.handles = c.handles;
    Q_EMIT changed();
    Q_EMIT profilesChanged();
}

// Gives a writable reference into the form, which text() and setText() share. nextAction leaves
// the switch to reach the last return, so the function returns a member on each path; a new field
// needs its own case or it would edit nextAction.
QString& ContactEditSheetModel::slot(Field field)
{
    switch (field) {
    case Field::name:
        return m_form.name;
    case Field::company:
        return m_form.company;
    case Field::role:
        return m_form.role;
    case Field::email:
        return m_form.email;
    case Field::phone:
        return m_form.phone;
    case Field::nextAction:
        break;
    }
    return m_form.nextAction;
}

// The cast lets a const method use slot(), which only picks a member. The text goes out by value,
// so callers get no writable access.
QString ContactEditSheetModel::text(Field field) const
{
    return const_cast<ContactEditSheetModel*>(this)->slot(field);
}

// Equal text emits nothing, so a view that writes back what it was just given does not set off
// another round.
void ContactEditSheetModel::setText(Field field, const QString& text)
{
    QString& held = slot(field);
    if (held == text)
        return;
    held = text;
    Q_EMIT changed();
}

void ContactEditSheetModel::setStage(const QString& stage)
{
    if (m_form.stage == stage)
        return;
    m_form.stage = stage;
    Q_EMIT changed();
}

void ContactEditSheetModel::addProfile()
{
    m_form.handles.append(CrmContactHandle{newPlatform, QString(), std::nullopt});
    Q_EMIT profilesChanged();
}

// Rows outside the list are ignored: with two rows, 0 and 1 pass while -1 and 2 do nothing. The
// entry is rebuilt with its text kept and its last member emptied, so what that member held for
// the old platform does not carry over.
void ContactEditSheetModel::setPlatform(qsizetype row, const QString& platform)
{
    if (row < 0 || row >= m_form.handles.size())
        return;
    CrmContactHandle& h = m_form.handles[row];
    h = CrmContactHandle{platform, h.handle, std::nullopt};
    Q_EMIT changed();
}

// The counterpart of setPlatform(): the platform stays, the text is replaced and the last member
// is emptied again.
void ContactEditSheetModel::setHandleText(qsizetype row, const QString& text)
{
    if (row < 0 || row >= m_form.handles.size())
        return;
    CrmContactHandle& h = m_form.handles[row];
    h = CrmContactHandle{h.platform, text, std::nullopt};
    Q_EMIT changed();
}

void ContactEditSheetModel::removeProfile(qsizetype row)
{
    if (row < 0 || row >= m_form.handles.size())
        return;
    m_form.handles.removeAt(row);
    Q_EMIT profilesChanged();
}

// Gives no body when the trimmed email, the trimmed phone and the kept handles do not make the
// contact reachable; the name plays no part in that test.
std::optional<JSONObject> ContactEditSheetModel::bodyOf(const Form& form)
{
    const QList<CrmContactHandle> kept = ContactReach::keptHandles(form.handles);
    // Trimmed once up front, so the reachability test and the body see the same text.
    const QString email = ContactReach::trimmed(form.email);
    const QString phone = ContactReach::trimmed(form.phone);
    if (!ContactReach::isReachable(email, phone, kept))
        return std::nullopt;
    JSONValue::Array handles;
    for (const CrmContactHandle& h : kept)
        handles.append(JSONObject{{QStringLiteral("platform"), JSONValue(h.platform)},
                                  {QStringLiteral("handle"), JSONValue(h.handle)}});
    // All eight keys are sent even when their text is empty, so a field the user cleared is sent
    // as cleared instead of being left out. The form's role travels as "title", the counterpart of
    // what seed() reads.
    return JSONObject{{QStringLiteral("name"), JSONValue(ContactReach::trimmed(form.name))},
                      {QStringLiteral("company"), JSONValue(ContactReach::trimmed(form.company))},
                      {QStringLiteral("title"), JSONValue(ContactReach::trimmed(form.role))},
                      {QStringLiteral("email"), JSONValue(email)},
                      {QStringLiteral("phone"), JSONValue(phone)},
                      {QStringLiteral("stage"), JSONValue(form.stage)},
                      {QStringLiteral("next_action"), JSONValue(ContactReach::trimmed(form.nextAction))},
                      {QStringLiteral("handles"), JSONValue(std::move(handles))}};
}

void ContactEditSheetModel::setLocalError(const QString& text)
{
    if (m_localError == text)
        return;
    m_localError = text;
    Q_EMIT changed();
}

// False covers a save already running, an unreachable contact, a failed action and a form
// destroyed while waiting, so it does not by itself mean that the action failed.
QCoro::Task<bool> ContactEditSheetModel::save()
{
    if (m_busy)
        co_return false;
    // Built before m_busy is set, so a refused form never shows as busy. The body is a snapshot:
    // edits made while the action runs are not part of it.
    std::optional<JSONObject> body = bodyOf(m_form);
    if (!body) {
        // An earlier message stays until this one replaces it.
        setLocalError(unreachableText);
        co_return false;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busy = true;
    Q_EMIT changed();
    // A copy: the action runs to its end when the form goes meanwhile.
    const Save onSave = m_onSave;
    // The action must report failure by returning false, because an exception would skip the lines
    // below that clear m_busy.
    const bool saved = co_await onSave(std::move(*body));
    if (!watch)
        co_return false;
    m_busy = false;
    if (!saved)
        m_localError = failedText;
    Q_EMIT changed();
    co_return saved;
}
