#include "Models/Text/OutsideName.h"

namespace {

bool isDirectionControl(char16_t c)
{
    return c == u'\u200E' || c == u'\u200F' || c == u'\u061C' // the direction marks
        || (c >= u'\u202A' && c <= u'\u202E')                  // embeddings, overrides, their end
        || (c >= u'\u2066' && c <= u'\u2069');                 // isolates and their end
}

} // namespace

namespace OutsideName {

QString shown(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (isDirectionControl(c.unicode()))
            c = QChar(controlMark);
    return out;
}

QString inText(const QString& name)
{
    return QChar(u'\u2068') + shown(name) + QChar(u'\u2069');
}

} // namespace OutsideName
