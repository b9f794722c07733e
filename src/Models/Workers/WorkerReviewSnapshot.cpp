/*
 * Reads a worker draft once, in the constructor, into plain display fields that no longer depend
 * on the draft. The file-local readers turn absent or mistyped keys into empty results, and
 * strings() flattens text or arrays into clean lists. The trigger passes through runModeFor first,
 * because runDetailFor builds its schedule sentence from that label. Tools are derived from the
 * steps by WorkerDraftRules::agentTools. summary() then works from the stored fields alone, so it
 * can be called at any time, even on a default-constructed snapshot.
 */
#include "Models/Workers/WorkerReviewSnapshot.h"

#include "Models/Workers/WorkerDraftRules.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Tells an absent key from one holding null or an empty list, which decides whether a profile
// section's fallback key is read.
std::optional<JSONValue> valueAt(const JSONObject& o, const QString& key)
{
    const auto found = o.constFind(key);
    if (found == o.constEnd())
        return std::nullopt;
    return *found;
}

// The string at a key, trimmed; empty when absent or of another type.
QString textAt(const JSONObject& o, const QString& key)
{
    const auto found = o.constFind(key);
    if (found == o.constEnd())
        return {};
    return found->stringValue().value_or(QString()).trimmed();
}

// Unlike textAt, this keeps "no string here" apart from an empty string and does not trim, so
// callers can choose between two keys before cleaning the text.
std::optional<QString> stringAt(const JSONObject& o, const QString& key)
{
    const auto found = o.constFind(key);
    if (found == o.constEnd())
        return std::nullopt;
    return found->stringValue();
}

// The result refers into the given object or to a shared empty one, so it must not be used after
// that object is gone.
const JSONObject& objectAt(const JSONObject& o, const QString& key)
{
    static const JSONObject none;
    const auto found = o.constFind(key);
    return found != o.constEnd() && found->objectValue() ? *found->objectValue() : none;
}

// Null means no array at the key, which differs from a pointer to an empty array: the skills
// fallback depends on that difference. The pointer belongs to the object passed in.
const JSONValue::Array* arrayAt(const JSONObject& o, const QString& key)
{
    const auto found = o.constFind(key);
    return found != o.constEnd() ? found->arrayValue() : nullptr;
}

// Keeps the JSON value instead of a double so that runModeFor can still ask for the exact integer.
std::optional<JSONValue> numberAt(const JSONObject& o, const QString& key)
{
    const auto found = o.constFind(key);
    if (found == o.constEnd() || !found->numberValue())
        return std::nullopt;
    return *found;
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 sources".
QString counted(qint64 count, const char* one, const char* many)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

// The label of a whole number of minutes, above zero or zero itself.
template <class Number>
QString everyLabel(Number minutes, const std::function<QString(Number)>& written,
                   const std::function<bool(Number, int)>& divisible)
{
    // Days must be tested before hours, since every multiple of 1440 is also a multiple of 60:
    // 2880 gives "Every 2 days", not "Every 48 hours". 1500 is no whole number of days and gives
    // "Every 25 hours"; 90 fits neither and gives "Every 90 min".
    if (minutes == Number(1440))
        return QStringLiteral("Daily");
    if (minutes > Number(1440) && divisible(minutes, 1440))
        return QStringLiteral("Every ") + written(minutes / Number(1440)) + QStringLiteral(" days");
    if (minutes == Number(60))
        return QStringLiteral("Hourly");
    if (minutes > Number(60) && divisible(minutes, 60))
        return QStringLiteral("Every ") + written(minutes / Number(60)) + QStringLiteral(" hours");
    return QStringLiteral("Every ") + written(minutes) + QStringLiteral(" min");
}

// The id is matched by summary() to find the deliverables, so it is more than a display key.
struct SectionKeys {
    const char* id;
    const char* title;
    const char* key;
    const char* fallback; // read only when `key` is absent
};

// The order here is the order of the sections shown. As in any sized array, the 8 has to follow
// the rows, or the extra entries would hold null pointers.
constexpr std::array<SectionKeys, 8> sectionKeys{{
    {"responsibilities", "Responsibilities", "responsibilities", nullptr},
    {"inputs", "Inputs", "inputs", "shared_inputs"},
    {"deliverables", "Deliverables", "deliverables", "final_deliverables"},
    {"quality_bar", "Quality bar", "quality_bar", nullptr},
    {"act_without_approval", "Can act without approval", "act_without_approval", nullptr},
    {"ask_before", "Must ask before", "ask_before", "approval_rules"},
    {"escalation_triggers", "Escalates when", "escalation_triggers", nullptr},
    {"collaboration", "Collaboration and handoffs", "collaboration", "handoff_rules"},
}};

} // namespace

