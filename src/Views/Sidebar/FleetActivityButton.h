#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

class AgentListViewModel;

// The "Who is busy" button of the sidebar's employees tab: opens the fleet-wide activity
// panel ("Across all your employees") in a popover under the button, built afresh each
// opening; a card of an employee closes it and opens that employee.
class FleetActivityButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FleetActivityButton(AgentListViewModel& vm, QWidget* parent = nullptr);

    // The popover while it is open.
    QFrame* popover() const { return m_popover; }

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openPopover();

    AgentListViewModel& m_vm;
    QPointer<QFrame> m_popover;
};
