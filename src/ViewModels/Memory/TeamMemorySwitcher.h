#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// Which member of a team the team's memory panel shows. The members are offered in the
// order given; the member shown is the one the user chose, else the first member, and none
// when there are no members. A choice that names no member any more (the members changed)
// shows nobody until the user chooses again. Main thread only.
class TeamMemorySwitcher : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString handle; // bare, without the at sign
        std::optional<QString> avatar;
        QString id; // the member's employee identifier
        bool operator==(const Entry&) const = default;
    };

    explicit TeamMemorySwitcher(QList<Entry> entries, QObject* parent = nullptr);

    const QList<Entry>& entries() const { return m_entries; }
    void setEntries(QList<Entry> entries);
    const std::optional<QString>& selectedId() const { return m_selectedId; }
    // Chooses the member; choosing the current one changes nothing.
    void select(const QString& id);

    // The chosen member's identifier, else the first entry's; none without either.
    std::optional<QString> currentId() const;
    // The first entry whose identifier is the current one.
    std::optional<Entry> currentEntry() const;
    bool isCurrent(const Entry& entry) const;
    // The handle with the at sign: how the member's panel names the employee.
    static QString shownName(const Entry& entry) { return QStringLiteral("@") + entry.handle; }

Q_SIGNALS:
    void changed();

private:
    QList<Entry> m_entries;
    std::optional<QString> m_selectedId;
};
