/*
 * Stacks one left-aligned button for each of the first few items and wires its click to the
 * callback.
 */
#include "Views/Widgets/FlowChips.h"

#include "Views/Widgets/ChipButton.h"

#include <QVBoxLayout>

FlowChips::FlowChips(const QStringList& items, std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const QString& item : items.mid(0, maxItems)) {
        auto* chip = new ChipButton(ChipButton::Look::Starter, item, QString(), this);
        chip->setEnabled(bool(onTap));
        // Calling an empty std::function throws, so chips are connected just when there is a
        // callback; each holds its own copy of the text.
        if (onTap)
            connect(chip, &QAbstractButton::clicked, this, [onTap, item] { onTap(item); });
        column->addWidget(chip, 0, Qt::AlignLeft);
        m_chips.append(chip);
    }
}
