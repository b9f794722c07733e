/*
 * Offers one learned fact for sharing and takes a yes or no through two buttons. Clicks go to
 * choose() in the base class, which runs the request and calls refresh() around it. refresh() then
 * picks between the buttons and the settled line from outcome(), and the button states from
 * busyChoice(). A record that already has its resolution is therefore drawn as settled from the
 * start.
 */
#include "Views/Cards/OwnerMemoryPromotionCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

OwnerMemoryPromotionCardView::OwnerMemoryPromotionCardView(OwnerMemoryPromotionCard card, ChoiceAction onDecide,
                                                           QWidget* parent)
    : OwnerMemoryChoiceCard(std::move(onDecide), parent), m_card(std::move(card))
{
    addHeader(QStringLiteral("person.2"), Theme::accent, QStringLiteral("Share this with all your agents?"));
    column()->addWidget(new CardText(m_card.fact, AppFonts::inter(11.5), Theme::textSecondary, this));
    // An agentCount of 3 reads "Learned independently by 3 of your agents."
    column()->addWidget(new CardText(QStringLiteral("Learned independently by ") + QString::number(m_card.agentCount)
                                         + QStringLiteral(" of your agents."),
                                     AppFonts::mono(9.5), Theme::textFaint, this));
    addErrorLine();

    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_share = new CardButton(QStringLiteral("Share it"), CardButton::Look::prominent, Theme::ink, m_buttons);
    m_keep = new CardButton(QStringLiteral("Keep private"), CardButton::Look::borderless, Theme::textSecondary, m_buttons);
    // "promote" and "dismiss" are passed to the callback and are also what refresh() looks for in
    // outcome(), so both places must agree.
    connect(m_share, &CardButton::clicked, this, [this] { choose(QStringLiteral("promote")); });
    connect(m_keep, &CardButton::clicked, this, [this] { choose(QStringLiteral("dismiss")); });
    row->addWidget(m_share);
    row->addWidget(m_keep);
    row->addStretch(1);
    column()->addWidget(m_buttons);
    m_settled = makeSettledLine(QString());
    column()->addWidget(m_settled);
    // Runs after every widget exists, because refresh() dereferences them all.
    refresh();
}

// The record comes first here: with a resolution of "dismiss", the result is "dismiss" whatever
// was chosen on the card. An empty result means that nothing has been decided.
QString OwnerMemoryPromotionCardView::outcome() const
{
    return m_card.resolution.isEmpty() ? decidedChoice() : m_card.resolution;
}

void OwnerMemoryPromotionCardView::refresh()
{
    const QString settled = outcome();
    // An empty outcome counts as open, so a new card shows its buttons, and so does one whose
    // request failed or was cancelled.
    const bool open = settled != QLatin1String("promote") && settled != QLatin1String("dismiss");
    m_buttons->setVisible(open);
    m_settled->setVisible(!open);
    // While the card is open this sets the "Left private" text too, but the line is hidden, so
    // settledText() does not report it.
    m_settled->setText(settled == QLatin1String("promote") ? QStringLiteral("Added to your shared profile")
                                                           : QStringLiteral("Left private to this agent"));
    const bool busy = !busyChoice().isEmpty();
    m_share->setText(busyChoice() == QLatin1String("promote") ? QStringLiteral("Sharing\u2026")
                                                              : QStringLiteral("Share it"));
    m_share->updateGeometry();
    m_share->setEnabled(!busy);
    m_keep->setEnabled(!busy);
    relayout();
}
