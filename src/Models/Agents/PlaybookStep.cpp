#include "Models/Agents/PlaybookStep.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"
#include "Models/Text/UnicodeText.h"

#include <QTextBoundaryFinder>

namespace {

// The first `count` grapheme clusters of text, or nullopt when it has no more than that.
std::optional<QString> cutToGraphemes(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count) {
            const qsizetype end = finder.position();
            if (end >= text.size())
                return std::nullopt;
            return text.left(end);
        }
    }
    return std::nullopt;
}

} // namespace

PlaybookStep PlaybookStep::fromJson(const QJsonValue& value)
{
    if (value.isString()) {
        const QString text = value.toString();
        return {text.isEmpty() ? std::nullopt : std::optional<QString>(text)};
    }
    if (!value.isObject())
        throw DecodeError(QStringLiteral("A playbook step must be a string or an object."));
    const QJsonObject o = value.toObject();
    static const QString keys[] = {QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("prompt"),
                                   QStringLiteral("type")};
    // Keys are tried in order; a key that is tried must hold a string (or be missing or null).
    for (int i = 0; i < 4; ++i) {
        const std::optional<QString> text = StrictJson::optString(o, keys[i]);
        if (!text || text->isEmpty())
            continue;
        if (i == 2) {
            if (auto cut = cutToGraphemes(*text, promptLabelLength))
                return {*cut + QChar(0x2026)};
        }
        return {*text};
    }
    return {std::nullopt};
}

bool PlaybookStep::operator==(const PlaybookStep& other) const
{
    return UnicodeText::equivalent(name, other.name);
}
