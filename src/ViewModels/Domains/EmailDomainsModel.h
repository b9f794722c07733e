#pragma once

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Domains/EmailDomain.h"
#include "Services/Domains/EmailDomainService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The owner's sending e-mail domains as the settings page shows them: the domains in the
// service's order, one failure line for the page, the one operation running (`busyID`: "connect"
// while an add runs, else the id of the domain being checked or removed), the add form and
// its draft, and which domains' DNS records are unfolded (kept by id across reloads).
//
// Loads are newest-wins: a reply older than the newest load is dropped, and a cancelled one
// (the page left) changes nothing. A 401 on the list asks the owner to sign in instead of
// showing an error. Add, check and remove are never cancelled by the page going: they reach
// the service, and touch nothing once the model is gone.
//
// The line shows a write's failure until the next write or load; else the last load's failure,
// which a load that succeeds takes away and a write puts aside.
class EmailDomainsModel : public QObject {
    Q_OBJECT
public:
    static constexpr auto connectMarker = "connect";
    static inline const QString loadFailedText = QStringLiteral("Could not load sending domains");

    struct Services {
        EmailDomainService domains;
    };

    explicit EmailDomainsModel(Services services, QObject* parent = nullptr);
    ~EmailDomainsModel() override;

    const QList<EmailDomain>& domains() const;
    // A load runs (true before the first one).
    bool isLoading() const { return m_list.loading() || !m_list.asked(); }
    const QString& busyID() const { return m_busyID; }
    bool isAdding() const { return m_busyID == QLatin1String(connectMarker); }
    QString errorText() const;
    bool needsLogin() const;
    bool isFormOpen() const { return m_formOpen; }
    const QString& draft() const { return m_draft; }
    bool isExpanded(const QString& domainID) const { return m_expanded.contains(domainID); }
    // "Add domain" is enabled: no add of its own runs and the draft holds more than blanks
    // (spaces and tabs; a draft of line breaks counts as written).
    bool canAdd() const;

    // The page leaves: the list load ends; writes go on.
    void leave();

    QCoro::Task<void> load();
    // Sends the draft trimmed of white space and line breaks and lower-cased, with no region;
    // once taken, empties the draft, closes the form and reads the whole list again before the
    // marker clears.
    QCoro::Task<void> add();
    QCoro::Task<void> verify(EmailDomain domain);
    QCoro::Task<void> remove(EmailDomain domain);

    void openForm();
    // Closes the form and empties the draft.
    void cancelForm();
    void setDraft(const QString& text);
    void toggleExpanded(const QString& domainID);

Q_SIGNALS:
    void changed();

private:
    void setError(std::exception_ptr failure, const QString& fallback);
    // A write begins: its line replaces whatever the line said.
    void beginWrite();

    EmailDomainService m_service;
    QString m_busyID;
    QString m_writeError;
    // A write began since the last load did: the load's failure stands aside.
    bool m_loadFailureAside = false;
    bool m_formOpen = false;
    QString m_draft;
    QSet<QString> m_expanded;
    RemoteSection<EmailDomainsResponse> m_list{QStringLiteral("sending domains"), [this] { Q_EMIT changed(); },
                                               [](std::exception_ptr failure) {
                                                   return userFacingMessage(failure, loadFailedText).value_or(QString());
                                               }};
    // Last: ends first.
    Lifetime m_lifetime;
};
