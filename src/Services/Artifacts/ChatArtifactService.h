#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Artifacts/ChatTablePreview.h"
#include "Models/Artifacts/UserNote.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// Notes and tables in an employee's workspace, as the artifact preview reads them. Holds
// its client and nothing else; failures are the client's APIError, unchanged.
class ChatArtifactService {
public:
    static constexpr int tableRowLimit = 50;

    explicit ChatArtifactService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/notes/<id>?agent_id=<agentID>": the whole reply is the note.
    QCoro::Task<UserNote> note(QString id, QString agentID, CancellationToken cancel = {}) const;
    // GET "api/v2/tables/<id>" and ".../rows?agent_id=…&limit=50&order=asc", both at once.
    // All or nothing: a failed definition fails the fetch with its own error and cancels
    // the rows request; a failed rows request fails it with the rows' error. More than 50
    // rows are cut to the first 50, the total counting no fewer than came.
    QCoro::Task<ChatTablePreview> table(QString id, QString agentID, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
