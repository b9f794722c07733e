#pragma once

#include <QJsonObject>

class APIClient;

// The stand-in service inside the gallery's process, on a loopback port, seeded from
// localservice/seed.json. Started on first use and kept until the process ends.
namespace GalleryStandIn {

// A client of the stand-in, signed in as the first seeded account.
APIClient& client();
// A client signed in as the seeded account with this e-mail address; with none, a client
// that never signed in.
APIClient& clientFor(const QString& email);
// That account's seeded record (agents, teams, ...).
const QJsonObject& account();

} // namespace GalleryStandIn
