#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the review of a generated worker shows, read from the loose description the service
// generated: who the worker is, when it runs, its profile, skills, knowledge, rules, tools,
// proposed connections and instructions, and four summary tiles. It never fails: a key
// that is missing, blank or of another type gives an empty text, an empty list or a fixed
// fallback. Every text is trimmed of white space and line breaks. The step count and the
// tools come from the playbook given (the steps as edited), the rest from the draft.
struct WorkerReviewSnapshot {
    struct Section {
        QString id;
        QString title;
        QStringList items; // never empty
        bool operator==(const Section&) const = default;
    };
    struct Skill {
        QString id; // "skill-" + its position in the list the draft gave + "-" + name
        QString name; // never empty
        QString description;
        QString content;
        bool operator==(const Skill&) const = default;
    };
    struct Service {
        QString id; // "service-" + its position + "-" + name
        QString name; // never empty
        QString detail; // slug, "auth: …" and base address, " · " between those present
        bool operator==(const Service&) const = default;
    };
    struct Summary {
        QString id;
        QString label;
        QString value;
        bool operator==(const Summary&) const = default;
    };

    QString role;
    QString description;
    QString runMode;
    QString runDetail;
    QString outcome;
    QString audience;
    QList<Section> profileSections;
    QList<Skill> skills;
    QString knowledgeBase;
    QStringList knowledgeSources; // http and https addresses only
    QStringList constraints;
    QStringList tools;
    QList<Service> services;
    QString systemPrompt;
    QString responseLanguage;
    qint64 stepCount = 0;

    WorkerReviewSnapshot() = default;
    // `playbook`: the steps as JSON objects; none reads the draft's own "playbook".
    WorkerReviewSnapshot(const JSONObject& draft, const std::optional<JSONValue::Array>& playbook);

    // Deliverables, pipeline, skills and knowledge, always in that order.
    QList<Summary> summary() const;

    // A label for how a trigger starts the worker: "Scheduled", "Daily", "Every n days",
    // "Hourly", "Every n hours", "Every n min" (the interval truncated to whole minutes),
    // "Event", "Webhook" or "Manual"; the type is compared exactly.
    static QString runModeFor(const QString& type, const std::optional<JSONValue>& interval);
    // One sentence on when the worker runs.
    static QString runDetailFor(const QString& type, const QString& mode, const JSONObject& trigger);
    // A string, or the strings of an array, trimmed, blank ones dropped; anything else none.
    static QStringList strings(const std::optional<JSONValue>& value);

    bool operator==(const WorkerReviewSnapshot&) const = default;
};
