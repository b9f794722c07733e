/*
 * Mirrors the domains model on screen and sends the user's actions back to it. Each change signal
 * of the model runs sync(), which picks the page to show and has syncCards() bring the cards in
 * line with the list. Card and toolbar actions call the model and leave the view alone; the result
 * comes back through the next change signal. Connecting a domain or pointing a site goes through a
 * sheet, one at a time for both kinds.
 */
#include "Views/Domains/SiteDomainsPanel.h"

#include "ViewModels/Domains/SiteDomainsModel.h"
#include "Views/Domains/AttachHostnameSheet.h"
#include "Views/Domains/ConnectDomainSheet.h"
#include "Views/Domains/SiteDomainCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Gives a sheet an immediate false when the model has gone, so it ends as a failed attempt and not
// with a call on a dead object.
QCoro::Task<bool> notTaken()
{
    co_return false;
}

} // namespace

SiteDomainsPanel::SiteDomainsPanel(SiteDomainsModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(14, 10, 14, 10);
    toolbar->setSpacing(8);
    m_connect = new CardButton(QStringLiteral("Connect a domain"), CardButton::Look::borderless, Theme::link, this);
    m_connect->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_connect->setSymbol(QStringLiteral("plus"));
    toolbar->addWidget(m_connect);
    toolbar->addStretch(1);
    m_toolbarSpinner = new ThemedSpinner(Theme::textSecondary, 12, this);
    toolbar->addWidget(m_toolbarSpinner);
    m_refresh = new SymbolButton(QStringLiteral("arrow.clockwise"), 11, QSize(20, 20), this);
    m_refresh->setColor(Theme::textSecondary);
    m_refresh->setAccessibleName(QStringLiteral("Refresh"));
    toolbar->addWidget(m_refresh);
    column->addLayout(toolbar);
    column->addWidget(new OrvDivider(this));

    m_content = new QStackedWidget(this);
    m_placeholderPage = new QWidget(m_content);
    auto* placeholderColumn = new QVBoxLayout(m_placeholderPage);
    placeholderColumn->setContentsMargins(24, 24, 24, 24);
    m_placeholder = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::textSecondary, m_placeholderPage);
    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeholderColumn->addWidget(m_placeholder);
    placeholderColumn->addStretch(1);
    m_content->addWidget(m_placeholderPage);
    m_spinnerPage = new QWidget(m_content);
    auto* spinnerRow = new QHBoxLayout(m_spinnerPage);
    spinnerRow->setContentsMargins(24, 24, 24, 24);
    spinnerRow->addStretch(1);
    spinnerRow->addWidget(new ThemedSpinner(Theme::green, 20, m_spinnerPage), 0, Qt::AlignTop);
    spinnerRow->addStretch(1);
    m_content->addWidget(m_spinnerPage);
    m_scroll = new QScrollArea(m_content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, m_scroll));
    auto* cards = new QWidget;
    m_cardColumn = new QVBoxLayout(cards);
    m_cardColumn->setContentsMargins(14, 14, 14, 14);
    m_cardColumn->setSpacing(10);
    // The stretch stays the last item: syncCards() inserts cards by index in front of it, so a
    // short list sits at the top.
    m_cardColumn->addStretch(1);
    m_scroll->setWidget(cards);
    // The card's own surface shows through (setWidget fills the page by default).
    cards->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->addWidget(m_scroll);
    column->addWidget(m_content, 1);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger, this);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(14, 8, 14, 8);
    column->addWidget(m_error);

    connect(m_connect, &CardButton::clicked, this, &SiteDomainsPanel::openConnectSheet);
    connect(m_refresh, &SymbolButton::clicked, this, [this] { auto loading = m_model.load(); });
    connect(&m_model, &SiteDomainsModel::changed, this, &SiteDomainsPanel::sync);
    // Sets the first state, since no change signal has arrived yet.
    sync();
}

void SiteDomainsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange returns the old value: false on the first showing, which loads, and true on later
    // ones, which don't.
    if (!std::exchange(m_loadedOnce, true))
        auto loading = m_model.load();
}

QWidget* SiteDomainsPanel::shownContent() const
{
    return m_content->currentWidget();
}

// Walks the model's list because the hash has no order; a domain without a card is left out.
QList<SiteDomainCard*> SiteDomainsPanel::cards() const
{
    QList<SiteDomainCard*> ordered;
    for (const SiteDomain& domain : m_model.domains())
        if (SiteDomainCard* card = m_cards.value(domain.id))
            ordered << card;
    return ordered;
}

