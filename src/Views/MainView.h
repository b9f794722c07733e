#pragma once

#include "Models/User.h"

#include <QWidget>

class QLabel;
class QPushButton;
class SessionViewModel;

// The signed-in main window's content. For now a plain page that names the account and
// offers "Sign out"; the sidebar, detail area and side panel take its place later.
class MainView : public QWidget {
    Q_OBJECT
public:
    MainView(SessionViewModel& session, User user, QWidget* parent = nullptr);

    const User& user() const { return m_user; }
    // A newer record of the same signed-in user.
    void setUser(const User& user);

    QPushButton* signOutButton() const { return m_signOut; }
    QLabel* accountLabel() const { return m_account; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SessionViewModel& m_session;
    User m_user;
    QLabel* m_account = nullptr;
    QPushButton* m_signOut = nullptr;
};
