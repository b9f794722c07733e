#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

Q_DECLARE_METATYPE(QList<ChatMessage>)

// Chat messages and rows for the transcript's tests. Metadata is written with single
// quotes ({'kind':'x'}) and read as JSON; an empty text means no metadata.
namespace Fixtures {

inline JSONObject json(const QString& singleQuoted)
{
    if (singleQuoted.isEmpty())
        return {};
    QByteArray text = singleQuoted.toUtf8();
    text.replace('\'', '"');
    return *JSONValue::parse(text).objectValue();
}

inline ChatMessage message(qint64 id, const QString& role, const QString& content, const QString& metadata = {})
{
    ChatMessage m;
    m.id = id;
    m.role = role;
    m.content = content;
    m.metadata.raw = json(metadata);
    return m;
}

// A work step that presents as progress (running unless the metadata gives a status).
inline ChatMessage step(qint64 id, const QString& metadata = {}, const QString& content = QStringLiteral("Working"))
{
    return message(id, QStringLiteral("step"), content, metadata);
}

// A finished step of a side-effect tool: presents as an event. With a tool whose name
// holds "delegate" (or teammate, worker, handoff, background) it is a collaboration event.
inline ChatMessage stepEvent(qint64 id, const QString& tool, const QString& extra = {})
{
    QString metadata = QStringLiteral("{'tool':'%1','status':'done'").arg(tool);
    if (!extra.isEmpty())
        metadata += QLatin1Char(',') + extra;
    return message(id, QStringLiteral("step"), QStringLiteral("Done"), metadata + QLatin1Char('}'));
}

inline ChatMessage reply(qint64 id, const QString& content = QStringLiteral("Here you are."), const QString& metadata = {})
{
    return message(id, QStringLiteral("assistant"), content, metadata);
}

inline ChatMessage user(qint64 id, const QString& content = QStringLiteral("Please go ahead."))
{
    return message(id, QStringLiteral("user"), content);
}

// An assistant message that presents as an artifact (a document) or as media (an image).
inline ChatMessage artifact(qint64 id)
{
    return reply(id, QStringLiteral("The sheet is ready."),
                 QStringLiteral("{'document':{'filename':'Sheet %1.xlsx','url':'https://files.example.com/d/%1'}}").arg(id));
}
inline ChatMessage media(qint64 id)
{
    return reply(id, QStringLiteral("Mock-up"),
                 QStringLiteral("{'image':{'url':'https://files.example.com/i/%1.png','name':'Mock-up'}}").arg(id));
}

// A spend line (usage) with the given "cost_usd" value, written as JSON.
inline ChatMessage usage(qint64 id, const QString& costJSON)
{
    return reply(id, QString(), QStringLiteral("{'kind':'turn_spend','cost_usd':%1}").arg(costJSON));
}

// A service notice.
inline ChatMessage notice(qint64 id)
{
    return reply(id, QStringLiteral("Lesson noted."), QStringLiteral("{'kind':'team_lesson'}"));
}

// The rows written compactly, for comparing with an expected layout: a single row as its
// message's id, a step group as its ids in brackets, chips in braces, a review as "R"
// and its run id: "1 [2,3,4] {5,6} Rrun-1".
inline QString shape(const QList<ChatRowItem>& rows)
{
    QStringList out;
    for (const ChatRowItem& row : rows) {
        QStringList ids;
        for (const ChatMessage& m : row.messages())
            ids.append(QString::number(m.id));
        switch (row.kind()) {
        case ChatRowItem::Kind::single: out.append(ids.join(QLatin1Char(','))); break;
        case ChatRowItem::Kind::stepGroup: out.append(QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')); break;
        case ChatRowItem::Kind::artifactChips: out.append(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')); break;
        case ChatRowItem::Kind::goalReview: out.append(QLatin1Char('R') + row.review()->runId); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

inline QString ids(const QList<ChatMessage>& messages)
{
    QStringList out;
    for (const ChatMessage& m : messages)
        out.append(QString::number(m.id));
    return out.join(QLatin1Char(' '));
}

} // namespace Fixtures
