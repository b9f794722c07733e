/*
 * Turns the raw values of project knowledge into words for the screen: topics into labels,
 * confidence into a label, glyph and tone, counts into suffixes, timestamps into short dates. The
 * functions keep no state between calls; only the topic list is held, built on the first call.
 */
#include "ViewModels/Market/ProjectKnowledgeTexts.h"

#include "Models/Foundation/LocalDay.h"

namespace ProjectKnowledgeTexts {

const QStringList& topics()
{
    static const QStringList list{QStringLiteral("product"),   QStringLiteral("pricing"),
                                  QStringLiteral("competitors"), QStringLiteral("customers"),
                                  QStringLiteral("market"),    QStringLiteral("channels"),
                                  QStringLiteral("operations"), QStringLiteral("other")};
    return list;
}

QString topicLabel(QStringView topic)
{
    QString out = topic.toString().replace(QLatin1Char('_'), QLatin1Char(' '));
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        // The rest of a word is lowered as well, so "API_keys" gives "Api Keys".
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

Confidence confidence(QStringView confidence)
{
    if (confidence == u"verified")
        return {QStringLiteral("verified"), QStringLiteral("\u2713"), Tone::Success};
    if (confidence == u"observed")
        return {QStringLiteral("from source"), QStringLiteral("\u25CF"), Tone::Success};
    if (confidence == u"inferred")
        return {QStringLiteral("inferred"), QStringLiteral("\u25D0"), Tone::Accent};
    // Everything else lands here, an empty or differently cased text included, so an unknown
    // confidence is shown as the least certain one.
    return {QStringLiteral("assumption"), QStringLiteral("\u25CB"), Tone::Warning};
}

QString countSuffix(qint64 count)
{
    // Zero and negative counts give an empty string, so the result can be appended to a label
    // unchecked.
    return count >= 1 ? QStringLiteral(" (%1)").arg(count) : QString();
}

// The activity feed dates its entries the same way.
QString day(QStringView timestamp, const QDateTime& now, const QLocale& locale, const QTimeZone& zone)
{
    return LocalDay::clockOrDay(timestamp, now, locale, zone);
}

} // namespace ProjectKnowledgeTexts
