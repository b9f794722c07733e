#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of a column of titled groups, as the memory lists draw them: a group's title, or
// one item of the group. Identity: "group:" and the title, or "item:" and the item's own.
template <typename Item>
struct MemoryGroupLine {
    QString group;
    bool firstGroup = false;
    std::optional<Item> item; // none for the title

    bool operator==(const MemoryGroupLine&) const = default;

    // The lines of `groups` in order, each group's title before its items; `identities` gets
    // each line's identity.
    template <typename Group, typename Title, typename Items, typename Identity>
    static QList<MemoryGroupLine> of(const QList<Group>& groups, Title title, Items items, Identity identity,
                                     QStringList& identities)
    {
        qsizetype count = groups.size();
        for (const Group& group : groups)
            count += items(group).size();
        QList<MemoryGroupLine> lines;
        lines.reserve(count);
        identities.clear();
        identities.reserve(count);
        for (const Group& group : groups) {
            const QString& name = title(group);
            lines.append({name, lines.isEmpty(), std::nullopt});
            identities.append(QStringLiteral("group:") + name);
            for (const Item& item : items(group)) {
                lines.append({name, false, item});
                identities.append(QStringLiteral("item:") + identity(item));
            }
        }
        return lines;
    }
};
