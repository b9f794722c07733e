#pragma once

#include "Models/Transcript/SoloChoiceChip.h"

#include <QList>
#include <QWidget>

#include <functional>

class ChatViewModel;
class ChipButton;

// The one-tap replies under the last row of an employee chat, as chips in wrapping rows
// from the leading edge (7 points apart both ways). A chip with a send text sends it
// through the chat model (the composer's draft stays); one without calls `openGoal`.
// Every chip is disabled while files for the composer upload.
class SoloChoiceBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 7;

    SoloChoiceBar(ChatViewModel& model, QList<SoloChoiceChip> chips, std::function<void()> openGoal,
                  QWidget* parent = nullptr);

    const QList<ChipButton*>& chipButtons() const { return m_buttons; }

private:
    void tap(const SoloChoiceChip& chip);
    void applyUploading();

    ChatViewModel& m_model;
    QList<SoloChoiceChip> m_chips;
    std::function<void()> m_openGoal;
    QList<ChipButton*> m_buttons;
};
