#pragma once

#include "Models/Market/ProjectKnowledgeItem.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>

// How the Knowledge tab words what the service knows: the fixed topics and their labels,
// how sure a fact is, and the short date of a timestamp.
namespace ProjectKnowledgeTexts {

// The topics of the filter and of the add form, in menu order.
const QStringList& topics();

// "pricing" → "Pricing", "go_to_market" → "Go To Market": underscores become spaces and
// every word is capitalised (the rest of it lower case).
QString topicLabel(QStringView topic);

// How sure the service is of a fact, by exact comparison of its confidence.
enum class Tone { Success, Accent, Warning };
struct Confidence {
    QString label;
    QString glyph;
    Tone tone;
};
Confidence confidence(QStringView confidence);

// " (12)" for a topic counted 1 or more times, else empty.
QString countSuffix(qint64 count);

// "HH:mm" when the instant falls on the day of `now` in `zone`, else "d MMM", in `locale`;
// empty for a text that is not an internet date-time.
QString day(QStringView timestamp, const QDateTime& now = QDateTime::currentDateTime(),
            const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace ProjectKnowledgeTexts
