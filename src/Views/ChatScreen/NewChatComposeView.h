#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/BrainModel.h"
#include "Views/Widgets/ComposerField.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class DirectoryNavigation;
class QAbstractButton;
class QKeyEvent;
class QLabel;
class SessionViewModel;

// The screen on which the user starts a plain conversation with a language model: on the
// home backdrop, a greeting with the user's first name above one message card. Sending
// the first message asks the directory to create a model chat and hand the message on to
// it; on success the directory selects the new chat and the main window replaces this
// screen with it. A failed creation shows the directory's error under the card and keeps
// the text, so the user can send again.
//
// Return sends (Shift-Return breaks the line at the caret); so does the send button and
// Ctrl+Return. The screen itself sends nothing to the service.
class NewChatComposeView : public QWidget {
    Q_OBJECT
public:
    NewChatComposeView(DirectoryNavigation& navigation, SessionViewModel& session, QWidget* parent = nullptr);
    ~NewChatComposeView() override;

    // The first word of a full name (trimmed of blanks and tabs, split at spaces); empty
    // without a name.
    static QString firstName(const std::optional<QString>& fullName);
    // "Ask anything", or "<first name>, ask anything".
    static QString greetingText(const QString& firstName);

    QString input() const;
    void setInput(const QString& text);
    // The input without leading and trailing white space and line breaks is empty.
    bool isEmpty() const;
    bool isCreating() const { return m_creating; }
    const std::optional<BrainModel>& model() const { return m_model; }

    // Sends the input unless it is empty or a creation runs.
    void submit();
    // The message field's key handling (ComposerField's); true when the key was consumed.
    bool handleKey(QKeyEvent* event);

    ComposerField* messageField() const { return m_field; }
    QAbstractButton* sendButton() const { return m_send; }
    QLabel* greetingLabel() const { return m_greeting; }
    QLabel* errorBanner() const { return m_banner; }
    QWidget* messageCard() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void syncGreeting();
    void syncBanner();
    void syncState();
    void setCreating(bool creating);

    DirectoryNavigation& m_navigation;
    SessionViewModel& m_session;
    std::optional<BrainModel> m_model;
    bool m_creating = false;
    QLabel* m_greeting = nullptr;
    QWidget* m_card = nullptr;
    ComposerField* m_field = nullptr;
    QAbstractButton* m_send = nullptr;
    QLabel* m_banner = nullptr;
    Lifetime m_lifetime;
};
