#include "ViewModels/Projects/SiteCollectionsModel.h"

#include "Models/Foundation/ISOTimestamp.h"

#include <QLocale>
#include <QTimeZone>

SiteCollectionsModel::SiteCollectionsModel(QString slug, ProjectReads::Read<QList<SiteCollection>> read, QObject* parent)
    : QObject(parent), m_slug(std::move(slug)), m_read(std::move(read))
{
}

SiteCollectionsModel::~SiteCollectionsModel()
{
    disconnect(this, nullptr, nullptr, nullptr);
    m_collections.cancel();
}

const QList<SiteCollection>& SiteCollectionsModel::collections() const
{
    static const QList<SiteCollection> none;
    return m_collections.value() ? *m_collections.value() : none;
}

void SiteCollectionsModel::appear()
{
    if (loaded() || m_collections.loading() || !m_read)
        return;
    auto loading =
        m_collections.load([this](CancellationToken cancel) { return m_read(m_slug, std::move(cancel)); });
}

void SiteCollectionsModel::disappear()
{
    m_collections.cancel();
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
