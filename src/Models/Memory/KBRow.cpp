#include "Models/Memory/KBRow.h"

QList<KBRow::RowType> KBRow::allTypes()
{
    return {RowType::doc, RowType::table, RowType::note, RowType::link, RowType::skill};
}

QString KBRow::rawValue(RowType type)
{
    switch (type) {
    case RowType::doc:
        return QStringLiteral("Doc");
    case RowType::table:
        return QStringLiteral("Table");
    case RowType::note:
        return QStringLiteral("Note");
    case RowType::link:
        return QStringLiteral("Link");
    case RowType::skill:
        return QStringLiteral("Skill");
    }
    return {};
}

std::optional<KBRow::RowType> KBRow::typeFromRaw(QStringView raw)
{
    for (const RowType type : allTypes())
        if (raw == rawValue(type))
            return type;
    return std::nullopt;
}
