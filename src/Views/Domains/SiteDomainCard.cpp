/*
 * Builds the card for one site domain: its status and problems, its DNS records while it is not
 * validated, the hostnames pointed at it, and its action buttons. The constructor takes a state
 * value and turns it into widgets from top to bottom, leaving out the sections that have nothing
 * to show. Clicks go out through the callbacks in Actions, with the hostname as argument for an
 * unlink. paintEvent() draws the rounded panel behind the children.
 */
#include "Views/Domains/SiteDomainCard.h"

#include "Models/Domains/SiteDomainCopy.h"
#include "Views/Domains/SiteDnsRecordsBlock.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/PillLabel.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {


// Hands back the same pointer, which allows a label to be created, made selectable and added to a
// layout in one expression.
ThemedLabel* selectable(ThemedLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Size and weight are parameters because the unlink buttons are smaller and lighter than those in
// the footer.
CardButton* action(const QString& text, const ThemeColor& tint, qreal points, QFont::Weight weight, QWidget* parent)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, tint, parent);
    button->setFont(AppFonts::inter(points, weight));
    return button;
}

} // namespace

SiteDomainCard::SiteDomainCard(State state, const Actions& actions, QWidget* parent)
    : QWidget(parent)
    , m_state(std::move(state))
{
    // Bound to the stored state, since the parameter was moved into m_state and no longer holds
    // the domain.
    const SiteDomain& domain = m_state.domain;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(13, 13, 13, 13);
    column->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    // isValidated alone sets the colour of the dot, and further down also that of the status line,
    // so the two agree.
    header->addWidget(new ColorDot(7, domain.isValidated ? Theme::success : Theme::warning, this));
    header->addWidget(selectable(new ThemedLabel(domain.domain, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary, this)));
    header->addWidget(new PillLabel(SiteDomainCopy::kindLabel(domain.kind), AppFonts::mono(9),
                                    Theme::textSecondary, Theme::surfaceHi, QMargins(5, 1, 5, 1), this));
    header->addStretch(1);
    header->addSpacing(6);
    // The spinner exists only on a card built as busy; otherwise the header ends with empty space.
    if (m_state.busy) {
        m_busy = new ThemedSpinner(Theme::textSecondary, 12, this);
        header->addWidget(m_busy);
    }
    column->addLayout(header);

    m_status = selectable(new ThemedLabel(domain.statusLine(), AppFonts::inter(11.5),
                                          domain.isValidated ? Theme::success : Theme::textSecondary, this));
    column->addWidget(m_status);
    // An unset error and an empty one are treated alike: neither adds a line.
    if (domain.certError && !domain.certError->isEmpty()) {
        auto* error = selectable(new ThemedLabel(*domain.certError, AppFonts::inter(11), Theme::danger, this));
        error->setWordWrap(true);
        column->addWidget(error);
    }
    if (!domain.dnsReason.isEmpty()) {
        // One flag picks both the symbol and the colour: a filled triangle in the danger colour
        // when it is set, otherwise an info sign in the secondary text colour.
        const bool unsafe = domain.dnsUnsafeForMail;
        auto* reason = new SymbolLabel(unsafe ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("info.circle"),
                                       domain.dnsReason, AppFonts::inter(11), unsafe ? Theme::danger : Theme::textSecondary,
                                       true, this);
        selectable(reason->label());
        column->addWidget(reason);
    }
    // A validated domain needs no more records, so the whole block is left out, not just folded.
    if (!domain.isValidated) {
        // The block gets the fold state and the toggle callback as they are; the card does not
        // fold anything itself.
        m_records = new SiteDnsRecordsBlock(domain, m_state.open, actions.toggleRecords, this);
        column->addWidget(m_records);
    }
    // Without hostnames the heading is left out as well, so it never stands over an empty list.
    if (!m_state.hosts.isEmpty()) {
        auto* hosts = new QVBoxLayout;
        hosts->setSpacing(5);
        hosts->addWidget(new ThemedLabel(QStringLiteral("POINTED AT"), AppFonts::mono(9, QFont::Bold), Theme::textFaint, this));
        for (const SiteHostname& host : m_state.hosts) {
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            row->addWidget(selectable(new ThemedLabel(host.hostname, AppFonts::mono(10), Theme::textPrimary, this)));
            // Only the exact status "attached" counts as live. Any other value, an empty one
            // included, is shown in the warning colour.
            const bool live = host.attachStatus == QLatin1String("attached");
            row->addWidget(selectable(new ThemedLabel(SiteDomainCopy::attachLabel(host.attachStatus), AppFonts::mono(9),
                                                      live ? Theme::success : Theme::warning, this)));
            row->addStretch(1);
            row->addSpacing(4);
            auto* unlink = action(QStringLiteral("Unlink"), Theme::textFaint, 10.5, QFont::Normal, this);
            // The host is captured by value because the loop variable is a reference into m_state.
            // Each button thus passes on its own host, and the callback is copied as `actions` may
            // be gone by the time of the click.
            connect(unlink, &CardButton::clicked, this, [unlinkHost = actions.unlink, host] { unlinkHost(host); });
            // Buttons are collected in the order of the hosts, so position i belongs to
            // m_state.hosts[i].
            m_unlinks << unlink;
            row->addWidget(unlink);
            hosts->addLayout(row);
            // The error goes below the row on a line of its own, where it can wrap over the full
            // width.
            if (host.attachError && !host.attachError->isEmpty()) {
                auto* error = selectable(new ThemedLabel(*host.attachError, AppFonts::mono(9), Theme::danger, this));
                error->setWordWrap(true);
                hosts->addWidget(error);
            }
        }
        column->addLayout(hosts);
    }

    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    // The footer offers one of two actions: checking DNS until the domain is validated, then
    // pointing a site at it.
    if (!domain.isValidated) {
        m_check = action(QStringLiteral("Check DNS"), Theme::link, 11.5, QFont::Medium, this);
        // Set from the state once, at construction, so a card built as busy starts with this
        // button disabled.
        m_check->setEnabled(!m_state.busy);
        connect(m_check, &CardButton::clicked, this, actions.check);
        footer->addWidget(m_check);
    } else {
        m_point = action(QStringLiteral("Point a site at it"), Theme::link, 11.5, QFont::Medium, this);
        connect(m_point, &CardButton::clicked, this, actions.pointSite);
        footer->addWidget(m_point);
    }
    // The stretch pushes the remove button to the right edge, away from the action on the left.
    footer->addStretch(1);
    m_remove = action(QStringLiteral("Remove"), Theme::danger, 11.5, QFont::Medium, this);
    m_remove->setEnabled(!m_state.busy);
    connect(m_remove, &CardButton::clicked, this, actions.remove);
    footer->addWidget(m_remove);
    column->addLayout(footer);
}

void SiteDomainCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Inset by half a pixel on each side for the 1-pixel border: a card 200 wide gets an outline
    // from 0.5 to 199.5, so the whole stroke stays within the widget.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter.fillPath(outline, Theme::elev.on(this));
    painter.setPen(QPen(Theme::border.on(this), 1));
    painter.drawPath(outline);
}
