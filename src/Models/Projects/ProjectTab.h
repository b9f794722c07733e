#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The tabs of a project's screen, in the order its tab bar shows them.
enum class ProjectTab {
    Overview,
    Goals,
    Strategy,
    Metrics,
    Knowledge,
    Inbox,
    Contacts,
    Tasks,
    People,
    Materials,
    Memory,
    Settings,
};

// What the screen knows of each tab: its title (the name in the tab bar, and the text a tab is
// known by), the symbol drawn before it, and how wide its content may run.
namespace ProjectTabs {

// The dashboard runs widest; the tabs of tables and long forms run wide; the lists of work,
// people, materials and memory stay narrow.
inline constexpr int overviewWidth = 1120;
inline constexpr int wideWidth = 940;
inline constexpr int narrowWidth = 760;
// What the content area keeps clear of its edges before the limit applies (24 each side).
inline constexpr int contentInset = 48;

// All twelve, in order.
const QList<ProjectTab>& all();
QString title(ProjectTab tab);
QString symbol(ProjectTab tab);
// The tab of exactly one of the twelve titles; nothing for any other text.
std::optional<ProjectTab> fromTitle(QStringView title);
// Goals, Strategy, Metrics, Knowledge, Inbox, Contacts and Settings.
bool isWide(ProjectTab tab);
int widthLimit(ProjectTab tab);
// The width the tab's content takes in a content area `offered` points wide: the limit, or
// the area less its insets when that is narrower; never below 0.
int contentWidth(ProjectTab tab, int offered);

} // namespace ProjectTabs
