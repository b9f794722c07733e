#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Contacts/ContactDetail.h"
#include "Models/Contacts/ContactsPage.h"
#include "Models/Contacts/CrmContact.h"
#include "Services/Contacts/ContactsService.h"
#include "ViewModels/Contacts/ContactEditSheetModel.h"
#include "ViewModels/Contacts/ContactImportModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

// One employee's contact book as its contacts panel shows it: the contacts loaded so far, how
// many match, the next page's cursor, the search text and the filters, the loading flags,
// whether the owner must sign in first, the last failure, and the contact open in the detail
// view with its history.
//
// Only the newest reload may change the list: an older one's reply or failure is dropped and
// only the newest clears `isLoading` (an older one that the service refused as signed out
// still asks for a sign-in). A reload also drops a "Load more" still running for the list it
// replaces, and a contact's detail is applied only while the detail view still shows that
// contact. Saves, archiving and additions run to their end whatever the panel shows meanwhile;
// a cancelled request changes nothing and shows no text.
class ContactsViewModel : public QObject {
    Q_OBJECT
public:
    static constexpr int pageSize = 80;
    static inline const QString loadFailedText = QStringLiteral("Could not load contacts");
    static inline const QString loadMoreFailedText = QStringLiteral("Could not load more contacts");
    static inline const QString createFailedText = QStringLiteral("Could not add the contact");
    static inline const QString updateFailedText = QStringLiteral("Could not save the contact");
    static inline const QString archiveFailedText = QStringLiteral("Could not archive the contact");
    static inline const QString detailFailedText = QStringLiteral("Could not load the contact");

    struct Services {
        ContactsService contacts;
        // What an import into the book runs on.
        ContactImportModel::Services imports;
    };

    explicit ContactsViewModel(Services services, QObject* parent = nullptr);
    ~ContactsViewModel() override;

    const QList<CrmContact>& contacts() const { return m_contacts; }
    qint64 total() const { return m_total; }
    const std::optional<QString>& nextCursor() const { return m_nextCursor; }
    const QString& query() const { return m_query; }
    const QString& source() const { return m_source; }
    const QString& stage() const { return m_stage; }
    bool isLoading() const { return m_isLoading; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool needsLogin() const { return m_needsLogin; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<ContactDetail>& detail() const { return m_detail; }
    bool detailLoading() const { return m_detailLoading; }
    const QString& agentID() const { return m_agentID; }

    // The panel's search field and source chips edit these before a reload.
    void setQuery(const QString& query);
    void setSource(const QString& source);
    void setStage(const QString& stage);

    // The employee whose book this is; nothing else is reset.
    void bind(const QString& agentID);

    // The first page for the current search and filters, in place of the list.
    QCoro::Task<void> reload();
    // The next page, appended; nothing without a cursor or while one is loading.
    QCoro::Task<void> loadMore();
    // Adds the contact, then reloads; true when the contact was added (whether or not the
    // reload after it worked).
    QCoro::Task<bool> create(JSONObject fields);
    // Changes one contact; its row and an open detail of it take the stored contact.
    QCoro::Task<bool> update(QString contactID, JSONObject fields);
    // Archives one contact: its rows go, the count drops by one (never below 0), and its open
    // detail closes.
    QCoro::Task<void> archive(QString contactID);
    // Opens the contact in the detail view at once, then fetches its history.
    QCoro::Task<void> openDetail(CrmContact contact);
    // Back to the list.
    void closeDetail();

    // The forms of the add and edit sheets. Saving the add sheet runs `create`; saving the edit
    // sheet runs `update` with the identifier of the contact it was opened on (none while no
    // contact is open). The save goes on when the sheet closes meanwhile; one whose book is
    // gone answers false.
    std::unique_ptr<ContactEditSheetModel> addSheet();
    std::unique_ptr<ContactEditSheetModel> editSheet();
    // The import of a file into this book; when it reports completion the list reloads (while
    // the book is still there).
    std::shared_ptr<ContactImportModel> importSheet();

    // The list request's query items, in order: "limit", then "q" (trimmed, when not empty),
    // "source" and "stage" (as held, when not empty), then "cursor" when given and not empty.
    QueryItems listQuery(const std::optional<QString>& cursor) const;

    // The text for a failure: the error's own description where it has one that is not empty,
    // else the fallback; none for a cancellation.
    static std::optional<QString> message(std::exception_ptr error, const QString& fallback);

Q_SIGNALS:
    void changed();
    // Every assignment of the detail, even an equal one.
    void detailChanged();

private:
    template <class T>
    void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT changed();
    }
    void setDetail(std::optional<ContactDetail> detail);
    void setError(std::exception_ptr failure, const QString& fallback);

    ContactsService m_service;
    ContactImportModel::Services m_imports;
    QList<CrmContact> m_contacts;
    qint64 m_total = 0;
    std::optional<QString> m_nextCursor;
    QString m_query;
    QString m_source;
    QString m_stage;
    bool m_isLoading = false;
    bool m_isLoadingMore = false;
    bool m_needsLogin = false;
    std::optional<QString> m_error;
    std::optional<ContactDetail> m_detail;
    bool m_detailLoading = false;
    QString m_agentID;
    // The reload whose reply may still change the list. Older reloads are not cancelled:
    // their replies are dropped when they come.
    LatestWins m_reloads{QStringLiteral("contact book")};
    LatestWins m_more{QStringLiteral("contact book's next page")};
    LatestWins m_detailLoad{QStringLiteral("contact detail")};
    // Last: ends first.
    Lifetime m_lifetime;
};
