#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class SessionViewModel;

// The content of the settings window. For now it holds the account and the way to sign
// out; the account, employee and application pages come with the settings window's own
// screens. As a window it closes when the owner signs out, and on Esc or Ctrl+W.
class SettingsWindowView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindowView(SessionViewModel& session, QWidget* parent = nullptr);

    SessionViewModel& session() const { return m_session; }
    QSize sizeHint() const override { return {880, 660}; }

    QLabel* accountLabel() const { return m_account; }
    QPushButton* signOutButton() const { return m_signOut; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void applyColors();

    SessionViewModel& m_session;
    QLabel* m_title = nullptr;
    QLabel* m_account = nullptr;
    QPushButton* m_signOut = nullptr;
    bool m_wasSignedIn = false;
};
