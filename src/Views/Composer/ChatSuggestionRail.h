#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class ChatViewModel;
class QAbstractButton;
class QHBoxLayout;
class QScrollArea;

// The suggested prompts above the composer's card: one capsule per suggestion of the
// chat model, in a strip that scrolls sideways and fades out at its trailing edge. A
// click sends the suggestion (the chat model's quick send). While a reply is awaited or
// an upload runs the chips are dimmed and cannot be pressed. The composer shows the
// rail only while it is empty.
class ChatSuggestionRail : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal busyOpacity = 0.55;
    static constexpr int fadeWidth = 28;

    explicit ChatSuggestionRail(ChatViewModel& vm, QWidget* parent = nullptr);

    QList<QAbstractButton*> chips() const { return m_chips; }
    bool isBusy() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void syncBusy();

    ChatViewModel& m_vm;
    QScrollArea* m_scroll;
    QWidget* m_strip;
    QHBoxLayout* m_row;
    QWidget* m_fade;
    QList<QAbstractButton*> m_chips;
};
