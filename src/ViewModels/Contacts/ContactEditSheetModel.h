#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Contacts/CrmContact.h"
#include "Models/Contacts/CrmContactHandle.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The form of the sheet in which the owner adds a contact to an employee's book or edits one:
// the contact's texts, its stage and its profiles, whether a save runs, and the sheet's own
// message. Saving checks first that the person can be reached, then hands the whole contact
// to the presenter's save action (every text trimmed of spaces and tabs, the stage as held,
// each profile as its platform and handle only) and says whether the sheet may close.
//
// The form lives as long as its sheet; the save action does not depend on it: a sheet closed
// while a save runs leaves the save to end on its own, and its answer then touches nothing
// here. Main thread only.
class ContactEditSheetModel : public QObject {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<bool>(JSONObject body)>;

    enum class Field { name, company, role, email, phone, nextAction };

    struct Form {
        QString name;
        QString company;
        QString role; // sent as "title"
        QString email;
        QString phone;
        QString stage = QStringLiteral("lead");
        QString nextAction;
        QList<CrmContactHandle> handles;
        bool operator==(const Form&) const = default;
    };

    static inline const QString addTitle = QStringLiteral("New contact");
    static inline const QString editTitle = QStringLiteral("Edit contact");
    static inline const QString unreachableText =
        QStringLiteral("Add an email, a phone or a profile \u2014 otherwise there is nobody to reach.");
    static inline const QString failedText = QStringLiteral("Could not save. Check the fields and try again.");
    static inline const QString newPlatform = QStringLiteral("telegram");
    // The stages the sheet offers, in order, and their labels.
    static const QStringList stageValues;
    static const QStringList stageLabels;
    // The platforms a profile row offers, in order.
    static const QStringList platformValues;

    // Without a contact the form starts empty (adding); with one it is filled from it on
    // `seed()` (editing). Both send the same full body.
    ContactEditSheetModel(QString title, std::optional<CrmContact> contact, Save onSave, QObject* parent = nullptr);
    ~ContactEditSheetModel() override;

    const QString& title() const { return m_title; }
    const std::optional<CrmContact>& contact() const { return m_contact; }
    const Form& form() const { return m_form; }
    bool isBusy() const { return m_busy; }
    // The sheet's own message, empty when there is none.
    const QString& localError() const { return m_localError; }

    // Copies the contact into the form (each time the sheet comes on screen); nothing without one.
    void seed();

    QString text(Field field) const;
    void setText(Field field, const QString& text);
    // The position of the stage among the offered ones; -1 for another stage, which is sent
    // back as it is unless the owner picks one.
    int stageIndex() const { return int(stageValues.indexOf(m_form.stage)); }
    void setStage(const QString& stage);

    // A new profile row on "telegram" with no text.
    void addProfile();
    // Choosing a platform or editing the text makes the row's profile anew, without the
    // address it came with. A row that is gone meanwhile changes nothing.
    void setPlatform(qsizetype row, const QString& platform);
    void setHandleText(qsizetype row, const QString& text);
    void removeProfile(qsizetype row);

    // The body the form sends now; none when nobody could be reached.
    static std::optional<JSONObject> bodyOf(const Form& form);

    // Checks, then saves through the presenter's action; true when the sheet may close. Does
    // nothing while a save runs.
    QCoro::Task<bool> save();

Q_SIGNALS:
    // Something the sheet shows changed (a text, the stage, busy, the message).
    void changed();
    // The profile rows changed in number or were filled anew: the sheet makes them again.
    void profilesChanged();

private:
    QString& slot(Field field);
    void setLocalError(const QString& text);

    QString m_title;
    std::optional<CrmContact> m_contact;
    Save m_onSave;
    Form m_form;
    bool m_busy = false;
    QString m_localError;
    // Last: ends first.
    Lifetime m_lifetime;
};
