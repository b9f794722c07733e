#pragma once

#include "Models/Transcript/ChatRowContent.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "Views/Widgets/RowViewState.h"

#include <QWidget>

class RemoteImageStore;

// One row of the transcript: holds the single view that draws it, chosen by
// ChatRowContent — the reasoning card of a step group, the chips of an artifact run,
// nothing for a goal review, or the view a single message asks for: an owner-memory card,
// the payment setup card, the phone hand-over card, the live cloud-browser card, or by the
// presentation's variant an approval, progress, status (event and alert) or service notice
// card, else a bubble. Cards that this application does not draw yet (e-mail, artifact and
// usage) show the message as a plain bubble. The cell adds no padding, frame or background; spacing and separators
// belong to the message list. It keeps no state and starts no work.
class ChatRowCell : public QWidget, public RowViewState {
    Q_OBJECT
public:
    // What the reader made of the view the cell shows (see RowViewState).
    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

    explicit ChatRowCell(ChatRowCellInputs inputs, RemoteImageStore* store = nullptr, QWidget* parent = nullptr);

    const ChatRowCellInputs& inputs() const { return m_inputs; }
    const ChatRowContent& content() const { return m_content; }
    // The view that draws the row; null for a goal review.
    QWidget* view() const { return m_view; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The view asks for a layout when its size changes (a card unfolds, an error line
    // appears): the row passes it on, so that the list measures the row again.
    bool event(QEvent* event) override;

private:
    QWidget* makeView(RemoteImageStore* store);
    QWidget* bubble(const ChatMessage& message, bool report, RemoteImageStore* store);
    QWidget* memoryCard(const ChatMessage& message);
    QWidget* paymentCard();
    QWidget* phoneCard();
    QWidget* liveCard();
    // The card a presentation's variant asks for; none for a bubble.
    QWidget* presentationCard(const ChatMessage& message, const MessagePresentation& presentation);

    ChatRowCellInputs m_inputs;
    ChatRowContent m_content;
    QWidget* m_view = nullptr;
};
