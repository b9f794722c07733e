/*
 * Lists the changed facts of a disagreement and lets the owner settle it with one of three
 * buttons. A click goes through choose() in the base class, which calls refresh() here when the
 * request starts and when it ends. refresh() derives everything from verdict() and busyChoice(),
 * so the card keeps no display state of its own. The buttons and the settled line are both built
 * up front and swapped by visibility.
 */
#include "Views/Cards/OwnerMemoryConflictCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// An old value "Tea" with an empty new value gives "Tea  →  —", so a removed or newly added fact
// still shows two sides.
QString OwnerMemoryConflictCardView::changeLine(const OwnerMemoryConflictCard::Conflict& conflict)
{
    const QString dash = QStringLiteral("\u2014");
    return (conflict.oldValue.isEmpty() ? dash : conflict.oldValue) + QStringLiteral("  \u2192  ")
        + (conflict.newValue.isEmpty() ? dash : conflict.newValue);
}

OwnerMemoryConflictCardView::OwnerMemoryConflictCardView(OwnerMemoryConflictCard card, ChoiceAction onResolve,
                                                         QWidget* parent)
    : OwnerMemoryChoiceCard(std::move(onResolve), parent), m_card(std::move(card))
{
    addHeader(QStringLiteral("exclamationmark.arrow.triangle.2.circlepath"), Theme::warning,
              QStringLiteral("This changed what I knew"));
    // Entries that share a key are listed one after the other, each with its own change.
    for (const OwnerMemoryConflictCard::Conflict& conflict : std::as_const(m_card.conflicts)) {
        auto* block = new QVBoxLayout;
        block->setSpacing(2);
        block->addWidget(new CardText(conflict.key, AppFonts::mono(9.5, QFont::Bold), Theme::textFaint, this));
        block->addWidget(new CardText(changeLine(conflict), AppFonts::inter(11.5), Theme::textSecondary, this));
        column()->addLayout(block);
    }
    addErrorLine();

    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_keepNew = new CardButton(QStringLiteral("New one is right"), CardButton::Look::prominent, Theme::ink, m_buttons);
    m_restore = new CardButton(QStringLiteral("Bring the old one back"), CardButton::Look::borderless,
                               Theme::textSecondary, m_buttons);
    m_both = new CardButton(QStringLiteral("Both were true"), CardButton::Look::borderless, Theme::textSecondary,
                            m_buttons);
    // These strings are the values the callback receives, and verdict() and refresh() compare
    // against the same ones, so they must change together.
    connect(m_keepNew, &CardButton::clicked, this, [this] { choose(QStringLiteral("keep_new")); });
    connect(m_restore, &CardButton::clicked, this, [this] { choose(QStringLiteral("restore_old")); });
    connect(m_both, &CardButton::clicked, this, [this] { choose(QStringLiteral("keep_both")); });
    row->addWidget(m_keepNew);
    row->addWidget(m_restore);
    row->addWidget(m_both);
    row->addStretch(1);
    column()->addWidget(m_buttons);
    m_settled = makeSettledLine(QString());
    column()->addWidget(m_settled);
    // Must come last, since refresh() uses the buttons and the settled line without null checks.
    // The base constructor could not make this call, because refresh() is still pure virtual
    // there.
    refresh();
}

// A choice made on this card wins over the record it was built from. A record that is resolved but
// has an empty resolution yields "keep_new", which refresh() shows as "Kept the new value".
QString OwnerMemoryConflictCardView::verdict() const
{
    if (!decidedChoice().isEmpty())
        return decidedChoice();
    if (m_card.resolved)
        return m_card.resolution.isEmpty() ? QStringLiteral("keep_new") : m_card.resolution;
    return {};
}

void OwnerMemoryConflictCardView::refresh()
{
    const QString settled = verdict();
    m_buttons->setVisible(settled.isEmpty());
    m_settled->setVisible(!settled.isEmpty());
    // Any verdict other than the two named here gets the last text. That includes an empty one,
    // but then the line is hidden and settledText() skips it.
    m_settled->setText(settled == QLatin1String("restore_old") ? QStringLiteral("Old value restored")
                       : settled == QLatin1String("keep_both") ? QStringLiteral("Both kept, as periods")
                                                               : QStringLiteral("Kept the new value"));
    const bool busy = !busyChoice().isEmpty();
    // Only this button has a progress label; while "restore_old" or "keep_both" is on its way, the
    // card shows it by disabling all three buttons.
    m_keepNew->setText(busyChoice() == QLatin1String("keep_new") ? QStringLiteral("Saving\u2026")
                                                                 : QStringLiteral("New one is right"));
    m_keepNew->updateGeometry();
    for (CardButton* button : buttons())
        button->setEnabled(!busy);
    relayout();
}
