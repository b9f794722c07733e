#pragma once

#include "LocalServer.h"

#include <QJsonObject>

#include <mutex>
#include <string>

// The stand-in service's state and routes, seeded from a JSON file.
// Each subsystem of the app adds the endpoints it calls here.
class StandInService {
public:
    explicit StandInService(const std::string& seedPath);
    explicit StandInService(QJsonObject seed);

    // Registers every route on the server (before it starts).
    void install(LocalServer& server);

    const QJsonObject& seed() const { return m_seed; }

private:
    QJsonObject m_seed;
    std::mutex m_mutex;
};
