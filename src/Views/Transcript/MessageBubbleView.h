#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Markdown/MarkdownPresentationStyle.h"
#include "Models/Transcript/BubbleText.h"
#include "Views/Widgets/RowViewState.h"

#include <QCoroTask>

#include <QHash>
#include <QMap>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class BubbleTextView;
class MarkdownText;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class SymbolButton;
class RemoteImageStore;
class QVariantAnimation;

// One plain or report message of a conversation. The owner's own messages (role "user")
// are a right-aligned bubble with their attachments above it; every other message is a
// left-aligned block with avatar, name (the team member who wrote it when known), meta
// line, the text, reply choices and conversation starters. Long owner texts fold with a
// "Show more" toggle. Hovering shows a copy button and the full time; the context menu
// offers Copy. Copy puts the prepared text (the Markdown source) on the clipboard as
// plain text.
//
// A text long enough to be prepared off the main thread (BubbleTextPreparation) that is not
// prepared yet leaves the bubble's text blank (the owner's bubble one line tall, a line's
// space under the employee's header) until it is ready; then the text, its toggle and its
// "Show more" fill in, and a fold the reader chose meanwhile is kept.
//
// The view reads the message and the values the transcript hands it; a tapped chip goes
// to `onStarter`, an opened file to `onOpenAttachment`.
class MessageBubbleView : public QWidget, public RowViewState {
    Q_OBJECT
public:
    // The reader's unfolding outlives a rebuild of the row.
    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

    struct Inputs {
        ChatMessage message;
        QString agentName;
        std::optional<QString> agentAvatar;
        QMap<QString, QString> roster;  // avatar address by lowercased member handle
        QMap<QString, QString> aliases; // member handle by "id:…" / "name:…"
        std::optional<QString> modelLabel;
        MarkdownPresentationStyle markdownStyle = MarkdownPresentationStyle::plain;
        std::optional<QString> spendLabel;
        QStringList choiceChips;
        std::function<void(const QString&)> onStarter;
        std::function<void(const QString& name, const QUrl& url)> onOpenAttachment;
    };

    static constexpr int copyAcknowledgeMs = 1200;
    static constexpr int userColumnMaxWidth = 520;
    static constexpr int userLeadingSpace = 60;
    static constexpr int foldAnimationMs = 150;
    static constexpr qreal userLineSpacing = 5;

    explicit MessageBubbleView(Inputs inputs, RemoteImageStore* store = nullptr, QWidget* parent = nullptr);

    const Inputs& inputs() const { return m_inputs; }
    bool isUser() const { return m_inputs.message.role == QLatin1String("user"); }
    const BubbleText& text() const { return m_text; }
    // Whether the text is still being prepared (it shows blank until then).
    bool isPreparing() const { return m_preparing; }
    std::optional<QString> memberHandle() const { return m_handle; }

    // View state.
    bool isHovering() const { return m_hovering; }
    void setHovering(bool hovering);
    bool isCopied() const { return m_copied; }
    bool isExpanded() const { return m_expanded; }
    // Shows the whole text or folds it again. On screen the text's height moves from the
    // old to the new one in 0.15 s, easing in and out; the new text shows at once.
    void setExpanded(bool expanded);
    // The height move of the last toggle (tests drive it to its end).
    QVariantAnimation* foldAnimation() const { return m_foldAnimation; }
    bool folds() const { return isUser() && BubbleText::folds(m_text.count); }

    // What the text shows now, and the meta line (absent: none).
    QString visibleText() const;
    std::optional<QString> metaLabel() const;

    // Clears the clipboard, puts the prepared text on it, and acknowledges for 1.2 s.
    void copyText();
    // The context menu (Copy); the caller owns it.
    QMenu* makeContextMenu();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Parts, for tests.
    // The owner's text (plain); the employee's rendered Markdown body. Each is null in the other kind of row.
    BubbleTextView* textView() const { return m_textView; }
    MarkdownText* markdownView() const { return m_markdownView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* metaLabelView() const { return m_metaLabel; }
    QLabel* emptyNoteLabel() const { return m_emptyNote; }
    QToolButton* expandToggle() const { return m_toggle; }
    SymbolButton* copyButton() const { return m_copyButton; }
    QWidget* avatar() const { return m_avatar; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUserRow(RemoteImageStore* store);
    void buildAssistantBlock();
    void buildAssistantBody(int at);
    void addToggle();
    // Waits for the text's preparation, then shows it.
    QCoro::Task<void> awaitText();
    void showPrepared(const BubbleText::Prepared& prepared);
    QWidget* buildAttachments(RemoteImageStore* store);
    void buildMetaParts(QWidget* parent);
    void refreshMeta();
    void refreshText();
    void refreshCopyButton();
    void applyColors();
    void invalidateHeights();
    void pinTextHeight(int height);
    void releaseTextHeight();

    Inputs m_inputs;
    BubbleText m_text;
    QString m_key; // the prepared text's key (BubbleText::key)
    bool m_preparing = false;
    bool m_expandWhenReady = false; // the fold restored while the text was being prepared
    std::optional<QString> m_handle;
    bool m_hovering = false;
    bool m_copied = false;
    bool m_expanded = false;
    QTimer m_copyReset;
    QVariantAnimation* m_foldAnimation = nullptr;

    BubbleTextView* m_textView = nullptr;
    MarkdownText* m_markdownView = nullptr;
    QWidget* m_markdownBody = nullptr; // the padded frame around it
    QWidget* m_bubble = nullptr; // the owner's bubble behind the text
    // The owner's column (attachments, bubble, toggle, meta), or the employee's block.
    QVBoxLayout* m_column = nullptr;
    QWidget* m_placeholder = nullptr; // in the employee's block where its text comes

    QLabel* m_nameLabel = nullptr;
    QLabel* m_metaLabel = nullptr;
    QLabel* m_emptyNote = nullptr;
    QToolButton* m_toggle = nullptr;
    SymbolButton* m_copyButton = nullptr;
    QWidget* m_avatar = nullptr;
    mutable QHash<int, int> m_heights;
    Lifetime m_lifetime; // last: ends first
};