// One string becomes a list of one, so drafts may give either form. The array [" a ", 3, ""] gives
// just "a": numbers and blanks are skipped without rejecting the rest.
QStringList WorkerReviewSnapshot::strings(const std::optional<JSONValue>& value)
{
    if (!value)
        return {};
    if (const std::optional<QString> text = value->stringValue()) {
        const QString trimmed = text->trimmed();
        return trimmed.isEmpty() ? QStringList() : QStringList{trimmed};
    }
    QStringList out;
    if (const JSONValue::Array* items = value->arrayValue())
        for (const JSONValue& item : *items)
            if (const std::optional<QString> text = item.stringValue())
                if (const QString trimmed = text->trimmed(); !trimmed.isEmpty())
                    out << trimmed;
    return out;
}

// Only a "schedule" looks at the interval; an unknown type counts as "Manual". A missing, zero or
// negative interval still says "Scheduled", since no period can be named.
QString WorkerReviewSnapshot::runModeFor(const QString& type, const std::optional<JSONValue>& interval)
{
    if (type == QLatin1String("event"))
        return QStringLiteral("Event");
    if (type == QLatin1String("webhook"))
        return QStringLiteral("Webhook");
    if (type != QLatin1String("schedule"))
        return QStringLiteral("Manual");
    if (!interval || !interval->numberValue() || *interval->numberValue() <= 0)
        return QStringLiteral("Scheduled");
    // A whole number keeps every digit; a fraction is truncated toward zero. One past what a
    // 64-bit number holds is counted in floating point, where every such value is whole.
    std::optional<qint64> whole = interval->integerValue();
    const double truncated = std::trunc(*interval->numberValue());
    // The bound is 2 to the power 63, one above the largest qint64. Converting a double that large
    // would be undefined behaviour, so it goes to the floating-point branch below. An interval of
    // 90.7 becomes 90, and 0.5 becomes 0, shown as "Every 0 min".
    if (!whole && truncated < 9223372036854775808.0)
        whole = qint64(truncated);
    // The number type is written out because a lambda cannot be used to deduce it through
    // std::function.
    if (whole)
        return everyLabel<qint64>(
            *whole, [](qint64 n) { return QString::number(n); }, [](qint64 n, int by) { return n % by == 0; });
    // Format 'f' with no decimals writes all digits instead of an exponent, and std::fmod stands
    // in for %, which doubles do not have.
    return everyLabel<double>(
        truncated, [](double n) { return QString::number(n, 'f', 0); },
        [](double n, int by) { return std::fmod(n, double(by)) == 0; });
}

// The mode is used only for a schedule, where it is the label from runModeFor in lower case:
// "Every 2 hours" gives "Runs automatically every 2 hours."
QString WorkerReviewSnapshot::runDetailFor(const QString& type, const QString& mode, const JSONObject& trigger)
{
    if (type == QLatin1String("schedule"))
        return QStringLiteral("Runs automatically ") + mode.toLower() + QLatin1Char('.');
    if (type == QLatin1String("event")) {
        std::optional<QString> key = stringAt(trigger, QStringLiteral("eventKey"));
        if (!key)
            key = stringAt(trigger, QStringLiteral("event_key"));
        const QString trimmed = key.value_or(QString()).trimmed();
        // A blank key gets the general sentence, so empty quotation marks are never shown.
        if (!trimmed.isEmpty())
            return QStringLiteral("Starts when the \u201C") + trimmed + QStringLiteral("\u201D event is received.");
        return QStringLiteral("Starts when its configured event is received.");
    }
    if (type == QLatin1String("webhook"))
        return QStringLiteral("Starts when its webhook receives a request.");
    return QStringLiteral("Runs when you ask for it in chat or press Run.");
}

