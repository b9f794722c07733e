/*
 * Builds the card for one sending domain from a state value, choosing its colours, records and
 * buttons by whether the domain is verified. Clicks are passed to the callbacks in Actions, and
 * the card does not change its own state in response. Whoever owns the card compares state() with
 * the new state to decide on a rebuild, and calls setLocked() to enable or disable the buttons in
 * place.
 */
#include "Views/Domains/EmailDomainCard.h"

#include "Views/Domains/DnsRecordRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Returns the label it was given, so that a new label can be made selectable within the call that
// adds it to a layout.
ThemedLabel* selectable(ThemedLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

CardButton* action(const QString& text, const ThemeColor& tint, QWidget* parent)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, tint, parent);
    button->setFont(AppFonts::inter(11.5, QFont::Medium));
    return button;
}

} // namespace

EmailDomainCard::EmailDomainCard(State state, const Actions& actions, QWidget* parent)
    : QWidget(parent)
    , m_state(std::move(state))
{
    // Refers to the member, because the `state` parameter has already been moved from.
    const EmailDomain& domain = m_state.domain;
    const bool verified = domain.isVerified();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_dot = new ColorDot(7, verified ? Theme::success : Theme::warning, this);
    header->addWidget(m_dot);
    header->addWidget(selectable(new ThemedLabel(domain.domain, AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary, this)));
    header->addStretch(1);
    if (m_state.busy) {
        m_busy = new ThemedSpinner(Theme::textSecondary, 12, this);
        header->addWidget(m_busy);
    }
    column->addLayout(header);

    m_status = selectable(new ThemedLabel(domain.statusLine(), AppFonts::inter(11.5),
                                          verified ? Theme::success : Theme::textSecondary, this));
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    // A verified domain gets no disclosure even if it still carries records, and m_toggle then
    // stays null.
    if (!verified && !domain.records.isEmpty()) {
        // The count is part of the caption whether the list is folded or not: three records give
        // "DNS records to add (3)".
        const QString label = QStringLiteral("DNS records to add (%1)").arg(domain.records.size());
        m_toggle = new CardButton(label, CardButton::Look::borderless, Theme::textFaint, this);
        m_toggle->setFont(AppFonts::mono(9.5, QFont::Bold));
        m_toggle->setSymbol(m_state.open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
        m_toggle->setAccessibleName(label);
        connect(m_toggle, &CardButton::clicked, this, actions.toggleRecords);
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
        // While folded no rows are built, so recordRows() is empty.
        if (m_state.open)
            for (const EmailDomain::Record& record : domain.records) {
                // The last field is left unset, which gives rows without a look-up mark; the
                // priority is passed on as it is.
                auto* row = new DnsRecordRow({record.type, record.name, record.value, record.priority, std::nullopt}, this);
                m_rows << row;
                column->addWidget(row);
            }
    }

    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    if (!verified) {
        m_check = action(QStringLiteral("Check DNS"), Theme::link, this);
        connect(m_check, &CardButton::clicked, this, actions.check);
        footer->addWidget(m_check);
    }
    footer->addStretch(1);
    m_remove = action(QStringLiteral("Remove"), Theme::danger, this);
    // The buttons start enabled even when the state is busy, so a new card needs a setLocked()
    // call to match the page.
    connect(m_remove, &CardButton::clicked, this, actions.remove);
    footer->addWidget(m_remove);
    column->addLayout(footer);
}

void EmailDomainCard::setLocked(bool locked)
{
    // There is no check button on a verified domain, while the remove button is on every card.
    if (m_check)
        m_check->setEnabled(!locked);
    m_remove->setEnabled(!locked);
}
