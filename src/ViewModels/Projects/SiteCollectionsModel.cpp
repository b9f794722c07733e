/*
 * Reads the list of collections through a section that holds the value and the loading state, and
 * turns one collection into the texts of its row. appear() starts a read and disappear() cancels
 * it; the section's callback emits changed(). The text functions are static and use nothing but
 * their arguments.
 */
#include "ViewModels/Projects/SiteCollectionsModel.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Text/OutsideName.h"

#include <QLocale>
#include <QTimeZone>

SiteCollectionsModel::SiteCollectionsModel(QString slug, ProjectReads::Read<QList<SiteCollection>> read, QObject* parent)
    : QObject(parent), m_slug(std::move(slug)), m_read(std::move(read))
{
}

SiteCollectionsModel::~SiteCollectionsModel()
{
    // Listeners are cut off first, so a changed() set off by the cancel reaches nobody while the
    // object is being destroyed.
    disconnect(this, nullptr, nullptr, nullptr);
    m_collections.cancel();
}

const QList<SiteCollection>& SiteCollectionsModel::collections() const
{
    // Returned by reference, so the empty list has to outlive the call.
    static const QList<SiteCollection> none;
    return m_collections.value() ? *m_collections.value() : none;
}

void SiteCollectionsModel::appear()
{
    if (loaded() || m_collections.loading() || !m_read)
        return;
    // The handle is dropped on return; a QCoro task runs on without it, and the section is what
    // cancels it.
    auto loading =
        m_collections.load([this](CancellationToken cancel) { return m_read(m_slug, std::move(cancel)); });
}

void SiteCollectionsModel::disappear()
{
    m_collections.cancel();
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
    // Zero takes the plural: "0 rows received".
    if (collection.receivedCount == 1)
        return QStringLiteral("1 row received");
    return QString::number(collection.receivedCount) + QStringLiteral(" rows received");
}

QString SiteCollectionsModel::lastText(const SiteCollection& collection, const QLocale& locale, const QTimeZone& zone)
{
    if (!collection.lastReceivedAt)
        return {};
    // A time that cannot be parsed is treated like a missing one.
    const std::optional<QDateTime> last = ISOTimestamp::parse(*collection.lastReceivedAt);
    if (!last)
        return {};
    return QStringLiteral("\u00B7 last ") + LocalDay::dayAndMonth(*last, locale, zone);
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
