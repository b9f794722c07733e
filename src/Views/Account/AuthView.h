#pragma once

#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class SessionViewModel;

// The sign-in screen shown while nobody is signed in: one white card on a pale violet
// backdrop to sign in with e-mail and password, create an account, or continue with Google.
// It keeps only what the user types and which mode is shown; every attempt goes through the
// session model, whose busy flag and failure text it shows. It never navigates: the root view
// replaces it when the session signs in. It keeps its light look whatever the appearance.
class AuthView : public QWidget {
    Q_OBJECT
public:
    enum class Field { Name, Email, Password };

    static constexpr int cardWidth = 440;

    explicit AuthView(SessionViewModel& session, QWidget* parent = nullptr);
    ~AuthView() override;

    // The submit rule: an e-mail with something left after removing spaces and tabs at both
    // ends, and a password of at least 8 characters (grapheme clusters) when signing up, at
    // least 1 when logging in. Nothing else is judged here.
    static bool canSubmit(bool isSignup, const QString& email, const QString& password);
    bool canSubmit() const;

    bool isSignup() const { return m_isSignup; }
    // Switches the mode; texts, focus and the error text stay.
    void setSignup(bool signup);

    // Starts a sign-in or sign-up with the texts exactly as typed (not kept, never cancelled).
    void submit();
    // Starts the Google sign-in.
    void continueWithGoogle();

    std::optional<Field> focusedField() const;

    // The controls a test drives.
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* emailField() const { return m_email; }
    QLineEdit* passwordField() const { return m_password; }
    QAbstractButton* submitButton() const;
    QAbstractButton* googleButton() const;
    QAbstractButton* loginPill() const;
    QAbstractButton* signupPill() const;
    QAbstractButton* footerLink() const;
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QLabel* footerQuestion() const { return m_footerQuestion; }
    // The error box's text; hidden while the session holds no error.
    QLabel* errorLabel() const { return m_error; }
    bool isErrorShown() const;
    QWidget* card() const;
    // Both buttons show their spinners (while the session is busy).
    bool showsSpinners() const;
    // The submit button draws the brand gradient (else its muted colours).
    bool submitLooksActive() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Card;
    class Pill;
    class GoogleButton;
    class SubmitButton;
    class LinkButton;

    void refresh();
    void placeCard();

    SessionViewModel& m_session;
    bool m_isSignup = false;

    Card* m_card = nullptr;
    Pill* m_loginPill = nullptr;
    Pill* m_signupPill = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    GoogleButton* m_google = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_password = nullptr;
    QWidget* m_errorBox = nullptr;
    QLabel* m_error = nullptr;
    SubmitButton* m_submit = nullptr;
    QLabel* m_footerQuestion = nullptr;
    LinkButton* m_footerLink = nullptr;
};
