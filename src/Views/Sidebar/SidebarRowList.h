#pragma once

#include "ViewModels/Sidebar/SidebarEntries.h"
#include "ViewModels/Sidebar/SidebarRowInputs.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class SidebarRow;

// The scrolling list of the sidebar: section headers, rows, team members, participants and
// notices, one under the other, virtualised as the message list is. Every entry is data
// (SidebarEntries) and exists as a widget only while it lies in or near the viewport (one
// viewport height above and below), so the list costs what it shows whatever the size of
// the directory.
//
// An entry keeps its widget while its identity and its inputs (compared with ==) stay as
// they were; a changed entry gets a new widget in its place. A widget whose entry leaves
// the band (scrolled away, or filtered out by the search) is set aside hidden, a few
// hundred at most, and comes back when its entry does with the same inputs; widgets set
// aside are let go when the directory itself changes. Widgets are deleted later, never at
// once: a row may be handling the click that caused the change.
//
// Every change places the widgets at once: the entries stand 1 point apart, inset 8 points
// left and right, with 8 points below the last. Heights are measured when a widget is made
// and kept per entry; entries never made count with the height of their kind. The scroll
// position stays where it was.
class SidebarRowList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the widget of an entry from its inputs; the list parents, places and deletes it.
    using Maker = std::function<QWidget*(const SidebarRowInputs&)>;
    // Told of every widget that comes into the list, made or set aside before.
    using Adopter = std::function<void(QWidget*, const SidebarRowInputs&)>;

    static constexpr int sideInset = 8;
    static constexpr int bottomInset = 8;
    static constexpr int spacing = 1;
    static constexpr qsizetype maxSetAside = 256;

    SidebarRowList(Maker make, Adopter adopt, QWidget* parent = nullptr);
    ~SidebarRowList() override;

    // Shows `entries`. `directoryAsShown`: only the search changed what shows (the widgets
    // set aside are of entries the directory still lists, and stay set aside).
    void setEntries(SidebarEntries entries, bool directoryAsShown);
    const SidebarEntries& entries() const { return m_entries; }

    // What shows now, by identity (null for an entry without a widget).
    SidebarRow* rowFor(const QString& itemId) const;
    SidebarRow* memberRowFor(const QString& teamSlug, const QString& agentId) const;
    SidebarRow* participantRowFor(const QString& projectSlug, const QString& memberId) const;
    QAbstractButton* sectionHeader(const QString& sectionId) const;
    QAbstractButton* retryButton(const QString& projectSlug) const;
    // Every widget in the list now, with its inputs.
    struct Shown {
        QWidget* widget = nullptr;
        SidebarRowInputs inputs;
    };
    QList<Shown> shown() const;

    // Where an item's row stands in the list's content (scrolled or not), whether or not
    // it has a widget now.
    std::optional<QRect> placeOf(const QString& itemId) const;
    int contentHeight() const;
    // How many entry widgets have been made so far (tests and benchmarks).
    qint64 widgetsMade() const { return m_widgetsMade; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Live {
        QWidget* widget = nullptr;
        SidebarRowInputs inputs;
        // The entries its inputs were last compared with (a number per setEntries), and
        // where the entry stands in them.
        quint64 generation = 0;
        qsizetype index = 0;
        // When it was set aside: the one set aside longest goes first.
        quint64 setAsideAt = 0;
    };

    static int measure(const QWidget* widget);
    int heightOf(qsizetype index) const;
    void rebuildTops();
    void updateRange();
    // Brings the widgets of the band up to date; true when a height differed from the one
    // counted with.
    bool placeBand();
    void layOut();
    void setAside(const QString& identity, Live live);
    void release(QWidget* widget);
    void dropSetAside();
    void rebuildLookups();

    Maker m_make;
    Adopter m_adopt;
    SidebarEntries m_entries;
    quint64 m_generation = 0;
    quint64 m_setAsideCount = 0;
    std::vector<int> m_tops; // top of each entry, then the content's end
    // Heights measured, per kind, and per entry where it differs from its kind's.
    QHash<int, int> m_kindHeights;
    QHash<QString, int> m_oddHeights;
    QHash<QString, Live> m_live;
    QHash<QString, Live> m_setAside;
    qint64 m_widgetsMade = 0;
    bool m_inLayout = false;
    // Whether widgets leaving the band are set aside (false while a changed directory is
    // shown: they may be of entries it no longer lists).
    bool m_keepAside = true;

    QHash<QString, SidebarRow*> m_itemRows;
    QHash<QString, SidebarRow*> m_memberRows;
    QHash<QString, SidebarRow*> m_participantRows;
    QHash<QString, QAbstractButton*> m_sectionHeaders;
    QHash<QString, QAbstractButton*> m_retryButtons;
};
