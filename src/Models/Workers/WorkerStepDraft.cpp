/*
 * Converts between a playbook's JSON elements and editable steps. Reading is lenient: from()
 * replaces what it cannot use with a default. Writing is strict about a tool's arguments, since
 * argsJSON is plain text that is parsed only in toJSON(). A type added to isKnownType() also needs
 * its own branches in defaultName() and toJSON(), which treat whatever they don't recognise as
 * "llm".
 */
#include "Models/Workers/WorkerStepDraft.h"

#include "Core/Foundation/DecodeError.h"
#include "Models/Chat/MessageMetadata.h"
#include "Models/Text/TextTrim.h"
#include "Models/Workers/WorkerBuilderError.h"

namespace {

QString text(const JSONObject& o, const QString& key)
{
    return MessageMetadata::text(o, key).value_or(QString());
}

} // namespace

QString WorkerStepDraft::defaultName(const QString& type)
{
    if (type == QLatin1String("browse"))
        return QStringLiteral("Collect source");
    if (type == QLatin1String("tool"))
        return QStringLiteral("Deliver result");
    return QStringLiteral("Reason over results");
}

bool WorkerStepDraft::isDefaultName(const QString& name)
{
    // These texts must stay identical to the ones defaultName() returns, or a default name would
    // pass for one the user typed.
    return name == QLatin1String("Collect source") || name == QLatin1String("Deliver result")
        || name == QLatin1String("Reason over results");
}

bool WorkerStepDraft::isKnownType(const QString& type)
{
    return type == QLatin1String("llm") || type == QLatin1String("browse") || type == QLatin1String("tool");
}

WorkerStepDraft WorkerStepDraft::from(const JSONValue& element)
{
    static const JSONObject none;
    const JSONObject& o = element.objectValue() ? *element.objectValue() : none;
    WorkerStepDraft step;
    const QString type = text(o, QStringLiteral("type"));
    // An unknown type such as "email" becomes "llm" here and is written back as "llm".
    step.type = isKnownType(type) ? type : QStringLiteral("llm");
    step.name = text(o, QStringLiteral("name"));
    const auto prompt = MessageMetadata::text(o, QStringLiteral("prompt"));
    // The instructions stand in only when no prompt value is returned; an empty prompt that is
    // returned stays empty.
    step.prompt = prompt ? *prompt : text(o, QStringLiteral("instructions"));
    step.url = text(o, QStringLiteral("url"));
    step.instructions = text(o, QStringLiteral("instructions"));
    step.toolId = text(o, QStringLiteral("tool_id"));
    // Without "args" the member's initial "{}" stays, which toJSON() accepts.
    if (const auto args = o.constFind(QStringLiteral("args")); args != o.constEnd()) {
        try {
            step.argsJSON = QString::fromUtf8(args->serialize());
        } catch (...) {
            step.argsJSON = QStringLiteral("{}");
        }
    }
    return step;
}

QString WorkerStepDraft::effectiveName() const
{
    // Only the test ignores blanks: a name like " Ada " is returned with its spaces.
    return TextTrim::isBlank(name) ? defaultName(type) : name;
}

JSONValue WorkerStepDraft::toJSON() const
{
    const QString shown = effectiveName();
    if (type == QLatin1String("browse"))
        return JSONObject{{QStringLiteral("type"), QStringLiteral("browse")},
                          {QStringLiteral("name"), shown},
                          {QStringLiteral("url"), url},
                          {QStringLiteral("instructions"), instructions}};
    if (type == QLatin1String("tool")) {
        JSONValue args;
        try {
            args = JSONValue::parse(argsJSON.toUtf8());
        } catch (const DecodeError&) {
            throw WorkerBuilderError(shown);
        }
        // Parsing alone is not enough: "[1]" is valid JSON but not an object.
        if (!args.objectValue())
            throw WorkerBuilderError(shown);
        return JSONObject{{QStringLiteral("type"), QStringLiteral("tool")},
                          {QStringLiteral("name"), shown},
                          {QStringLiteral("tool_id"), toolId},
                          {QStringLiteral("args"), args}};
    }
    return JSONObject{
        {QStringLiteral("type"), QStringLiteral("llm")}, {QStringLiteral("name"), shown}, {QStringLiteral("prompt"), prompt}};
}
