#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>
#include <QUuid>

// One step of a worker's pipeline as the builder edits it: a reasoning step ("llm"), a
// browsing step ("browse") or a tool call ("tool"). A step keeps every field whatever its
// type, so switching the type back and forth loses nothing; only its type's fields are sent.
struct WorkerStepDraft {
    QUuid id = QUuid::createUuid(); // the editor's own; never sent
    QString type = QStringLiteral("llm");
    QString name;
    QString prompt;
    QString url;
    QString instructions;
    QString toolId;
    QString argsJSON = QStringLiteral("{}");

    // "Collect source" (browse), "Deliver result" (tool), else "Reason over results".
    static QString defaultName(const QString& type);
    static bool isDefaultName(const QString& name);
    // Whether the builder knows the type ("llm", "browse" or "tool").
    static bool isKnownType(const QString& type);

    // A step made from one element of a playbook (anything but an object reads as an empty
    // one), with a new id.
    static WorkerStepDraft from(const JSONValue& element);
    // The name sent: as typed while it holds more than blanks (line breaks count as text),
    // else the type's default.
    QString effectiveName() const;
    // The playbook element; a tool step whose arguments are not a JSON object throws
    // WorkerBuilderError.
    JSONValue toJSON() const;

    bool operator==(const WorkerStepDraft&) const = default;
};
