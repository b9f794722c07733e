/*
 * Builds a foldable list of the DNS records for a site domain, with an optional fallback set and
 * an optional line about the route seen. Everything is decided in the constructor from the domain
 * and the `open` flag, so folding or unfolding takes a new block. The header's click only calls
 * the given callback. rows() finds the record rows among the direct children and needs no list of
 * its own.
 */
#include "Views/Domains/SiteDnsRecordsBlock.h"

#include "Models/Text/OutsideName.h"
#include "Views/Domains/DnsRecordRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

SiteDnsRecordsBlock::SiteDnsRecordsBlock(const SiteDomain& domain, bool open, std::function<void()> toggle,
                                         QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_header = new CardButton(QStringLiteral("DNS records to add"), CardButton::Look::borderless, Theme::textFaint, this);
    m_header->setFont(AppFonts::mono(9.5, QFont::Bold));
    m_header->setSymbol(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    m_header->setAccessibleName(QStringLiteral("DNS records to add"));
    // Connected before the early return below, since a folded block needs its header to be opened
    // again.
    connect(m_header, &CardButton::clicked, this, std::move(toggle));
    column->addWidget(m_header, 0, Qt::AlignLeft);
    // A folded block ends here: rows() is empty, and the note and the route line stay null.
    if (!open)
        return;
    // Site records carry no priority, so that field is unset.
    for (const SiteDnsRecord& record : domain.dns)
        column->addWidget(new DnsRecordRow({record.type, record.name, record.value, std::nullopt, domain.isMissing(record)}, this));
    if (!domain.dnsFallback.isEmpty()) {
        m_fallbackNote = new ThemedLabel(QStringLiteral("No ALIAS/ANAME in your registrar's panel? Add THESE INSTEAD \u2014 "
                                                        "this set is complete on its own."),
                                         AppFonts::inter(10.5), Theme::warning, this);
        m_fallbackNote->setWordWrap(true);
        m_fallbackNote->setContentsMargins(0, 3, 0, 0);
        column->addWidget(m_fallbackNote);
        // These rows get the same parent as the main ones, so rows() returns both sets, the main
        // one first: 2 records and 3 fallback records give 5 rows.
        for (const SiteDnsRecord& record : domain.dnsFallback)
            column->addWidget(new DnsRecordRow({record.type, record.name, record.value, std::nullopt, domain.isMissing(record)}, this));
    }
    // The probe is tested before it is dereferenced. The line needs both a positive routing result
    // and a text to show.
    if (domain.dnsProbe && domain.dnsProbe->routing && !domain.dnsProbe->routingSeen.isEmpty()) {
        m_routeLine = new ThemedLabel(QStringLiteral("Route we can see right now: ")
                                          + OutsideName::inText(domain.dnsProbe->routingSeen),
                                      AppFonts::mono(9.5), Theme::success, this);
        m_routeLine->setWordWrap(true);
        m_routeLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(m_routeLine);
    }
}

QList<DnsRecordRow*> SiteDnsRecordsBlock::rows() const
{
    // Children are listed in the order they were created, which here is also their order on
    // screen.
    return findChildren<DnsRecordRow*>(Qt::FindDirectChildrenOnly);
}
