#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Contacts/ProjectClientsResponse.h"
#include "Models/Contacts/ProjectInquiriesResponse.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class APIClient;

// A project's inbox on the service: the inquiries sent through the forms of its published
// pages and its clients, under "api/v2/projects/<slug>/inquiries" and ".../clients", with a
// change of an inquiry's status or a client's stage. The slug and the identifiers go into
// paths through the path-segment encoder. A list whose reply is JSON null comes back as none.
class ProjectInboxService {
public:
    explicit ProjectInboxService(APIClient& api) : m_api(&api) {}

    static QString inquiriesPath(const QString& slug);
    static QString clientsPath(const QString& slug);

    QCoro::Task<std::optional<ProjectInquiriesResponse>> inquiries(QString slug, CancellationToken cancel = {}) const;
    QCoro::Task<std::optional<ProjectClientsResponse>> clients(QString slug, CancellationToken cancel = {}) const;
    // PATCH ".../inquiries/<id>" {"status": status}; a refusal the service explains comes back
    // as APICodedError. The answer is not read.
    QCoro::Task<void> setStatus(QString slug, QString inquiryID, QString status, CancellationToken cancel = {}) const;
    // PATCH ".../clients/<id>" {"stage": stage}. The answer is not read.
    QCoro::Task<void> setStage(QString slug, QString clientID, QString stage, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
