#pragma once

#include <QJsonObject>

class APIClient;

// The stand-in service inside the gallery's process, on a loopback port, seeded from
// localservice/seed.json. Started on first use and kept until the process ends.
namespace GalleryStandIn {

// A client of the stand-in, signed in as the first seeded account.
APIClient& client();
// That account's seeded record (agents, teams, ...).
const QJsonObject& account();

} // namespace GalleryStandIn
