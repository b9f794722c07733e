/*
 * Each run holds a ticket from one latest-wins slot and reports a new icon only while that ticket
 * is current.
 */
#include "ViewModels/Media/FaviconWarmer.h"

#include "ViewModels/Media/InlineFavicon.h"

FaviconWarmer::FaviconWarmer(QObject* parent) : QObject(parent), m_run(QStringLiteral("inline favicons")) {}

FaviconWarmer::~FaviconWarmer()
{
    m_run.cancel();
}

void FaviconWarmer::start(QStringList hosts, qreal scale)
{
    (void)run(std::move(hosts), scale, m_run.begin());
}

void FaviconWarmer::cancel()
{
    m_run.cancel();
}

QCoro::Task<void> FaviconWarmer::run(QStringList hosts, qreal scale, LatestWins::Ticket ticket)
{
    auto warm = InlineFavicon::warm(std::move(hosts), scale, ticket.token());
    const bool newIcon = co_await warm;
    // Tested first because the warmer may be gone after the wait; its destructor cancels the run.
    if (!ticket.isCurrent() || !newIcon)
        co_return;
    Q_EMIT arrived();
}