// The order of the tests decides: a needed login hides even a filled list, and the large spinner
// needs an empty one. With three domains listed, a reload keeps their cards on screen and shows
// just the toolbar spinner.
void SiteDomainsPanel::sync()
{
    m_toolbarSpinner->setVisible(m_model.isLoading());
    if (m_model.needsLogin()) {
        m_placeholder->setText(QString::fromLatin1(signInText));
        m_content->setCurrentWidget(m_placeholderPage);
    } else if (m_model.isLoading() && m_model.domains().isEmpty()) {
        m_content->setCurrentWidget(m_spinnerPage);
    } else if (m_model.domains().isEmpty()) {
        m_placeholder->setText(QString::fromLatin1(emptyText));
        m_content->setCurrentWidget(m_placeholderPage);
    } else {
        m_content->setCurrentWidget(m_scroll);
    }
    // Runs whichever page shows, so cards of domains that left the list go even behind the
    // placeholder.
    syncCards();
    m_error->setText(m_model.errorText());
    m_error->setVisible(!m_model.errorText().isEmpty());
}

// Works by elimination: each listed domain's card is taken out of m_cards and put in `kept`, so
// what remains in m_cards afterwards belongs to no listed domain.
void SiteDomainsPanel::syncCards()
{
    QHash<QString, SiteDomainCard*> kept;
    QList<SiteDomainCard*> ordered;
    for (const SiteDomain& domain : m_model.domains()) {
        if (kept.contains(domain.id))
            continue; // one card per id
        // Holds all that a card shows, so comparing it with the old card's state tells whether
        // that card can stay.
        SiteDomainCard::State state{domain, m_model.hostsOf(domain.id), m_model.isExpanded(domain.id),
                                    m_model.busyID() == domain.id};
        SiteDomainCard* card = m_cards.take(domain.id);
        if (card && card->state() != state) {
            // The old card may be the sender of the click that led here, so it is deleted from the
            // event loop; hiding it keeps it from showing beside its replacement until then.
            card->hide();
            card->deleteLater();
            card = nullptr;
        }
        if (!card) {
            // The actions run long after this loop, so they capture copies, not the loop's
            // reference. The copied domain can't go stale on a kept card: a changed domain gets a
            // new card with new actions.
            const QString id = domain.id;
            SiteDomainCard::Actions actions{
                [this, id] { m_model.toggleExpanded(id); },
                [this, domain] { auto checking = m_model.verify(domain); },
                [this, domain] { openAttachSheet(domain); },
                [this, domain] { auto removing = m_model.remove(domain); },
                [this](const SiteHostname& host) { auto unlinking = m_model.detach(host); },
            };
            card = new SiteDomainCard(std::move(state), actions, m_cardColumn->parentWidget());
        }
        kept.insert(domain.id, card);
        ordered << card;
    }
    // Cards no longer listed go later: one may be handling the click that removed it.
    for (SiteDomainCard* gone : std::as_const(m_cards)) {
        gone->hide();
        gone->deleteLater();
    }
    m_cards = kept;
    // The order of the list, the stretch last; kept cards only move.
    for (int i = 0; i < ordered.size(); ++i) {
        // A new card has index -1 and is inserted. Going from A, B, C to C, A, B moves just C:
        // after that A is at 1 and B at 2, where they belong. Cards waiting for deletion are still
        // in the layout and get pushed behind the live ones.
        if (m_cardColumn->indexOf(ordered[i]) != i) {
            m_cardColumn->removeWidget(ordered[i]);
            m_cardColumn->insertWidget(i, ordered[i]);
        }
        // A child made after its parent is on screen stays hidden until it is shown.
        ordered[i]->show();
    }
}

void SiteDomainsPanel::openConnectSheet()
{
    // m_sheet turns null by itself when the sheet is deleted, which allows the next one to open.
    if (m_sheet)
        return;
    // The sheet belongs to the window, not to this panel, so it can outlive the model; the guarded
    // pointer is tested at each submit.
    QPointer<SiteDomainsModel> model(&m_model);
    auto* sheet = new ConnectDomainSheet(
        [model](QString domain, QString kind) {
            return model ? model->connectDomain(std::move(domain), std::move(kind)) : notTaken();
        },
        window());
    // Without this a closed sheet would live on as the window's child, m_sheet would stay set and
    // no further sheet would open.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}

void SiteDomainsPanel::openAttachSheet(const SiteDomain& domain)
{
    if (m_sheet)
        return;
    // The request below captures the domain by value: the argument lives in the card's action, and
    // that card may be replaced while the sheet is open.
    QPointer<SiteDomainsModel> model(&m_model);
    auto* sheet = new AttachHostnameSheet(
        domain, m_model.sites(),
        [model, domain](QString siteID, QString hostname) {
            return model ? model->attach(domain, std::move(siteID), std::move(hostname)) : notTaken();
        },
        window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}
