#pragma once

#include "Core/Foundation/Lifetime.h"

#include <QCoroTask>
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The small modal sheet in which the owner types a secret for a connection: an API key, or a
// user name and password for a service that signs in with basic authentication. It only
// collects the text and hands it to the presenter's callback, then closes; it talks to no
// service, stores nothing and shows no error of its own (the presenter reports the outcome).
//
// "Connect" is enabled while the secret, and in basic-auth mode the user name, hold more than
// spaces and tabs; the texts go to the callback exactly as typed. While the callback runs
// "Connect" stays disabled. "Cancel" closes at any time: a running callback is not stopped
// and completes without touching the closed sheet. Neither button is the default, so Return
// in a field does nothing more. The secret is a password field, and is cleared when the sheet
// closes.
class KeyEntrySheet : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<void>(QString secret)>;
    using SaveBasic = std::function<QCoro::Task<void>(QString username, QString secret)>;

    static constexpr int fieldWidth = 360;

    KeyEntrySheet(const QString& title, const QString& hint, bool basicAuth, Save onSave, SaveBasic onSaveBasic = {},
                  QWidget* parent = nullptr);
    ~KeyEntrySheet() override;

    // Whether "Connect" may be pressed for these texts.
    static bool canSubmit(const QString& secret, const QString& username, bool basicAuth);
    bool canSubmit() const;
    bool isSaving() const { return m_saving; }

    QLabel* titleLabel() const { return m_title; }
    // Null unless in basic-auth mode.
    QLineEdit* usernameField() const { return m_username; }
    QLineEdit* secretField() const { return m_secret; }
    QPushButton* connectButton() const { return m_connect; }
    QPushButton* cancelButton() const { return m_cancel; }

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<void> submit();
    void sync();
    void applyColors();

    bool m_basicAuth;
    Save m_onSave;
    SaveBasic m_onSaveBasic;
    bool m_saving = false;
    bool m_closed = false;
    QLabel* m_title;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_secret;
    QPushButton* m_connect;
    QPushButton* m_cancel;
    Lifetime m_lifetime;
};
