#pragma once

#include "Models/User.h"

class QObject;
class SessionViewModel;

// Sample data shared by the gallery's screens. Nothing here talks to the network: the
// session sits on a client whose address nothing answers, and no screen starts a request.
namespace GallerySamples {

// A session in its start state, owned by `owner`.
SessionViewModel* session(QObject* owner);
// A session already signed in as `user()`, owned by `owner`.
SessionViewModel* signedInSession(QObject* owner);
User user();

} // namespace GallerySamples