// Each group of fields is filled on its own, so a malformed part of the draft leaves its own
// fields empty without stopping the rest.
WorkerReviewSnapshot::WorkerReviewSnapshot(const JSONObject& draft, const std::optional<JSONValue::Array>& playbook)
{
    const JSONObject& trigger = objectAt(draft, QStringLiteral("trigger"));
    const QString type = stringAt(trigger, QStringLiteral("type"))
                             .value_or(stringAt(draft, QStringLiteral("trigger_type")).value_or(QStringLiteral("manual")));
    // Same lookup order as in WorkerDraftRules, so the review shows the interval that would be
    // saved with the worker.
    std::optional<JSONValue> interval = numberAt(trigger, QStringLiteral("intervalMinutes"));
    if (!interval)
        interval = numberAt(trigger, QStringLiteral("interval_minutes"));
    if (!interval)
        interval = numberAt(draft, QStringLiteral("schedule_interval_minutes"));

    role = textAt(draft, QStringLiteral("role"));
    description = textAt(draft, QStringLiteral("description"));
    runMode = WorkerReviewSnapshot::runModeFor(type, interval);
    runDetail = WorkerReviewSnapshot::runDetailFor(type, runMode, trigger);

    const JSONObject& profile = objectAt(draft, QStringLiteral("work_profile"));
    outcome = textAt(profile, QStringLiteral("outcome"));
    audience = textAt(profile, QStringLiteral("audience"));
    for (const SectionKeys& keys : sectionKeys) {
        std::optional<JSONValue> value = valueAt(profile, QLatin1String(keys.key));
        // The fallback depends on absence, not emptiness: an empty "inputs" list still hides
        // "shared_inputs".
        if (!value && keys.fallback)
            value = valueAt(profile, QLatin1String(keys.fallback));
        const QStringList items = strings(value);
        // Dropping empty sections here is what keeps Section::items from being empty.
        if (!items.isEmpty())
            profileSections << Section{QLatin1String(keys.id), QLatin1String(keys.title), items};
    }

    // "generated_skills" is the key buildPayload saves under, so a saved worker's skills can be
    // read as well as a fresh draft's. An empty "skills" array counts as found and stops the
    // fallback.
    const JSONValue::Array* skillList = arrayAt(draft, QStringLiteral("skills"));
    if (!skillList)
        skillList = arrayAt(draft, QStringLiteral("generated_skills"));
    if (skillList) {
        for (qsizetype p = 0; p < skillList->size(); ++p) {
            const JSONValue& element = skillList->at(p);
            Skill skill;
            // A plain string supplies only a name, an object all three texts. Any other element
            // leaves the name empty and is skipped below.
            if (const std::optional<QString> text = element.stringValue()) {
                skill.name = text->trimmed();
            } else if (const JSONObject* object = element.objectValue()) {
                skill.name = textAt(*object, QStringLiteral("name"));
                skill.description = textAt(*object, QStringLiteral("description"));
                skill.content = textAt(*object, QStringLiteral("content"));
            }
            if (skill.name.isEmpty())
                continue;
            // The position counts skipped entries too and keeps equal names apart: "A", a blank
            // and "A" give "skill-0-A" and "skill-2-A".
            skill.id = QStringLiteral("skill-") + QString::number(p) + QLatin1Char('-') + skill.name;
            skills << skill;
        }
    }

    knowledgeBase = textAt(draft, QStringLiteral("knowledge_base"));
    // "http" or "https" in any letter case, spelt out: a case-insensitive pattern would also
    // take the long s (U+017F) for an "s".
    static const QRegularExpression web(QStringLiteral("^[Hh][Tt][Tt][Pp][Ss]?://"));
    // The sources arrive trimmed, so the anchored pattern is not defeated by leading spaces. Their
    // order is kept, and duplicates stay.
    for (const QString& source : strings(valueAt(draft, QStringLiteral("knowledge_urls"))))
        if (web.match(source).hasMatch())
            knowledgeSources << source;
    constraints = strings(valueAt(draft, QStringLiteral("constraints")));
    systemPrompt = textAt(draft, QStringLiteral("system_prompt"));
    responseLanguage = textAt(draft, QStringLiteral("response_language"));

    const JSONValue::Array* own = arrayAt(draft, QStringLiteral("playbook"));
    // A playbook passed in wins even when it is empty, so removing every step shows none rather
    // than bringing back the draft's own.
    const JSONValue::Array steps = playbook ? *playbook : own ? *own : JSONValue::Array();
    stepCount = steps.size();
    // Without a step there is no pipeline whose tools to show (the derivation would still
    // name the four every worker carries).
    if (!steps.isEmpty())
        for (const QString& tool : WorkerDraftRules::agentTools(steps))
            if (!tools.contains(tool))
                tools << tool;

    if (const JSONValue::Array* proposed = arrayAt(draft, QStringLiteral("proposed_services"))) {
        for (qsizetype p = 0; p < proposed->size(); ++p) {
            const JSONObject* object = proposed->at(p).objectValue();
            if (!object)
                continue;
            const std::optional<QString> label = stringAt(*object, QStringLiteral("label"));
            // The slug stands in only when the label is absent or not a string; a blank label
            // leaves the name empty and the entry is skipped.
            const QString name = (label ? *label : stringAt(*object, QStringLiteral("slug")).value_or(QString())).trimmed();
            if (name.isEmpty())
                continue;
            // Collecting the parts first means an absent one leaves no stray separator: slug "crm"
            // with schemes "oauth2" and "basic" and no base address gives "crm · auth: oauth2,
            // basic".
            QStringList parts;
            if (const QString slug = textAt(*object, QStringLiteral("slug")); !slug.isEmpty())
                parts << slug;
            if (const QStringList auth = strings(valueAt(*object, QStringLiteral("auth_schemes"))); !auth.isEmpty())
                parts << QStringLiteral("auth: ") + auth.join(QStringLiteral(", "));
            if (const QString base = textAt(*object, QStringLiteral("base_url")); !base.isEmpty())
                parts << base;
            services << Service{QStringLiteral("service-") + QString::number(p) + QLatin1Char('-') + name, name,
                                parts.join(QStringLiteral(" \u00B7 "))};
        }
    }
}

