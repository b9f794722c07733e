/*
 * Supplies the keys of the monthly financial figures in two fixed lists, and a label for a key.
 * The lists and the label table are static locals built on first use, so the returned references
 * stay valid for later calls.
 */
#include "Services/Metrics/ProjectFinancialKeys.h"

#include "Models/Text/Graphemes.h"

#include <QHash>

namespace ProjectFinancialKeys {

const QStringList& core()
{
    static const QStringList keys{QStringLiteral("mrr"), QStringLiteral("revenue"), QStringLiteral("expenses"),
                                  QStringLiteral("cash_balance")};
    return keys;
}

const QStringList& extended()
{
    static const QStringList keys{QStringLiteral("paying_customers"), QStringLiteral("new_mrr"),
                                  QStringLiteral("churned_mrr"), QStringLiteral("expansion_mrr"),
                                  QStringLiteral("contraction_mrr")};
    return keys;
}

QString label(const QString& key)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("mrr"), QStringLiteral("MRR")},
        {QStringLiteral("revenue"), QStringLiteral("Revenue")},
        {QStringLiteral("expenses"), QStringLiteral("Expenses")},
        {QStringLiteral("cash_balance"), QStringLiteral("Cash balance")},
        {QStringLiteral("paying_customers"), QStringLiteral("Paying customers")},
        {QStringLiteral("new_mrr"), QStringLiteral("New MRR")},
        {QStringLiteral("churned_mrr"), QStringLiteral("Churned MRR")},
        {QStringLiteral("expansion_mrr"), QStringLiteral("Expansion MRR")},
        {QStringLiteral("contraction_mrr"), QStringLiteral("Contraction MRR")},
    };
    const auto found = labels.constFind(key);
    if (found != labels.constEnd())
        return *found;
    // Reached for keys outside the table; the copy is needed because replace works in place.
    // "gross_margin" becomes "Gross Margin". The table is still needed for the known keys, as this
    // rule would turn "mrr" into "Mrr" and "cash_balance" into "Cash Balance".
    return Graphemes::capitalizedWords(QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

} // namespace ProjectFinancialKeys
