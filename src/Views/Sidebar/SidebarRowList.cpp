/*
 * Only entries within about one viewport height of the visible part have live widgets. New
 * entries, a resize, a scroll and a changed size hint all end in layOut(), which turns known or
 * estimated heights into tops, makes or reuses the band's widgets, repeats this a few times at
 * most while heights change, then sets the geometry and rebuilds the lookup tables. Widgets
 * leaving the band may be hidden and kept for a return, up to a limit. An entry's identity ties
 * its widget and any odd height to it across updates.
 */
#include "Views/Sidebar/SidebarRowList.h"

#include "Views/Sidebar/SidebarRow.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

// What an entry of a kind no widget has been made of yet counts with.
constexpr int firstEstimate = 34;

// The newline keeps the parts apart: without it (ab, c) and (a, bc) would both give abc.
QString pairKey(const QString& a, const QString& b)
{
    return a + QLatin1Char('\n') + b;
}

} // namespace

SidebarRowList::SidebarRowList(Maker make, Adopter adopt, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_make(std::move(make))
    , m_adopt(std::move(adopt))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(20);
    // The sidebar column's surface shows through the list.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->installEventFilter(this);
    // m_tops holds one top per entry and then the content height, so contentHeight() has an
    // element to read even with no entries.
    m_tops.assign(1, bottomInset);
}

// Live and set-aside widgets are children of the viewport and are deleted with it.
SidebarRowList::~SidebarRowList() = default;

void SidebarRowList::setEntries(SidebarEntries entries, bool directoryAsShown)
{
    // The new generation makes placeBand() compare the inputs of live widgets again; those with
    // equal inputs keep their widget. If the directory is not as shown, the hidden widgets go, and
    // so do those leaving the band in this layout. Afterwards m_keepAside is true again, for later
    // scrolling.
    m_entries = std::move(entries);
    ++m_generation;
    if (!directoryAsShown)
        dropSetAside();
    m_keepAside = directoryAsShown;
    layOut();
    m_keepAside = true;
}

// No layout manages these widgets, so the hint is held within their minimum and maximum size by
// hand: a hint of 30 with a minimum of 34 gives 34.
int SidebarRowList::measure(const QWidget* widget)
{
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize()).height();
}

// An entry's own odd height wins over its kind's, and the estimate stands in until a widget of the
// kind has been measured.
int SidebarRowList::heightOf(qsizetype index) const
{
    if (!m_oddHeights.isEmpty()) {
        const auto odd = m_oddHeights.constFind(m_entries.identity(index));
        if (odd != m_oddHeights.constEnd())
            return *odd;
    }
    return m_kindHeights.value(int(m_entries.kind(index)), firstEstimate);
}

// Three entries of 34 with spacing s get the tops 0, 34 + s and 68 + 2s; the last element is 102 +
// 2s + bottomInset, as the spacing after the last entry is taken off.
void SidebarRowList::rebuildTops()
{
    const qsizetype count = m_entries.size();
    m_tops.resize(size_t(count) + 1);
    int y = 0;
    for (qsizetype i = 0; i < count; ++i) {
        m_tops[size_t(i)] = y;
        y += heightOf(i) + spacing;
    }
    m_tops[size_t(count)] = (count > 0 ? y - spacing : 0) + bottomInset;
}

int SidebarRowList::contentHeight() const
{
    return m_tops.back();
}

void SidebarRowList::updateRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int viewportHeight = viewport()->height();
    bar->setPageStep(viewportHeight);
    // Content of 1000 in a viewport of 600 gives 0 to 400; content that fits gives 0 to 0. A
    // shrinking range can move the value and so call scrollContentsBy().
    bar->setRange(0, std::max(0, contentHeight() - viewportHeight));
}

void SidebarRowList::release(QWidget* widget)
{
    // deleteLater() waits for the event loop; without hiding, the old widget would stay visible
    // beside its replacement until then.
    widget->hide();
    widget->deleteLater();
}

void SidebarRowList::setAside(const QString& identity, Live live)
{
    live.widget->hide();
    // A running count gives the order of age. Each call adds at most one widget, so removing one
    // is enough to keep the limit.
    live.setAsideAt = ++m_setAsideCount;
    if (const auto there = m_setAside.find(identity); there != m_setAside.end()) {
        release(there->widget);
        m_setAside.erase(there);
    }
    m_setAside.insert(identity, std::move(live));
    if (m_setAside.size() <= maxSetAside)
        return;
    // The one set aside longest goes.
    auto oldest = m_setAside.begin();
    for (auto it = m_setAside.begin(); it != m_setAside.end(); ++it)
        if (it->setAsideAt < oldest->setAsideAt)
            oldest = it;
    release(oldest->widget);
    m_setAside.erase(oldest);
}

