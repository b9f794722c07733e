#pragma once

#include "Models/ChatRowContent.h"
#include "ViewModels/ChatRowCellInputs.h"

#include <QWidget>

class RemoteImageStore;

// One row of the transcript: holds the single view that draws it, chosen by
// ChatRowContent — the reasoning card of a step group, the chips of an artifact run,
// nothing for a goal review, or the view a single message asks for. Cards that this
// application does not draw yet (e-mail, memory, phone, payment, live browser, and the
// progress, status, approval, artifact, notice and usage cards) show the message as a
// plain bubble. The cell adds no padding, frame or background; spacing and separators
// belong to the message list. It keeps no state and starts no work.
class ChatRowCell : public QWidget {
    Q_OBJECT
public:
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
    bool event(QEvent* event) override;

private:
    QWidget* makeView(RemoteImageStore* store);
    QWidget* bubble(const ChatMessage& message, bool report, RemoteImageStore* store);

    ChatRowCellInputs m_inputs;
    ChatRowContent m_content;
    QWidget* m_view = nullptr;
};
