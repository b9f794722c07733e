#pragma once

#include "StandInService.h"
#include "TestSupport.h"

#include <QJsonObject>

#include <string>

// The stand-in service with all its routes on a loopback server, and a client of its own
// (makeClient() gives another over the same cookie file: a restart of the app).
struct StandInFixture : LoopbackFixture {
    StandInService service;

    explicit StandInFixture(const QJsonObject& seed, StandInOptions options = {});
    explicit StandInFixture(const std::string& seedPath, StandInOptions options = {});

    // Signs the fixture's client in as the first seeded account, with its seeded e-mail
    // and password.
    void signIn();
};
