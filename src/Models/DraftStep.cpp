#include "Models/DraftStep.h"

#include <QTextBoundaryFinder>

namespace {

std::optional<QString> textMember(const JSONValue& element, const QString& key)
{
    if (const auto member = element[key])
        return member->stringValue();
    return std::nullopt;
}

// Every word (a run without white space) with its first user-perceived character
// upper-cased and the rest lower-cased; the white space stays as it is.
QString capitalizedWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    bool wordStart = true;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        const QString grapheme = text.mid(start, end - start);
        start = end;
        if (grapheme.front().isSpace()) {
            out += grapheme;
            wordStart = true;
            continue;
        }
        out += wordStart ? grapheme.toUpper() : grapheme.toLower();
        wordStart = false;
    }
    return out;
}

} // namespace

DraftStep DraftStep::fromPlaybookElement(int index, const JSONValue& element)
{
    DraftStep step;
    step.index = index;
    step.type = QStringLiteral("step");
    if (!element.objectValue())
        return step;
    step.type = textMember(element, QStringLiteral("type")).value_or(step.type);
    step.name = textMember(element, QStringLiteral("name"));
    if (step.type == QLatin1String("llm"))
        step.detail = textMember(element, QStringLiteral("prompt"));
    else if (step.type == QLatin1String("tool"))
        step.detail = textMember(element, QStringLiteral("tool_id"));
    else if (step.type == QLatin1String("browse")) {
        step.detail = textMember(element, QStringLiteral("url"));
        if (!step.detail)
            step.detail = textMember(element, QStringLiteral("service_slug"));
    }
    return step;
}

QString DraftStep::typeLabel() const
{
    if (type == QLatin1String("llm"))
        return QStringLiteral("LLM");
    if (type == QLatin1String("tool"))
        return QStringLiteral("Tool");
    if (type == QLatin1String("browse"))
        return QStringLiteral("Browse");
    return capitalizedWords(type);
}
