#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The answer to one chunk of an import: what it created and changed, the batch it was filed
// under, and the rows the service refused. Read strictly.
struct ContactImportResult {
    struct Rejected {
        std::optional<qint64> line;
        std::optional<QString> reason;

        static Rejected fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Rejected&) const = default;
    };

    qint64 created = 0;
    qint64 updated = 0;
    QString batchID;
    std::optional<QList<Rejected>> rejected;

    static ContactImportResult fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ContactImportResult&) const = default;
};
