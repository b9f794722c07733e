#include "Models/Text/CyrillicScript.h"

#include <QRegularExpression>

namespace CyrillicScript {

bool occursIn(const QString& text)
{
    // A bare "\p{Cyrillic}" matches by script extensions in current PCRE2, which adds
    // marks shared with other scripts (U+0485); "sc=" asks for the script itself.
    static const QRegularExpression cyrillic = [] {
        QRegularExpression script(QStringLiteral("\\p{sc=Cyrillic}"), QRegularExpression::UseUnicodePropertiesOption);
        if (script.isValid())
            return script;
        // Older PCRE2 knows no "sc=", and reads the bare name as the script.
        return QRegularExpression(QStringLiteral("\\p{Cyrillic}"), QRegularExpression::UseUnicodePropertiesOption);
    }();
    return cyrillic.match(text).hasMatch();
}

} // namespace CyrillicScript
