/*
 * Answers questions about a project's tabs from one constant table: their order, titles, symbols
 * and widths. Lookups by tab index the table directly, which a compile-time check makes valid,
 * while a lookup by title scans it. The content width builds on the tab's width limit.
 */
#include "Models/Projects/ProjectTab.h"

#include <algorithm>
#include <array>

namespace {

// Texts are pointers to UTF-16 literals, so the table can be built at compile time.
struct TabFacts {
    ProjectTab tab;
    const char16_t* title;
    const char16_t* symbol;
    bool wide;
};

// The one table of the tabs, in their order.
constexpr std::array<TabFacts, 12> table{{
    {ProjectTab::Overview, u"Overview", u"square.grid.2x2", false},
    {ProjectTab::Goals, u"Goals", u"clock", true},
    {ProjectTab::Strategy, u"Strategy", u"map", true},
    {ProjectTab::Metrics, u"Metrics", u"chart.bar", true},
    {ProjectTab::Knowledge, u"Knowledge", u"book", true},
    {ProjectTab::Inbox, u"Inbox", u"tray", true},
    {ProjectTab::Contacts, u"Contacts", u"person.crop.rectangle.stack", true},
    {ProjectTab::Tasks, u"Tasks", u"checklist", false},
    {ProjectTab::People, u"People", u"person.2", false},
    {ProjectTab::Materials, u"Materials", u"paperclip", false},
    {ProjectTab::Memory, u"Memory", u"brain.head.profile", false},
    {ProjectTab::Settings, u"Settings", u"slider.horizontal.3", true},
}};
// Stops the build when a row is not at the index of its enum value, because facts() would then
// return another tab's row.
static_assert([] {
    for (size_t i = 0; i < table.size(); ++i)
        if (size_t(table[i].tab) != i)
            return false;
    return true;
}());

const TabFacts& facts(ProjectTab tab)
{
    return table[size_t(tab)];
}

} // namespace

namespace ProjectTabs {

const QList<ProjectTab>& all()
{
    static const QList<ProjectTab> tabs = [] {
        QList<ProjectTab> out;
        for (const TabFacts& f : table)
            out.append(f.tab);
        return out;
    }();
    return tabs;
}

QString title(ProjectTab tab)
{
    return QString::fromUtf16(facts(tab).title);
}

QString symbol(ProjectTab tab)
{
    return QString::fromUtf16(facts(tab).symbol);
}

std::optional<ProjectTab> fromTitle(QStringView title)
{
    // The match is exact and case-sensitive: "Goals" is found, "goals" is not.
    for (const TabFacts& f : table)
        if (title == QStringView(f.title))
            return f.tab;
    return std::nullopt;
}

bool isWide(ProjectTab tab)
{
    return facts(tab).wide;
}

int widthLimit(ProjectTab tab)
{
    // Tested first because the table marks Overview as not wide, which would otherwise give it
    // narrowWidth.
    if (tab == ProjectTab::Overview)
        return overviewWidth;
    return isWide(tab) ? wideWidth : narrowWidth;
}

int contentWidth(ProjectTab tab, int offered)
{
    // The outer bound keeps the width from going negative when less than contentInset is offered.
    return std::max(0, std::min(widthLimit(tab), offered - contentInset));
}

} // namespace ProjectTabs
