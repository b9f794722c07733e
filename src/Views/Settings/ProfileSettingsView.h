#pragma once

#include <QWidget>

class AvatarView;
class QLabel;
class SessionViewModel;
class SettingsButtonRow;
class SettingsScaffold;

// The profile page: who is signed in (avatar, name, e-mail), the account's e-mail, sign-in
// method and whether the e-mail is verified, the way to the profile editor on the service's
// site, and "Sign out". It follows the session: in any state but signed in (undetermined
// too) it shows only "Sign in from the main window first.".
class ProfileSettingsView : public QWidget {
    Q_OBJECT
public:
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");

    explicit ProfileSettingsView(SessionViewModel& session, QWidget* parent = nullptr);

    SettingsScaffold* scaffold() const { return m_scaffold; }
    // Null while nobody is signed in.
    QLabel* nameLabel() const { return m_name; }
    QLabel* emailLabel() const { return m_email; }
    AvatarView* avatar() const { return m_avatar; }
    // The value of the account row with this title, or null.
    QLabel* accountValue(const QString& title) const;
    SettingsButtonRow* webProfileButton() const { return m_webProfile; }
    SettingsButtonRow* signOutButton() const { return m_signOut; }
    // The sign-in card's text, when it shows.
    QLabel* signInLabel() const { return m_signIn; }

private:
    void rebuild();

    SessionViewModel& m_session;
    SettingsScaffold* m_scaffold = nullptr;
    AvatarView* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_email = nullptr;
    QWidget* m_accountCard = nullptr;
    SettingsButtonRow* m_webProfile = nullptr;
    SettingsButtonRow* m_signOut = nullptr;
    QLabel* m_signIn = nullptr;
};
