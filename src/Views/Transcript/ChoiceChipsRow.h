#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class ChipButton;

// The reply choices an employee offered, as chips in wrapping rows (7 points apart both
// ways), in order; equal texts are separate chips. Each chip's tooltip is "Reply: " and
// its text; a tap hands the text to `onPick`; without `onPick` the chips are disabled.
class ChoiceChipsRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 7;

    ChoiceChipsRow(const QStringList& options, std::function<void(const QString&)> onPick, QWidget* parent = nullptr);

    const QList<ChipButton*>& chips() const { return m_chips; }

private:
    QList<ChipButton*> m_chips;
};
