#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QVBoxLayout;
class SidebarRow;

// The scrolling content of the sidebar's list: section headers, rows, team members,
// participants and notices, one under the other. It keeps each entry's widget by the
// entry's identity with a print of what it shows, and brings the list to what should
// show by touching only what changed: an entry with the same print keeps its widget, a
// changed one is built anew in its place, one filtered out waits hidden while the
// directory still lists it. The layout is laid anew only when the order changes, and
// lays out once per change.
class SidebarRowList : public QWidget {
    Q_OBJECT
public:
    // One entry the list should show: its identity, a print of everything its widget
    // shows, and how to build the widget.
    struct Wanted {
        enum class Kind { Item, Member, Participant, Header, Roster, Other };
        QString key;
        size_t print = 0;
        // What the lookups file it under: an item's id; a team's or project's slug (with
        // the member's id); a section's id.
        Kind kind = Kind::Other;
        QString first;
        QString second;
        std::function<QWidget*()> build;
    };

    explicit SidebarRowList(QWidget* parent = nullptr);

    // Brings the list to `wanted`, in order: kept where the print is unchanged, built
    // where new or changed, hidden where `stillListed` says the directory still has
    // them, deleted otherwise (later: a row may be handling the click that caused this).
    // The agents' menu buttons stand disabled while `agentMenusDisabled`.
    void reconcile(const QList<Wanted>& wanted, const std::function<bool(const QString&)>& stillListed,
                   bool agentMenusDisabled);

    // What shows now, by identity.
    SidebarRow* rowFor(const QString& identity) const;
    SidebarRow* memberRowFor(const QString& teamSlug, const QString& agentId) const;
    SidebarRow* participantRowFor(const QString& projectSlug, const QString& memberId) const;
    QAbstractButton* sectionHeader(const QString& sectionId) const;
    QAbstractButton* retryButton(const QString& projectSlug) const;
    // The member and participant rows that show, keyed by slug and id.
    const QHash<QString, SidebarRow*>& memberRows() const { return m_memberRows; }
    const QHash<QString, SidebarRow*>& participantRows() const { return m_participantRows; }

private:
    struct Entry {
        QWidget* widget = nullptr;
        size_t print = 0;
    };
    // The widgets stand in blocks of this many, one under the other.
    static constexpr qsizetype blockSize = 40;

    static QVBoxLayout* blockLayout(QWidget* block);
    QWidget* newBlock();
    void setLayoutsEnabled(bool enabled);
    // The widgets in the order the blocks hold them.
    QList<QWidget*> laidOut() const;
    // Puts the widgets into blocks in this order.
    void layOut(const QList<QWidget*>& order);

    QVBoxLayout* m_list;
    QList<QWidget*> m_blocks;
    QHash<QString, Entry> m_entries;
    // Whether the agents' menus stand disabled (an agent is being deleted).
    bool m_menusDisabled = false;
    QHash<QString, SidebarRow*> m_itemRows;
    QHash<QString, SidebarRow*> m_memberRows;
    QHash<QString, SidebarRow*> m_participantRows;
    QHash<QString, QAbstractButton*> m_sectionHeaders;
    QHash<QString, QAbstractButton*> m_retryButtons;
};
