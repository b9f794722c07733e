/*
 * Turns one JSON cell value into display text by its kind; the locale affects numbers alone.
 */
#include "Models/Artifacts/ChatTableCellText.h"

#include <QStringList>

namespace ChatTableCellText {

QString display(const std::optional<JSONValue>& value, const QLocale& locale)
{
    if (!value)
        return QStringLiteral("\u2014");
    switch (value->kind()) {
    case JSONValue::Kind::Null:
        return QStringLiteral("\u2014");
    case JSONValue::Kind::String:
        return *value->stringValue();
    case JSONValue::Kind::Number:
        // Whole numbers are printed as integers. Others use fixed notation, without an exponent,
        // and the fewest digits that still identify the value, so 2.5 does not become 2.500000.
        if (const std::optional<qint64> whole = value->integerValue())
            return locale.toString(*whole);
        return locale.toString(*value->numberValue(), 'f', QLocale::FloatingPointShortest);
    case JSONValue::Kind::Bool:
        return *value->boolValue() ? QStringLiteral("Yes") : QStringLiteral("No");
    case JSONValue::Kind::Object:
        return QStringLiteral("Structured value");
    case JSONValue::Kind::Array: {
        QStringList strings;
        // An array of "a", 1 and "b" gives "a, b"; one without strings gives empty text, not the
        // dash.
        for (const JSONValue& member : *value->arrayValue())
            if (const std::optional<QString> text = member.stringValue())
                strings.append(*text);
        return strings.join(QStringLiteral(", "));
    }
    }
    return {};
}

} // namespace ChatTableCellText
