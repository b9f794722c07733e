#pragma once

#include "Models/Cards/InboundEmailDisplay.h"
#include "Models/Chat/ChatMessage.h"

#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class CardText;
class ChatCardFrame;
class MarkdownText;
class QAbstractButton;
class QMenu;
class SymbolButton;

// The chat card of an e-mail the employee received: who sent it and the subject, the cleaned
// body as Markdown, the verification code as selectable plain text and the verification link
// as a button. The whole e-mail as received is copied from the header's button or the context
// menu, acknowledged ("Copied") for 1.2 s from the copy; a second copy within that time does
// not extend it. It reads nothing from the network.
class InboundEmailCardView : public QWidget {
    Q_OBJECT
public:
    // Runs `then` once `after` has passed (a single shot on this card by default; tests step
    // their own clock).
    using Delay = std::function<void(std::chrono::milliseconds after, std::function<void()> then)>;

    struct Inputs {
        ChatMessage message;
        InboundEmailDisplay email;
        std::optional<QString> metaLabel;
        std::function<void(const QUrl&)> onOpenURL;
        Delay delay; // none: a timer of the card's
    };

    static constexpr int maximumWidth = 680;
    static constexpr std::chrono::milliseconds copiedFor{1200};
    static inline const QString linkText = QStringLiteral("Open verification link");

    explicit InboundEmailCardView(Inputs inputs, QWidget* parent = nullptr);

    // The message parts joined by two line feeds when the metadata holds a non-empty list,
    // otherwise the message's content.
    static QString copyText(const ChatMessage& message);
    // "Incoming email from <sender>, subject <subject>".
    QString spokenLabel() const;

    bool isCopied() const { return m_copied; }
    void copyEmail();
    QMenu* makeMenu(QWidget* parent);

    ChatCardFrame* frame() const { return m_frame; }
    SymbolButton* copyButton() const { return m_copyButton; }
    CardText* senderLabel() const { return m_sender; }
    CardText* subjectLabel() const { return m_subject; }
    MarkdownText* bodyText() const { return m_body; }
    QWidget* codeChip() const { return m_codeChip; }
    CardText* codeLabel() const { return m_code; }
    QAbstractButton* linkButton() const { return m_link; }
    QWidget* actionsRow() const { return m_actions; }
    CardText* metaText() const { return m_meta; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int frameWidth(int available) const;
    void placeFrame(int available);
    void showCopied();

    Inputs m_in;
    bool m_copied = false;
    ChatCardFrame* m_frame = nullptr;
    SymbolButton* m_copyButton = nullptr;
    CardText* m_meta = nullptr;
    CardText* m_sender = nullptr;
    CardText* m_subject = nullptr;
    MarkdownText* m_body = nullptr;
    QWidget* m_actions = nullptr;
    QWidget* m_codeChip = nullptr;
    CardText* m_code = nullptr;
    QAbstractButton* m_link = nullptr;
};
