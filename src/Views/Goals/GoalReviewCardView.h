#pragma once

#include "Models/Goals/GoalReviewItem.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/RowViewState.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QAbstractButton;
struct ThemeColor;

// The chat card of a goal result waiting for the owner's review: the objective, what to
// check it against, by when to decide and what happens without a decision, and two ways
// on — accept after a confirmation, or ask for a revision with written feedback. The card
// sends nothing: it hands the decision ("accept" or "needs_work", with the feedback
// exactly as typed) to `onDecide`, and its caller reports back through `busy` and `error`.
class GoalReviewCardView : public ChatCardFrame, public RowViewState {
    Q_OBJECT
public:
    using Decide = std::function<void(const QString& decision, const QString& feedback)>;
    // Which decision area shows.
    enum class Mode { idle, accept, needsWork };

    GoalReviewCardView(GoalReviewItem review, bool anchored, bool busy, std::optional<QString> error, Decide onDecide,
                       QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    QString feedback() const;
    // Opens the box and puts the feedback back as the owner left them.
    void showDraft(Mode mode, const QString& feedback);

    // The open box and the typed feedback outlive a rebuild of the row (a decision being
    // sent, the card scrolled out of sight and back).
    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

    QAbstractButton* acceptButton() const { return m_accept; }
    QAbstractButton* needsWorkButton() const { return m_needsWork; }
    QAbstractButton* confirmButton() const { return m_confirm; }
    QAbstractButton* cancelAcceptButton() const { return m_cancelAccept; }
    QAbstractButton* sendButton() const { return m_send; }
    QAbstractButton* cancelRevisionButton() const { return m_cancelRevision; }
    QPlainTextEdit* feedbackEditor() const { return m_feedback; }
    // Null when there is no error to show.
    QLabel* errorLabel() const { return m_error; }

    static constexpr int padding = 14;
    static constexpr int spacing = 12;
    static constexpr qreal radius = 14;

Q_SIGNALS:
    // The owner opened or closed a box, or typed in the feedback.
    void draftEdited();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* addLabel(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent);
    void setMode(Mode mode);
    void applyColors();

    GoalReviewItem m_review;
    bool m_busy;
    Decide m_onDecide;
    Mode m_mode = Mode::idle;
    QList<std::pair<QLabel*, const ThemeColor*>> m_tokens;

    QWidget* m_idleRow = nullptr;
    QWidget* m_acceptBox = nullptr;
    QWidget* m_revisionBox = nullptr;
    QAbstractButton* m_accept = nullptr;
    QAbstractButton* m_needsWork = nullptr;
    QAbstractButton* m_confirm = nullptr;
    QAbstractButton* m_cancelAccept = nullptr;
    QAbstractButton* m_send = nullptr;
    QAbstractButton* m_cancelRevision = nullptr;
    QPlainTextEdit* m_feedback = nullptr;
    QLabel* m_error = nullptr;
};
