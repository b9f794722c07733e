#pragma once

#include "Models/Marketplace/MarketplaceCapabilities.h"
#include "Models/Marketplace/MarketplaceSkill.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A ready-made employee as the storefront lists it, with every text the storefront shows
// made once, when the record is built, so that nothing redrawn often matches patterns or
// formats numbers. Read strictly: "id" and "name" are required texts, any member of another
// type fails the whole record, and null counts as absent. Immutable.
class MarketplaceWorker {
public:
    // What the service sends, as it sends it.
    struct Fields {
        QString id;
        QString name;
        std::optional<QString> description;
        std::optional<QString> sectorSlug;      // "sector_slug"
        std::optional<QString> creatorFullName; // "creator_full_name"
        std::optional<qint64> toolsCount;       // "tools_count"
        std::optional<qint64> playbookStepsCount; // "playbook_steps_count"
        std::optional<qint64> installsCount;    // "installs_count"
        std::optional<double> ratingAvg;        // "rating_avg"
        std::optional<QString> avatarUrl;       // "avatar_url"
        std::optional<QList<MarketplaceSkill>> skills;
        std::optional<QStringList> exampleTasks; // "example_tasks"
        std::optional<MarketplaceCapabilities> capabilities;
        std::optional<QStringList> toolsSummary; // "tools_summary"

        bool operator==(const Fields&) const = default;
    };

    // An employee without id or name (as containers make one before it is assigned).
    MarketplaceWorker() : MarketplaceWorker(Fields{}) {}
    explicit MarketplaceWorker(Fields fields);

    static MarketplaceWorker fromJson(const QJsonValue& value);
    // The members that are present; the derived texts are not written.
    QJsonObject toJson() const;

    const Fields& fields() const { return m_fields; }
    const QString& id() const { return m_fields.id; }
    const QString& name() const { return m_fields.name; }

    // The outside service it works with: the capabilities' service, else the first catalogue
    // service its description names, else its sector for people, else "Other".
    const QString& service() const { return m_service; }
    // That service's logo address (ServiceCatalog::badges); none for a service without one.
    const std::optional<QString>& serviceBadgeURL() const { return m_serviceBadgeURL; }
    // A short role title: the description's title, else the sector, else the service.
    const QString& specialtyLabel() const { return m_specialtyLabel; }
    // One sentence from the description's body; empty when it has none.
    const QString& shortPitch() const { return m_shortPitch; }
    // Up to three example tasks and tool names to show.
    const QStringList& showcaseTasks() const { return m_showcaseTasks; }
    const QStringList& showcaseTools() const { return m_showcaseTools; }
    // A grouped number made from the name ("3,269"): a hash of it, the same everywhere, and
    // not a count of anything the employee did. The service sends no run count; nothing
    // shows this as one.
    const QString& nameNumberLabel() const { return m_nameNumberLabel; }

    bool operator==(const MarketplaceWorker& other) const { return m_fields == other.m_fields; }

    static inline const QString otherService = QStringLiteral("Other");

private:
    Fields m_fields;
    QString m_service;
    std::optional<QString> m_serviceBadgeURL;
    QString m_specialtyLabel;
    QString m_shortPitch;
    QStringList m_showcaseTasks;
    QStringList m_showcaseTools;
    QString m_nameNumberLabel;
};
