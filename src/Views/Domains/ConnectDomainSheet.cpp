/*
 * Builds a small form that asks for a domain and a coverage choice, and passes both to a callback
 * when the sheet is submitted. The constructor stores the callback, adds the fields to the base
 * sheet's body and ties text edits to sync(). canSubmit() looks at the text alone, while submit()
 * reads both fields and returns the callback's own result.
 */
#include "Views/Domains/ConnectDomainSheet.h"

#include "Models/Domains/SiteDomainCopy.h"
#include "Models/Text/TextTrim.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace {

struct Coverage {
    const char* label;
    const char* kind;
};
// The order here is the order of the segments, and kind() uses the chosen position as an index
// into it: position 1 shows "Subdomains only" and yields "wildcard_only".
constexpr std::array<Coverage, 3> coverages{{{"Domain only", "base_only"},
                                             {"Subdomains only", "wildcard_only"},
                                             {"Both", "base_and_wildcard"}}};

} // namespace

ConnectDomainSheet::ConnectDomainSheet(Connect onConnect, QWidget* parent)
    : SiteDomainSheet(QStringLiteral("Connect a domain"), sheetSize, QStringLiteral("Connect"),
                      QStringLiteral("Connecting\u2026"), QStringLiteral("Could not connect this domain."), parent)
    , m_onConnect(std::move(onConnect))
{
    auto* intro = new ThemedLabel(QStringLiteral("Type the domain you own. We register it, then show you the exact DNS "
                                                 "records to add at your registrar."),
                                  AppFonts::inter(12), Theme::textSecondary, this);
    intro->setWordWrap(true);
    body()->addWidget(intro);
    m_domain = new QLineEdit(this);
    m_domain->setFont(AppFonts::inter(12.5));
    m_domain->setPlaceholderText(QStringLiteral("shop.example.com"));
    m_domain->setAccessibleName(QStringLiteral("Domain"));
    body()->addWidget(m_domain);
    auto* covers = new QVBoxLayout;
    covers->setSpacing(4);
    covers->addWidget(new ThemedLabel(QStringLiteral("Covers"), AppFonts::mono(9.5), Theme::textFaint, this));
    QStringList labels;
    for (const Coverage& coverage : coverages)
        labels << QString::fromLatin1(coverage.label);
    m_coverage = new SegmentedControl(labels, this);
    m_coverage->setCurrentIndex(0);
    covers->addWidget(m_coverage, 0, Qt::AlignLeft);
    body()->addLayout(covers);
    finishBody();
    connect(m_domain, &QLineEdit::textChanged, this, &ConnectDomainSheet::sync);
    m_domain->setFocus();
    // Run once by hand, because the field starts empty and no textChanged has fired for it.
    sync();
    retheme();
}

QString ConnectDomainSheet::kind() const
{
    const int index = m_coverage->currentIndex();
    // An index outside 0 to 2, such as -1, falls back to entry 0 and gives "base_only", so the
    // array is not read out of bounds.
    return QString::fromLatin1(coverages[index >= 0 && index < int(coverages.size()) ? index : 0].kind);
}

bool ConnectDomainSheet::canSubmit() const
{
    return !TextTrim::isBlank(m_domain->text());
}

QCoro::Task<bool> ConnectDomainSheet::submit()
{
    // Copied: the callback lives on if the sheet goes.
    const Connect connectDomain = m_onConnect;
    // Both arguments are read from the widgets before the callback starts, so nothing after a
    // suspension touches the sheet's members.
    co_return co_await connectDomain(SiteDomainCopy::typedName(m_domain->text()), kind());
}
