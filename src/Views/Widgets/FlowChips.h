#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class ChipButton;

// The conversation starters attached to an employee's message: the first four, one under
// another (6 points apart), each at its natural width from the leading edge. A tap hands
// the chip's text to `onTap`; without `onTap` the chips are disabled.
class FlowChips : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxItems = 4;

    FlowChips(const QStringList& items, std::function<void(const QString&)> onTap, QWidget* parent = nullptr);

    const QList<ChipButton*>& chips() const { return m_chips; }

private:
    QList<ChipButton*> m_chips;
};
