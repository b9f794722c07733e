#pragma once

#include <QJsonObject>
#include <QString>

#include <string>

class APIClient;

// The stand-in service inside the gallery's process, on a loopback port, seeded from
// localservice/seed.json. Started on first use and kept until the process ends.
namespace GalleryStandIn {

// A client of the stand-in, signed in as the first seeded account.
APIClient& client();
// A client signed in as the seeded account with this e-mail address; with none, a client
// that never signed in.
APIClient& clientFor(const QString& email);
// From now on a change of this employee (PATCH of its record) gets no answer while the
// gallery runs, so a screen can show the change on its way.
void holdChangesOf(const QString& agentId);
// From now on a request of this method to this path gets no answer while the gallery runs.
void hold(const std::string& method, const std::string& path);
// From now on this employee's contact imports (the dry run and each chunk) answer only the
// first `answered` requests; the next one fails with the service's 503 when `failNext`, and
// every later one gets no answer while the gallery runs: an import on its way, or one that
// failed part-way.
void scriptImportsOf(const QString& agentId, int answered, bool failNext);
// That account's seeded record (agents, teams, ...).
const QJsonObject& account();

} // namespace GalleryStandIn
