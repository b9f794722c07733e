#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One KPI of a project as the service computes it over the window asked for; identified by
// `id`. Read strictly: a required member missing, null or of another JSON type fails the row
// (and the document that holds it); numbers only as JSON numbers. The texts below are what the
// metrics tab shows of it.
struct ProjectMetricRow {
    QString id;
    QString key;
    std::optional<QString> templateKey;
    QString sourceType;
    std::optional<QString> cadence;
    QString label;
    QString definition;
    // "currency", "percent" and "ratio" format apart; any other unit is a plain number.
    QString unit;
    // "lower" when a smaller value is better; anything else: larger is better.
    QString direction;
    std::optional<double> target;
    // Absent when the metric is not pinned.
    std::optional<qint64> pinnedRank;
    std::optional<double> value;
    // "value" (a measurement), "unbounded" (no ceiling), anything else: nothing known yet.
    QString valueState;
    // "tracker", "payments" or "owner".
    std::optional<QString> valueOrigin;
    // "owner" or "payments".
    std::optional<QString> awaitingSource;
    std::optional<double> previousValue;
    std::optional<double> delta;
    std::optional<QString> deltaKind;
    std::optional<bool> targetMet;
    std::optional<QString> observedAt;
    bool editable = false;

    bool hasValue() const { return valueState == QLatin1String("value"); }
    bool lowerIsBetter() const { return direction == QLatin1String("lower"); }

    // "measured", "measured · payment provider", "owner-reported" or empty, by the origin.
    QString originBadge() const;
    // Why no value shows, when none does.
    std::optional<QString> missingLine() const;
    // The value in its unit, or an em dash when there is no measurement.
    QString formattedValue(const QString& currency) const;
    // The change against the previous window: its sign, its size and whether it is good
    // ("+5 ↑", "−3 ↑" for a metric that should fall); none without a change to tell.
    std::optional<QString> deltaLine() const;

    static ProjectMetricRow fromJson(const QJsonValue& value);
    bool operator==(const ProjectMetricRow&) const = default;
};
