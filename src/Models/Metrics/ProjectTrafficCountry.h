#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <optional>

// Traffic from one country, identified by its code. Read leniently and never fails: the
// code ("country_code") is held in capitals, empty when missing or not a text; counts
// are numbers or numeric text, 0 when unreadable; the share is absent when unreadable.
struct ProjectTrafficCountry {
    QString code;
    double pageviews = 0;
    double visitors = 0;
    std::optional<double> share;

    QString id() const { return code; }

    // The code's two characters moved to the regional indicator symbols ("US" gives
    // U+1F1FA U+1F1F8, which fonts draw as the flag); empty unless the code is exactly two
    // characters. Any two characters that shift to valid scalars are shifted, letters or not.
    QString flag() const;

    static ProjectTrafficCountry fromJson(const QJsonObject& object);

    bool operator==(const ProjectTrafficCountry&) const = default;
};

size_t qHash(const ProjectTrafficCountry& row, size_t seed = 0);
