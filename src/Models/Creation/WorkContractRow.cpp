/*
 * Turns a free-form profile object into labelled rows by walking a fixed table. For each label the
 * keys are tried in the order listed, and usableValue() both decides whether a key counts and
 * formats what it holds. The table alone sets labels, row order and key preference.
 */
#include "Models/Creation/WorkContractRow.h"

#include <QStringList>

namespace {

struct ContractField {
    const char* label;
    QList<const char*> keys;
};

// Built on the first call and shared by reference afterwards; the pointers in it refer to string
// literals, which last as long as the program.
const QList<ContractField>& contractFields()
{
    static const QList<ContractField> fields{
        {"Outcome", {"outcome"}},
        {"Audience", {"audience"}},
        {"Responsibilities", {"responsibilities"}},
        {"Inputs", {"inputs", "shared_inputs"}},
        {"Deliverables", {"deliverables", "final_deliverables"}},
        {"Quality bar", {"quality_bar"}},
        {"Can act without approval", {"act_without_approval"}},
        {"Ask before", {"ask_before", "approval_rules"}},
        {"Escalate when", {"escalation_triggers"}},
        {"Collaboration & handoffs", {"collaboration", "handoff_rules"}},
    };
    return fields;
}

// The value one key gives, as shown; nothing when the key is missing or unusable.
std::optional<QString> usableValue(const JSONValue::Object& profile, const QString& key)
{
    const auto found = profile.constFind(key);
    if (found == profile.constEnd())
        return std::nullopt;
    // With "inputs" empty and "shared_inputs" set to "brief", the Inputs row shows "brief". Blanks
    // are not trimmed, so a text of blanks counts as usable.
    if (const auto text = found->stringValue())
        return text->isEmpty() ? std::nullopt : text;
    const JSONValue::Array* items = found->arrayValue();
    if (!items)
        return std::nullopt;
    QStringList lines;
    for (const JSONValue& item : *items) {
        if (const auto text = item.stringValue(); text && !text->isEmpty())
            lines << *text;
    }
    if (lines.isEmpty())
        return std::nullopt;
    // Counted after filtering: ["a", 3, ""] gives plain "a", while ["a", "b"] gives two bulleted
    // lines.
    if (lines.size() == 1)
        return lines.first();
    for (QString& line : lines)
        line.prepend(QStringLiteral("\u2022 "));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QList<WorkContractRow> qxWorkContractRows(const std::optional<JSONValue>& profile)
{
    QList<WorkContractRow> rows;
    const JSONValue::Object* object = profile ? profile->objectValue() : nullptr;
    if (!object)
        return rows;
    for (const ContractField& field : contractFields()) {
        for (const char* key : field.keys) {
            if (auto value = usableValue(*object, QLatin1String(key))) {
                rows.append({QLatin1String(field.label), std::move(*value)});
                // Without this, a profile holding both keys would get two rows with one label.
                break;
            }
        }
    }
    return rows;
}
