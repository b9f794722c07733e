/*
 * Builds one button per chip up front, and every click ends in `tap`, which either hands text to
 * the chat model or runs the callback. Whether the buttons can be pressed follows the model's
 * upload state. The model is held by reference, so it must outlive the bar.
 */
#include "Views/Transcript/SoloChoiceBar.h"

#include "ViewModels/Chat/ChatViewModel.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/FlowLayout.h"

SoloChoiceBar::SoloChoiceBar(ChatViewModel& model, QList<SoloChoiceChip> chips, std::function<void()> openGoal,
                             QWidget* parent)
    : QWidget(parent), m_model(model), m_chips(std::move(chips)), m_openGoal(std::move(openGoal))
{
    auto* flow = new FlowLayout(spacing, spacing, Qt::AlignLeft, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const SoloChoiceChip& chip : std::as_const(m_chips)) {
        auto* button = new ChipButton(ChipButton::Look::Choice, chip.label, chip.icon, this);
        connect(button, &QAbstractButton::clicked, this, [this, chip] { tap(chip); });
        flow->addWidget(button);
        m_buttons.append(button);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wrapping makes the height depend on the width: a narrower bar may need more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&m_model, &ChatViewModel::isUploadingChanged, this, &SoloChoiceBar::applyUploading);
    // The connection brings only later changes, so an upload already running is picked up here.
    applyUploading();
}

void SoloChoiceBar::applyUploading()
{
    const bool enabled = !m_model.isUploading();
    for (ChipButton* button : std::as_const(m_buttons))
        button->setEnabled(enabled);
}

void SoloChoiceBar::tap(const SoloChoiceChip& chip)
{
    if (chip.sendText) {
        // Runs on by itself; the model sends at once and keeps the composer's draft.
        auto sending = m_model.sendQuick(*chip.sendText);
        return;
    }
    if (m_openGoal)
        m_openGoal();
}