void SidebarRowList::dropSetAside()
{
    for (const Live& live : std::as_const(m_setAside))
        release(live.widget);
    m_setAside.clear();
}

// Gives every entry in the band a widget. True means that a measured height differs from the one
// the tops were built with, so they have to be rebuilt.
bool SidebarRowList::placeBand()
{
    const int viewportHeight = std::max(1, viewport()->height());
    const int scrolled = verticalScrollBar()->value();
    // A viewport of 600 scrolled to 1000 gives a band from 400 to 2200.
    const int bandTop = scrolled - viewportHeight;
    const int bandBottom = scrolled + 2 * viewportHeight;
    const qsizetype count = m_entries.size();

    // The first entry reaching into the band.
    const auto first = std::partition_point(m_tops.begin(), m_tops.end() - 1, [&](const int& top) {
        // The predicate sees only a top, so the index comes from its address. The search stops
        // short of the last element, which is the content height.
        const qsizetype i = &top - m_tops.data();
        return top + heightOf(i) < bandTop;
    });

    bool changed = false;
    QHash<QString, Live> before = std::move(m_live);
    m_live.clear();
    for (qsizetype i = first - m_tops.begin(); i < count && m_tops[size_t(i)] <= bandBottom; ++i) {
        const QString identity = m_entries.identity(i);
        std::optional<SidebarRowInputs> inputs;
        // Built at most once per entry and only on demand: a scroll that keeps a widget of the
        // current generation needs no inputs.
        const auto current = [&]() -> const SidebarRowInputs& {
            if (!inputs)
                inputs = m_entries.inputs(i);
            return *inputs;
        };
        Live live;
        if (const auto kept = before.find(identity); kept != before.end()) {
            live = std::move(*kept);
            before.erase(kept);
            if (live.generation != m_generation) {
                // With other inputs the widget is released and `live` emptied, so the steps below
                // look among those set aside and then make a new one.
                if (live.inputs == current()) {
                    live.generation = m_generation;
                } else {
                    release(live.widget);
                    live = {};
                }
            }
        }
        if (!live.widget) {
            if (const auto aside = m_setAside.find(identity); aside != m_setAside.end()) {
                Live back = std::move(*aside);
                m_setAside.erase(aside);
                // A widget set aside may be of an older generation, so its inputs are compared in
                // every case.
                if (back.inputs == current()) {
                    live = std::move(back);
                    live.generation = m_generation;
                    m_adopt(live.widget, live.inputs);
                } else {
                    release(back.widget);
                }
            }
        }
        if (!live.widget) {
            live.widget = m_make(current());
            live.inputs = current();
            live.generation = m_generation;
            live.widget->setParent(viewport());
            ++m_widgetsMade;
            m_adopt(live.widget, live.inputs);
            // Its height, against the one it was counted with.
            const int height = measure(live.widget);
            const int kind = int(m_entries.kind(i));
            const auto known = m_kindHeights.constFind(kind);
            // The first widget of a kind sets the height for the whole kind; later ones that
            // differ are noted by identity. If the first measures 30, the estimate of 34 is
            // replaced for all of that kind, and a next one of 44 becomes an odd height.
            if (known == m_kindHeights.constEnd()) {
                m_kindHeights.insert(kind, height);
                changed = changed || height != firstEstimate;
            } else if (height != *known) {
                const auto odd = m_oddHeights.constFind(identity);
                changed = changed || odd == m_oddHeights.constEnd() || *odd != height;
                m_oddHeights.insert(identity, height);
            } else if (m_oddHeights.remove(identity)) {
                changed = true;
            }
        }
        live.index = i;
        m_live.insert(identity, std::move(live));
    }

    // What left the band waits aside while the directory is as it was, else goes.
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (m_keepAside)
            setAside(it.key(), std::move(*it));
        else
            release(it->widget);
    }
    return changed;
}

void SidebarRowList::layOut()
{
    // Keeps scrolling caused by the steps below from starting a second layout inside this one.
    m_inLayout = true;
    rebuildTops();
    updateRange();
    // Entries made now are measured; their true heights move what follows, so the band is
    // placed again until nothing changes (a round or two).
    for (int round = 0; round < 4 && placeBand(); ++round) {
        rebuildTops();
        updateRange();
    }
    const int scrolled = verticalScrollBar()->value();
    const int width = std::max(0, viewport()->width() - 2 * sideInset);
    for (const Live& live : std::as_const(m_live)) {
        // Tops are content coordinates, so the scroll value is subtracted. Setting the geometry
        // before show() keeps a widget from appearing at an old place first.
        live.widget->setGeometry(sideInset, m_tops[size_t(live.index)] - scrolled, width, heightOf(live.index));
        if (live.widget->isHidden())
            live.widget->show();
    }
    rebuildLookups();
    m_inLayout = false;
}

