#pragma once

#include "Models/Markdown/ReportDocumentParser.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

// The fixed patterns of the Markdown dialect as the platform's engine (ICU) reads them,
// to hold the linear hand-written searches against: "\s" is [\t\n\f\r\p{Z}] there, "\S"
// its complement. Shared by the tests and the fuzz targets.
inline QRegularExpression icuReading(const char* pattern, bool ignoreCase)
{
    const QString p = QString::fromUtf8(pattern);
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == u'\\' && i + 1 < p.size()) {
            if (p[i + 1] == u's')
                out += inClass ? QStringLiteral("\\t\\n\\f\\r\\p{Z}") : QStringLiteral("[\\t\\n\\f\\r\\p{Z}]");
            else if (p[i + 1] == u'S' && !inClass)
                out += QStringLiteral("[^\\t\\n\\f\\r\\p{Z}]");
            else
                out += p.sliced(i, 2);
            ++i;
            continue;
        }
        if (p[i] == u'[' && !inClass)
            inClass = true;
        else if (p[i] == u']' && inClass)
            inClass = false;
        out += p[i];
    }
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(out, options);
}

// Where the matches of a pattern lie, in text order (UTF-16 offsets, end excluded).
inline QList<std::pair<qsizetype, qsizetype>> matchSpans(const QRegularExpression& re, QStringView text)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        spans.append({m.capturedStart(), m.capturedEnd()});
    }
    return spans;
}

// Markdown links as "whole | label | address": the pattern's matches, and those found by
// the report parser.
inline QStringList linkMatches(const QRegularExpression& re, QStringView text)
{
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append(m.captured(0) + u'\x01' + m.captured(1) + u'\x01' + m.captured(2));
    }
    return out;
}
inline QStringList linksFound(QStringView text)
{
    QStringList out;
    for (const auto& link : ReportDocumentParser::markdownLinks(text))
        out.append(link.whole.toString() + u'\x01' + link.label.toString() + u'\x01' + link.address.toString());
    return out;
}