// Builds the four tiles anew on each call, so they follow later changes to the public fields.
QList<WorkerReviewSnapshot::Summary> WorkerReviewSnapshot::summary() const
{
    // The section does not exist when it has no items, so the zero set here stands and the tile
    // reads "0 defined results".
    qint64 deliverables = 0;
    for (const Section& section : profileSections)
        if (section.id == QLatin1String("deliverables")) {
            deliverables = section.items.size();
            break;
        }
    // The two halves are independent: sources are counted even without a knowledge base, as in "No
    // knowledge base · 1 source".
    const QString knowledge = (knowledgeBase.isEmpty() ? QStringLiteral("No knowledge base") : QStringLiteral("Knowledge base"))
        + QStringLiteral(" \u00B7 ") + counted(knowledgeSources.size(), "source", "sources");
    return {
        {QStringLiteral("deliverables"), QStringLiteral("Deliverables"),
         QString::number(deliverables) + QStringLiteral(" defined ") + QLatin1String(deliverables == 1 ? "result" : "results")},
        {QStringLiteral("pipeline"), QStringLiteral("Pipeline"),
         QString::number(stepCount) + QStringLiteral(" full ") + QLatin1String(stepCount == 1 ? "step" : "steps")},
        {QStringLiteral("skills"), QStringLiteral("Skills"), counted(skills.size(), "procedure", "procedures")},
        {QStringLiteral("knowledge"), QStringLiteral("Knowledge"), knowledge},
    };
}
