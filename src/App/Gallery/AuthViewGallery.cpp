// The sign-in screen in its states. It keeps its light look in both appearances.

#include "Gallery.h"
#include "GallerySamples.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Account/AuthView.h"

#include <QLineEdit>

namespace {

AuthView* signIn(bool signup, bool filled, const QString& error, bool busy)
{
    auto* owner = new QObject;
    SessionViewModel* session = GallerySamples::session(owner);
    auto* view = new AuthView(*session);
    owner->setParent(view); // the sample session goes with the screen
    view->setSignup(signup);
    if (filled) {
        view->nameField()->setText(QStringLiteral("Maya Lindqvist"));
        view->emailField()->setText(QStringLiteral("maya@northwind.studio"));
        view->passwordField()->setText(QStringLiteral("correct horse"));
    }
    if (!error.isEmpty())
        session->setAuthError(error);
    session->setIsBusy(busy);
    return view;
}

const Gallery::Registration login{QStringLiteral("auth-login"), {1280, 820},
                                  [] { return signIn(false, false, {}, false); }};
const Gallery::Registration loginError{
    QStringLiteral("auth-login-error"), {1280, 820},
    [] { return signIn(false, true, QStringLiteral("Invalid email or password."), false); }};
const Gallery::Registration signupBusy{QStringLiteral("auth-signup-busy"), {1280, 820},
                                       [] { return signIn(true, true, {}, true); }};
// A window narrower than the card: the card keeps its width and stays centred; a long
// error wraps and the card grows.
const Gallery::Registration narrow{
    QStringLiteral("auth-narrow"), {440, 780}, [] {
        return signIn(true, false,
                      QStringLiteral("An account with this e-mail already exists. Sign in instead, or reset "
                                     "your password from the web if you forgot it."),
                      false);
    }};

} // namespace
