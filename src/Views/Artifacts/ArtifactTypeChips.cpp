/*
 * Lays out one chip per key, with the empty key standing for "All", and marks those whose key
 * equals the active one. A click updates the row through setActive() before the callback runs, so
 * the caller finds it already up to date.
 */
#include "Views/Artifacts/ArtifactTypeChips.h"

#include "Models/Artifacts/ArtifactTypeFilter.h"
#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/Widgets/FlowLayout.h"

ArtifactTypeChips::ArtifactTypeChips(QStringList present, QString active, std::function<void(const QString&)> onChange,
                                     QWidget* parent)
    : QWidget(parent), m_active(std::move(active)), m_onChange(std::move(onChange))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (present.size() < 2)
        return; // a single type needs no filter
    auto* flow = new FlowLayout(6, 6, Qt::AlignLeft, this);
    flow->setContentsMargins(0, 0, 0, 8);
    QStringList keys{QString()};
    keys.append(present);
    for (const QString& key : keys) {
        auto* chip = new ArtifactTypeChip(key, key.isEmpty() ? QStringLiteral("All") : ArtifactTypeFilter::label(key), this);
        connect(chip, &ArtifactTypeChip::clicked, this, [this, chip] {
            // Clicking the selected chip clears the filter: with one type active, its chip yields
            // the empty key and "All" lights up. Clicking "All" yields the empty key too, and the
            // callback runs even if nothing changed.
            const QString next = chip->isSelected() ? QString() : chip->key();
            setActive(next);
            if (m_onChange)
                m_onChange(next);
        });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    setActive(m_active);
}

void ArtifactTypeChips::setActive(const QString& key)
{
    m_active = key;
    for (ArtifactTypeChip* chip : std::as_const(m_chips))
        chip->setSelected(chip->key() == key);
}

bool ArtifactTypeChips::hasHeightForWidth() const
{
    // A layout exists only when there are chips, so its absence makes the row take no space.
    return layout() != nullptr;
}

int ArtifactTypeChips::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : 0;
}

QSize ArtifactTypeChips::sizeHint() const
{
    return layout() ? layout()->totalSizeHint() : QSize(0, 0);
}
