#include "Models/Metrics/ProjectFinancialMonth.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a financial month";
}

ProjectFinancialMonth ProjectFinancialMonth::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectFinancialMonth m;
    m.month = StrictJson::string(o, u"month", record);
    m.mrr = StrictJson::optNumber(o, u"mrr", record);
    m.revenue = StrictJson::optNumber(o, u"revenue", record);
    m.expenses = StrictJson::optNumber(o, u"expenses", record);
    m.cashBalance = StrictJson::optNumber(o, u"cash_balance", record);
    m.profit = StrictJson::optNumber(o, u"profit", record);
    m.runway = StrictJson::optNumber(o, u"runway", record);
    m.runwayUnbounded = StrictJson::optBool(o, u"runway_unbounded", record);
    m.payingCustomers = StrictJson::optNumber(o, u"paying_customers", record);
    return m;
}
