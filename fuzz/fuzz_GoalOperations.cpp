// The replies of a project goal's operation cards (its cycles and its plan of work) read as
// the service's replies are read: any body either decodes or fails as a decoding error, and
// nothing crashes or hangs. Whatever decodes writes itself back as an equal record whose
// text reads back as that record again, and the lines the cards show are made from it
// without a failure. The same input as the employee's service and example tasks gives six
// to eight distinct, trimmed goal ideas.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Goals/GoalIdeas.h"
#include "Models/Goals/GoalRunsResponse.h"
#include "Models/Goals/GoalWorkPlan.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonDocument>
#include <QSet>

using FuzzInput::require;

namespace {

template <class T>
void roundTrip(const T& record)
{
    const QJsonObject encoded = record.toJson();
    require(T::fromJson(encoded) == record);
    require(qHash(T::fromJson(encoded)) == qHash(record));
    const QByteArray wire = QJsonDocument(encoded).toJson(QJsonDocument::Compact);
    require(T::fromJson(Json::parseDocument(wire)) == record);
}

void cycles(const QJsonValue& value)
{
    const std::optional<GoalRunsResponse> response = FuzzJson::decoded<GoalRunsResponse>(value);
    if (!response)
        return;
    require(response->readable || response->runs.isEmpty());
    for (const QList<GoalRun>& list : response->runs)
        for (const GoalRun& run : list) {
            roundTrip(run);
            const QString actions = run.actionsLine();
            require(actions.isEmpty() == (run.actionCount < 1));
            if (const std::optional<QString> failure = run.failureLine())
                require(run.failed() && !failure->isEmpty());
        }
}

void workPlan(const QJsonValue& value)
{
    const std::optional<GoalWorkPlanState> state = FuzzJson::decoded<GoalWorkPlanState>(value);
    if (!state)
        return;
    roundTrip(*state);
    if (!state->plan)
        return;
    require(state->plan->payingItems() <= state->plan->items.size());
    for (const GoalWorkPlanItem& item : state->plan->items)
        require(!item.assigneeLine().isEmpty());
}

void ideas(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList chips = GoalIdeas::chips(lines.value(0), lines.mid(1));
    require(chips.size() >= 6 && chips.size() <= GoalIdeas::maxChips);
    QSet<QString> keys;
    for (const QString& chip : chips) {
        require(!chip.isEmpty() && chip == chip.simplified());
        keys.insert(chip.toLower());
    }
    require(keys.size() == chips.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    ideas(text);
    const QByteArray bytes = text.toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    const QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    cycles(value);
    workPlan(value);
    if (document.isObject()) {
        // The same body as one cycle and as one plan, too.
        (void)FuzzJson::decoded<GoalRun>(value);
        (void)FuzzJson::decoded<GoalWorkPlan>(value);
    }
    return 0;
}
