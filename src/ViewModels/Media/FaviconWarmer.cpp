#include "ViewModels/Media/FaviconWarmer.h"

#include "ViewModels/Media/InlineFavicon.h"

#include <QPointer>

FaviconWarmer::~FaviconWarmer()
{
    m_run.cancel();
}

void FaviconWarmer::start(QStringList hosts, qreal scale)
{
    (void)run(std::move(hosts), scale, m_run.reset());
}

void FaviconWarmer::cancel()
{
    m_run.cancel();
}

QCoro::Task<void> FaviconWarmer::run(QStringList hosts, qreal scale, CancellationToken token)
{
    QPointer<FaviconWarmer> self(this);
    auto warm = InlineFavicon::warm(std::move(hosts), scale, token);
    const bool newIcon = co_await warm;
    if (!self || token.isCancelled() || !newIcon)
        co_return;
    Q_EMIT arrived();
}
