#pragma once

#include <QAbstractButton>

class AgentListViewModel;

// The "New chat" button of the sidebar's chat tab: a left-aligned entry with a plus, the
// caption and a trailing pencil, 32 points high. A click leaves every full-page screen
// of the detail area and opens the new-chat composer.
class NewChatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit NewChatButton(AgentListViewModel& vm, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AgentListViewModel& m_vm;
};
