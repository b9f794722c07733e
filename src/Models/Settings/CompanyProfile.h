#pragma once

#include <QJsonValue>
#include <QString>

// The account's company as every employee represents it: {"company_name", "company_website"}.
// A member that is not a text (missing, null, a number, ...) reads as empty text, and so do
// both when the reply is not an object; reading never fails.
struct CompanyProfile {
    QString company;
    QString website;

    static CompanyProfile fromJson(const QJsonValue& value);

    bool operator==(const CompanyProfile&) const = default;
};