// Covers only the band, so the finders return null for an entry scrolled far away. The tables are
// refilled at the end of each layout, as widgets may have been replaced.
void SidebarRowList::rebuildLookups()
{
    m_itemRows.clear();
    m_memberRows.clear();
    m_participantRows.clear();
    m_sectionHeaders.clear();
    m_retryButtons.clear();
    for (const Live& live : std::as_const(m_live)) {
        QWidget* widget = live.widget;
        auto* row = qobject_cast<SidebarRow*>(widget);
        std::visit(
            [&](const auto& in) {
                using In = std::decay_t<decltype(in)>;
                if constexpr (std::is_same_v<In, SidebarRowInputs::Header>)
                    m_sectionHeaders.insert(in.sectionId, qobject_cast<QAbstractButton*>(widget));
                else if constexpr (std::is_same_v<In, SidebarRowInputs::AgentRow>)
                    m_itemRows.insert(in.agent.id, row);
                else if constexpr (std::is_same_v<In, SidebarRowInputs::TeamRow>)
                    m_itemRows.insert(SidebarItem::teamPrefix + in.team.slug, row);
                else if constexpr (std::is_same_v<In, SidebarRowInputs::ProjectRow>)
                    m_itemRows.insert(SidebarItem::projectPrefix + in.project.slug, row);
                else if constexpr (std::is_same_v<In, SidebarRowInputs::MemberRow>)
                    m_memberRows.insert(pairKey(in.teamSlug, in.member.id), row);
                else if constexpr (std::is_same_v<In, SidebarRowInputs::ParticipantRow>)
                    m_participantRows.insert(pairKey(in.projectSlug, in.member.id), row);
                else if constexpr (std::is_same_v<In, SidebarRowInputs::RosterNotice>) {
                    if (auto* retry = widget->findChild<QAbstractButton*>(QStringLiteral("retry")))
                        m_retryButtons.insert(in.projectSlug, retry);
                }
            },
            live.inputs.value);
    }
}

QList<SidebarRowList::Shown> SidebarRowList::shown() const
{
    QList<Shown> out;
    out.reserve(m_live.size());
    // The hash sets the order here, which need not be top to bottom.
    for (const Live& live : std::as_const(m_live))
        out.append(Shown{live.widget, live.inputs});
    return out;
}

SidebarRow* SidebarRowList::rowFor(const QString& itemId) const
{
    return m_itemRows.value(itemId, nullptr);
}

SidebarRow* SidebarRowList::memberRowFor(const QString& teamSlug, const QString& agentId) const
{
    return m_memberRows.value(pairKey(teamSlug, agentId), nullptr);
}

SidebarRow* SidebarRowList::participantRowFor(const QString& projectSlug, const QString& memberId) const
{
    return m_participantRows.value(pairKey(projectSlug, memberId), nullptr);
}

QAbstractButton* SidebarRowList::sectionHeader(const QString& sectionId) const
{
    return m_sectionHeaders.value(sectionId, nullptr);
}

QAbstractButton* SidebarRowList::retryButton(const QString& projectSlug) const
{
    return m_retryButtons.value(projectSlug, nullptr);
}

// Answers for entries without a widget too, from the heights they are counted with. The rectangle
// is in content coordinates, with no scroll value subtracted.
std::optional<QRect> SidebarRowList::placeOf(const QString& itemId) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.itemId(i) == itemId)
            return QRect(sideInset, m_tops[size_t(i)], std::max(0, viewport()->width() - 2 * sideInset), heightOf(i));
    return std::nullopt;
}

void SidebarRowList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void SidebarRowList::scrollContentsBy(int, int)
{
    // The distances are ignored because layOut() reads the scroll bar itself and places each
    // widget anew.
    if (!m_inLayout)
        layOut();
}

bool SidebarRowList::eventFilter(QObject* watched, QEvent* event)
{
    // An entry's widget whose size hint changed asks its parent, the viewport, for a
    // layout: its height is measured again, and the list laid out when one changed.
    if (watched == viewport() && event->type() == QEvent::LayoutRequest && !m_inLayout) {
        bool changed = false;
        for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
            const int height = measure(it->widget);
            if (height == heightOf(it->index))
                continue;
            changed = true;
            // The kind's height is left alone, so one grown row does not change the others. Where
            // the kind has 34, a row growing to 50 is noted as odd, and back at 34 the note is
            // removed.
            if (height == m_kindHeights.value(int(m_entries.kind(it->index)), firstEstimate))
                m_oddHeights.remove(it.key());
            else
                m_oddHeights.insert(it.key(), height);
        }
        // This has to wait for the end of the loop, since layOut() rebuilds the m_live the loop
        // walks through.
        if (changed)
            layOut();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
