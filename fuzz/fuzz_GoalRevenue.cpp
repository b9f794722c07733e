// The revenue panel and proposals replies read as the service's replies are read, and the
// owner's attestation fields checked as the form checks them: any body either decodes or
// fails as a decoding error, and nothing crashes or hangs. A panel's texts are made from it
// without a failure; an amount that reads is a finite number above zero written in decimal
// digits only; the check passes exactly when all three fields read.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Goals/GoalProposalsState.h"
#include "Models/Goals/GoalRevenue.h"
#include "Models/Goals/GoalRevenueResponse.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/TextTrim.h"

#include <cmath>

using FuzzInput::require;

namespace {

void panel(const QJsonValue& value)
{
    const std::optional<GoalRevenueResponse> response = FuzzJson::decoded<GoalRevenueResponse>(value);
    if (!response)
        return;
    if (response->play)
        require(!response->play->summary().isEmpty());
    for (const GoalRevenueTransition& step : response->transitions) {
        require(step.label().contains(QStringLiteral(" \u2192 ")));
        (void)step.proofLine();
        (void)step.id();
    }
}

void proposals(const QJsonValue& value)
{
    const std::optional<GoalProposalsState> state = FuzzJson::decoded<GoalProposalsState>(value);
    if (!state)
        return;
    for (const GoalProposal& proposal : state->pendingOnes())
        require(proposal.status == QLatin1String("pending"));
}

// The input's first three lines as reference, amount and currency.
void attestation(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString bankRef = lines.value(0);
    const QString amountText = lines.value(1);
    const QString currency = lines.value(2);
    const std::optional<double> amount = GoalRevenue::amount(amountText);
    if (amount) {
        require(std::isfinite(*amount) && *amount > 0);
        for (const QChar c : amountText)
            require(c.isSpace() || QStringLiteral("0123456789+-.,eE").contains(c));
    }
    const bool passes = !bankRef.trimmed().isEmpty() && amount
        && Graphemes::count(TextTrim::spacesAndTabs(currency)) == 3;
    require(GoalRevenue::attestProblem(bankRef, amountText, currency).has_value() != passes);
    (void)GoalRevenue::stageLabel(bankRef);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    attestation(FuzzInput::text(data, size));
    const std::optional<QJsonValue> value = FuzzJson::document(data, size);
    if (!value)
        return 0;
    panel(*value);
    proposals(*value);
    return 0;
}
