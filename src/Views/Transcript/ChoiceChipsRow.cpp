/*
 * Builds one chip for each option in a wrapping layout and connects it to the callback, which is
 * fixed at construction.
 */
#include "Views/Transcript/ChoiceChipsRow.h"

#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/PlainToolTip.h"

ChoiceChipsRow::ChoiceChipsRow(const QStringList& options, std::function<void(const QString&)> onPick, QWidget* parent)
    : QWidget(parent)
{
    auto* flow = new FlowLayout(spacing, spacing, Qt::AlignLeft, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& option : options) {
        auto* chip = new ChipButton(ChipButton::Look::Choice, option, QString(), this);
        PlainToolTip::set(*chip, QStringLiteral("Reply: ") + option);
        chip->setEnabled(bool(onPick));
        // Callback and text are captured by value, so a tap works after the constructor's
        // arguments are gone.
        if (onPick)
            connect(chip, &QAbstractButton::clicked, this, [onPick, option] { onPick(option); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    // Wrapping makes the height depend on the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}
