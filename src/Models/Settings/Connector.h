#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One app of the connector catalogue an employee can be connected to; identified by `id`.
// Read strictly: "id", "name" and "slug" are required texts; the others may be missing or
// null, and a member of another type fails the record.
struct Connector {
    QString id;
    QString name;
    QString slug;
    std::optional<QString> category;      // "category"
    std::optional<QString> logoUrl;       // "logo_url"
    std::optional<QString> authType;      // "auth_type": the service's name of how it signs in
    std::optional<QString> nangoAuthType; // "nango_auth_type": the integration service's name

    // Connected in the application by entering a secret: the sign-in type (the Nango type when
    // present, even empty, else the service's), upper-cased, holds "API_KEY", "APIKEY" or "BASIC".
    bool isKeyAuth() const;
    // The secret is a user name and a password: the sign-in type holds "BASIC".
    bool isBasicAuth() const;

    // Throws DecodeError.
    static Connector fromJson(const QJsonValue& value);

    bool operator==(const Connector&) const = default;

private:
    QString signInType() const;
};
