#pragma once

#include "Models/Account/User.h"

class APIClient;
class QObject;
class SessionViewModel;

// Sample data shared by the gallery's screens. Nothing here talks to the network: the
// session sits on a client whose address nothing answers, and no screen starts a request.
namespace GallerySamples {

// A client on an address nothing answers, owned by `owner` (none: the caller's):
// screens built on it never reach a network.
APIClient* unansweredClient(QObject* owner);
// A client on a loopback port that takes every request and never answers, owned by
// `owner`: a screen built on it shows its request on its way.
APIClient* waitingClient(QObject* owner);
// A session in its start state, owned by `owner`.
SessionViewModel* session(QObject* owner);
// A session already signed in as `user()`, owned by `owner`.
SessionViewModel* signedInSession(QObject* owner);
User user();

} // namespace GallerySamples
