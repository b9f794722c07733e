#include "Models/Metrics/ProjectFinancialState.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the financial figures";
}

ProjectFinancialState ProjectFinancialState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectFinancialState f;
    f.currency = StrictJson::optString(o, u"currency", record);
    f.currencyLocked = StrictJson::optBool(o, u"currency_locked", record);
    f.latestMonth = StrictJson::optString(o, u"latest_month", record);
    f.months = StrictJson::optList(o, u"months", &ProjectFinancialMonth::fromJson, record);
    return f;
}
