/*
 * Fills the base sheet with a site list and a host field, or with a single notice when there are
 * no sites to choose from. Choosing a site calls sync(), and canSubmit() accepts once the choice
 * carries an id. submit() then hands that id and the resolved host name to the caller's callback
 * and returns its result.
 */
#include "Views/Domains/AttachHostnameSheet.h"

#include "Models/Domains/SiteDomainCopy.h"
#include "Models/Text/OutsideName.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The returned layout has no parent yet; the caller must add it to another layout, which takes it
// over.
QVBoxLayout* captioned(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* stack = new QVBoxLayout;
    stack->setSpacing(4);
    stack->addWidget(new ThemedLabel(caption, AppFonts::mono(9.5), Theme::textFaint, parent));
    stack->addWidget(field);
    return stack;
}

} // namespace

// The base class is initialised before the members, so the title reads the domain before it is
// moved into m_domain.
AttachHostnameSheet::AttachHostnameSheet(SiteDomain domain, QList<OwnerSite> sites, Attach onAttach, QWidget* parent)
    : SiteDomainSheet(QStringLiteral("Point a site at ") + OutsideName::inText(domain.domain), sheetSize, QStringLiteral("Link"),
                      QStringLiteral("Linking\u2026"), QStringLiteral("Could not link this host."), parent)
    , m_domain(std::move(domain))
    , m_onAttach(std::move(onAttach))
{
    // On this path m_site and m_host stay null, which siteID() and hostname() check for; the empty
    // id then keeps canSubmit() false.
    if (sites.isEmpty()) {
        auto* none = new ThemedLabel(QStringLiteral("No published sites yet. Ask an employee to publish one, then come back."),
                                     AppFonts::inter(12), Theme::textSecondary, this);
        none->setWordWrap(true);
        body()->addWidget(none);
    } else {
        m_site = new QComboBox(this);
        m_site->setAccessibleName(QStringLiteral("Site"));
        m_site->addItem(QStringLiteral("Choose\u2026"), QString());
        for (const OwnerSite& site : sites)
            m_site->addItem(site.displayTitle(), site.id);
        body()->addLayout(captioned(QStringLiteral("Site"), m_site, this));
        m_host = new QLineEdit(this);
        m_host->setFont(AppFonts::inter(12.5));
        m_host->setPlaceholderText(m_domain.domain);
        m_host->setAccessibleName(QStringLiteral("Host"));
        m_host->setText(m_domain.domain);
        body()->addLayout(captioned(QStringLiteral("Host"), m_host, this));
        auto* note = new ThemedLabel(QStringLiteral("After linking, the site has to be published once more \u2014 the link "
                                                    "lives on a revision, not on the site as a whole."),
                                     AppFonts::inter(11), Theme::warning, this);
        note->setWordWrap(true);
        body()->addWidget(note);
        // Connected after the items are added, so filling the list does not trigger sync(). The
        // host field needs no such connection, since canSubmit() depends on the site alone.
        connect(m_site, &QComboBox::currentIndexChanged, this, &AttachHostnameSheet::sync);
    }
    finishBody();
    sync();
    retheme();
}

QString AttachHostnameSheet::siteID() const
{
    return m_site ? m_site->currentData().toString() : QString();
}

QString AttachHostnameSheet::hostname() const
{
    const QString typed = SiteDomainCopy::typedName(m_host ? m_host->text() : QString());
    // A host that comes out empty falls back to the stored domain, so clearing the field does not
    // block submitting.
    return typed.isEmpty() ? m_domain.domain : typed;
}

bool AttachHostnameSheet::canSubmit() const
{
    return !siteID().isEmpty();
}

QCoro::Task<bool> AttachHostnameSheet::submit()
{
    // The copy lives in the coroutine's frame, so the callback and whatever it captured last
    // through the wait without depending on the sheet's member.
    const Attach attach = m_onAttach;
    co_return co_await attach(siteID(), hostname());
}
