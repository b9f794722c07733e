#include "ViewModels/Projects/SiteCollectionsModel.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Net/Http/Outcome.h"

#include <QLocale>
#include <QTimeZone>

SiteCollectionsModel::SiteCollectionsModel(QString slug, ProjectReads::Read<QList<SiteCollection>> read, QObject* parent)
    : QObject(parent), m_slug(std::move(slug)), m_read(std::move(read))
{
}

SiteCollectionsModel::~SiteCollectionsModel()
{
    disconnect(this, nullptr, nullptr, nullptr);
    m_load.cancel();
}

void SiteCollectionsModel::appear()
{
    if (m_loaded || m_load.isRunning() || !m_read)
        return;
    auto loading = load(m_load.begin());
}

void SiteCollectionsModel::disappear()
{
    m_load.cancel();
}

QCoro::Task<void> SiteCollectionsModel::load(LatestWins::Ticket ticket)
{
    const Outcome<QList<SiteCollection>> collections = co_await attempt(m_read(m_slug, ticket.token()));
    if (!ticket.isCurrent() || collections.cancelled())
        co_return;
    // A failed read shows nothing. (Not a conditional expression: gcc destroys its temporary
    // twice inside a coroutine.)
    if (collections)
        m_collections = *collections;
    else
        m_collections.clear();
    m_loaded = true;
    Q_EMIT changed();
}

QString SiteCollectionsModel::detailLine(const SiteCollection& collection, const QLocale& locale, const QTimeZone& zone)
{
    QStringList items;
    items.append(collection.receivedCount == 1 ? QStringLiteral("1 submission")
                                               : QStringLiteral("%1 submissions").arg(collection.receivedCount));
    if (collection.tableName && !collection.tableName->trimmed().isEmpty())
        items.append(QStringLiteral("into ") + collection.tableName->trimmed());
    if (collection.lastReceivedAt)
        if (const std::optional<QDateTime> last = ISOTimestamp::parse(*collection.lastReceivedAt))
            items.append(QStringLiteral("last ") + locale.toString(last->toTimeZone(zone), QStringLiteral("d MMM")));
    return items.join(QStringLiteral(" \u00B7 "));
}

QString SiteCollectionsModel::columnsLine(const SiteCollection& collection)
{
    QStringList names;
    for (const SiteCollection::Column& column : collection.columns)
        if (!column.name.trimmed().isEmpty())
            names.append(column.name.trimmed());
    return names.join(QStringLiteral(" \u00B7 "));
}
