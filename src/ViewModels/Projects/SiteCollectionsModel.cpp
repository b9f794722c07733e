#include "ViewModels/Projects/SiteCollectionsModel.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Text/OutsideName.h"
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
    // A failed read shows nothing and leaves the next showing to read again.
    if (!collections) {
        if (!m_collections.isEmpty()) {
            m_collections.clear();
            Q_EMIT changed();
        }
        co_return;
    }
    m_collections = *collections;
    m_loaded = true;
    Q_EMIT changed();
}

QString SiteCollectionsModel::title(const SiteCollection& collection)
{
    return collection.tableName.value_or(collection.collection);
}

QString SiteCollectionsModel::snippet(const SiteCollection& collection)
{
    return QStringLiteral("data-varnel-record=\"") + OutsideName::inText(collection.collection) + QStringLiteral("\"");
}

QString SiteCollectionsModel::countText(const SiteCollection& collection)
{
    if (collection.receivedCount == 1)
        return QStringLiteral("1 row received");
    return QString::number(collection.receivedCount) + QStringLiteral(" rows received");
}

QString SiteCollectionsModel::lastText(const SiteCollection& collection, const QLocale& locale, const QTimeZone& zone)
{
    if (!collection.lastReceivedAt)
        return {};
    const std::optional<QDateTime> last = ISOTimestamp::parse(*collection.lastReceivedAt);
    if (!last)
        return {};
    return QStringLiteral("\u00B7 last ") + locale.toString(last->toTimeZone(zone), QStringLiteral("d MMM"));
}

QString SiteCollectionsModel::columnsText(const SiteCollection& collection)
{
    if (collection.columns.isEmpty())
        return {};
    QStringList names;
    for (const SiteCollection::Column& column : collection.columns)
        names.append(OutsideName::inText(column.name));
    return QStringLiteral("\u00B7 ") + names.join(QStringLiteral(", "));
}
