#pragma once

#include "LocalServer.h"
#include "StandInState.h"

#include <QJsonObject>

#include <memory>
#include <string>

// The stand-in service: its state, seeded from a JSON file, and its routes.
// Each subsystem of the app adds the endpoints it calls as a route group of its own
// (StandInRoutes.h) and registers it in install().
//
// Seed file: {"accounts": [{"id", "email", "password", "full_name", "avatar_url",
// "email_verified", "auth_provider", "agents": [...], "unread": {...},
// "orchestratorUnread": {...}, "activity": {...}}, ...]}. The first account's password
// can be replaced with StandInOptions::password (command line "--password").
class StandInService {
public:
    explicit StandInService(const std::string& seedPath, StandInOptions options = {});
    explicit StandInService(QJsonObject seed, StandInOptions options = {});
    ~StandInService(); // ends the open streams

    // Registers every route on the server (before it starts).
    void install(LocalServer& server);

    // Delivers an event to every open stream of the employee's chat, from any thread.
    // `dataJson` is the event's data text (JSON); line feeds in it become several "data:"
    // lines. Returns how many streams it reached.
    int publishChatEvent(const std::string& agentId, const std::string& event, const std::string& dataJson);

    // Ends every open stream cleanly (call before stopping the server).
    void shutdown();

    const QJsonObject& seed() const { return m_state->seed; }
    StandInState& state() { return *m_state; }

private:
    std::shared_ptr<StandInState> m_state;
};
