#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

WindowedColumn::WindowedColumn(Source source, int spacing, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_tops.assign(1, 0);
}

WindowedColumn::~WindowedColumn()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_areaConnections))
        disconnect(connection);
}

void WindowedColumn::setRows(QStringList identities)
{
    m_coming.clear();
    ++m_rowsGeneration;
    listRows(std::move(identities));
}

void WindowedColumn::setRowsInSlices(QStringList identities, qsizetype slice)
{
    m_coming.clear();
    ++m_rowsGeneration;
    m_slice = std::max<qsizetype>(slice, 1);
    const bool leads = identities.size() > m_ids.size() + m_slice &&
                       std::equal(m_ids.cbegin(), m_ids.cend(), identities.cbegin());
    if (!leads) {
        listRows(std::move(identities));
        return;
    }
    m_index.reserve(identities.size());
    m_coming = std::move(identities);
    listNextSlice();
}

void WindowedColumn::listNextSlice()
{
    const qsizetype upTo = std::min(m_coming.size(), m_ids.size() + m_slice);
    if (upTo == m_coming.size()) {
        listRows(std::exchange(m_coming, {}));
        return;
    }
    listRows(m_coming.first(upTo));
    const quint64 generation = m_rowsGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_rowsGeneration)
                listNextSlice();
        },
        Qt::QueuedConnection);
}

void WindowedColumn::listRows(QStringList identities)
{
    const std::optional<Anchor> before = attended();
    const qint64 scrolls = m_readerScrolls;
    // The same rows in the same order (a refresh that changed items, not the list) keep
    // their places and heights as they are; rows added after those listed index only
    // themselves.
    if (identities != m_ids) {
        const qsizetype listed = m_ids.size();
        const bool extends =
            identities.size() > listed && std::equal(m_ids.cbegin(), m_ids.cend(), identities.cbegin());
        m_ids = std::move(identities);
        const qsizetype from = extends ? listed : 0;
        if (!extends)
            m_index.clear();
        m_index.reserve(m_ids.size());
        if (extends)
            m_heightAt.resize(size_t(m_ids.size()), -1);
        else
            m_heightAt.assign(size_t(m_ids.size()), -1);
        for (qsizetype i = from; i < m_ids.size(); ++i) {
            m_index.insert(m_ids.at(i), i);
            const auto measured = m_measured.constFind(m_ids.at(i));
            if (measured != m_measured.constEnd())
                m_heightAt[size_t(i)] = *measured;
        }
    }
    // Every widget is checked against its row as it is now; a row gone or changed lets its
    // widget go. They go once the column no longer lists them: hiding a widget that holds the
    // keyboard focus hands the focus on, and the page may scroll to where it went and so lay
    // the column out before this returns.
    QList<QWidget*> gone;
    for (auto it = m_live.begin(); it != m_live.end();) {
        const auto at = m_index.constFind(it.key());
        if (at != m_index.constEnd() && stillShows(*it, it.key(), *at)) {
            ++it;
            continue;
        }
        gone.append(*it);
        it = m_live.erase(it);
    }
    settle(gone, before, scrolls);
}

void WindowedColumn::rowsChanged(const QList<qsizetype>& rows)
{
    const std::optional<Anchor> before = attended();
    const qint64 scrolls = m_readerScrolls;
    QList<QWidget*> gone;
    for (const qsizetype index : rows) {
        if (index < 0 || index >= m_ids.size())
            continue;
        const QString& identity = m_ids.at(index);
        const auto live = m_live.find(identity);
        if (live == m_live.end() || stillShows(*live, identity, index))
            continue;
        gone.append(*live);
        m_live.erase(live);
    }
    // A row without a widget is made as it is when it comes near; nothing else moved.
    if (gone.isEmpty() && !m_focusOrderStale)
        return;
    settle(gone, before, scrolls);
}

bool WindowedColumn::stillShows(QWidget* widget, const QString& identity, qsizetype index)
{
    if (m_source.current(widget, index))
        return true;
    if (!m_source.update || !m_source.update(widget, index))
        return false;
    // Kept, at the height it has now, with controls of its own that Tab has to reach.
    setMeasured(identity, measure(widget));
    m_focusOrderStale = true;
    return true;
}

void WindowedColumn::settle(const QList<QWidget*>& gone, const std::optional<Anchor>& before, qint64 scrolls)
{
    for (QWidget* widget : gone)
        release(widget);
    // Where the page scrolled meanwhile, following the focus, is what the reader sees now.
    layOut(m_readerScrolls == scrolls ? before : held());
}

int WindowedColumn::measure(const QWidget* widget) const
{
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width()) : widget->sizeHint().height();
    return std::clamp(height, widget->minimumHeight(), widget->maximumHeight());
}

int WindowedColumn::heightOf(qsizetype index) const
{
    const int measured = m_heightAt[size_t(index)];
    if (measured >= 0)
        return measured;
    return m_measured.isEmpty() ? firstEstimate : int(m_measuredSum / m_measured.size());
}

void WindowedColumn::setMeasured(const QString& identity, int height)
{
    int& kept = m_measured[identity];
    m_measuredSum += height - kept;
    kept = height;
    const auto at = m_index.constFind(identity);
    if (at != m_index.constEnd())
        m_heightAt[size_t(*at)] = height;
}

void WindowedColumn::forgetMeasures()
{
    m_measured.clear();
    m_measuredSum = 0;
    std::fill(m_heightAt.begin(), m_heightAt.end(), -1);
}

void WindowedColumn::rebuildTops()
{
    const qsizetype count = m_ids.size();
    m_tops.resize(size_t(count) + 1);
    const int estimate = m_measured.isEmpty() ? firstEstimate : int(m_measuredSum / m_measured.size());
    int y = 0;
    for (qsizetype i = 0; i < count; ++i) {
        m_tops[size_t(i)] = y;
        const int measured = m_heightAt[size_t(i)];
        y += (measured >= 0 ? measured : estimate) + m_spacing;
    }
    m_tops[size_t(count)] = count > 0 ? y - m_spacing : 0;
}

QSize WindowedColumn::sizeHint() const
{
    return QSize(0, contentHeight());
}

void WindowedColumn::track()
{
    QAbstractScrollArea* area = nullptr;
    QList<QPointer<QWidget>> between;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget()) {
        auto* scroll = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        if (scroll && scroll->viewport() == w)
            area = scroll;
        else
            between.append(w);
    }
    // The page itself moves as the reader scrolls, which the scroll bar tells; the widgets
    // inside it move as the page's layout settles.
    if (area && !between.isEmpty())
        between.removeLast();
    else if (!area)
        between.clear();
    if (between != m_between) {
        for (const QPointer<QWidget>& w : std::as_const(m_between))
            if (w)
                w->removeEventFilter(this);
        m_between = between;
        for (const QPointer<QWidget>& w : std::as_const(m_between))
            w->installEventFilter(this);
    }
    if (area == m_area)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_areaConnections))
        disconnect(connection);
    m_areaConnections.clear();
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_area = area;
    m_viewport = area ? area->viewport() : nullptr;
    m_reading.reset();
    if (!area)
        return;
    m_viewport->installEventFilter(this);
    QScrollBar* bar = area->verticalScrollBar();
    m_areaConnections << connect(bar, &QAbstractSlider::valueChanged, this, [this] {
        if (m_inLayout || m_clamping)
            return;
        // The reader scrolled: what shows now is the reading position from here on, also
        // when a shift still waited for the page to grow.
        ++m_readerScrolls;
        m_reading.reset();
        layOut(anchor());
    });
    m_areaConnections << connect(bar, &QAbstractSlider::rangeChanged, this, [this, bar] {
        // The page grew or shrank. A value the new range cuts is the page's doing, not the
        // reader's: it is cut here, before the bar does so as the reader's scroll would. A
        // shift the range did not allow yet is made now.
        m_clamping = true;
        bar->setValue(bar->value());
        m_clamping = false;
        layOut();
    });
}

QRect WindowedColumn::visiblePart() const
{
    QWidget* viewport = m_area ? m_area->viewport() : window();
    if (viewport == this)
        return rect();
    return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
}

std::optional<WindowedColumn::Anchor> WindowedColumn::anchor() const
{
    const QRect visible = visiblePart();
    const int top = visible.top();
    if (top <= 0 || m_ids.isEmpty())
        return std::nullopt;
    // A page scrolled to its end with the column's end in view stays at the end.
    if (m_area && visible.bottom() >= contentHeight() - 1
        && m_area->verticalScrollBar()->value() == m_area->verticalScrollBar()->maximum())
        return Anchor{QString(), contentHeight() - visible.bottom()};
    // The first row reaching below the viewport's top.
    const auto row = std::upper_bound(m_tops.begin() + 1, m_tops.end(), top) - 1;
    const qsizetype index = std::min<qsizetype>(row - m_tops.begin(), m_ids.size() - 1);
    return Anchor{m_ids.at(index), m_tops[size_t(index)] - top};
}

std::optional<WindowedColumn::Anchor> WindowedColumn::attended() const
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused)) {
        const QRect visible = visiblePart();
        for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
            if (*it != focused && !(*it)->isAncestorOf(focused))
                continue;
            const qsizetype index = m_index.value(it.key(), -1);
            if (index < 0)
                break;
            const int top = m_tops[size_t(index)];
            if (top < visible.bottom() && top + heightOf(index) > visible.top())
                return Anchor{it.key(), top - visible.top()};
            break;
        }
    }
    return held();
}

std::optional<WindowedColumn::Anchor> WindowedColumn::held() const
{
    if (m_reading && !m_ids.isEmpty() && (m_reading->identity.isEmpty() || m_index.contains(m_reading->identity)))
        return m_reading;
    return anchor();
}

int WindowedColumn::offsetNow(const Anchor& anchor) const
{
    const QRect visible = visiblePart();
    if (anchor.identity.isEmpty())
        return contentHeight() - visible.bottom();
    return m_tops[size_t(m_index.value(anchor.identity))] - visible.top();
}

void WindowedColumn::shiftScroll(int by)
{
    if (!m_area || by == 0)
        return;
    QScrollBar* bar = m_area->verticalScrollBar();
    bar->setValue(bar->value() + by);
}

void WindowedColumn::keep(const std::optional<Anchor>& before)
{
    if (!before || (!before->identity.isEmpty() && !m_index.contains(before->identity)))
        return;
    shiftScroll(offsetNow(*before) - before->offset);
}

void WindowedColumn::release(QWidget* widget)
{
    widget->hide();
    widget->deleteLater();
}

bool WindowedColumn::placeBand()
{
    const QRect visible = visiblePart();
    const int reach = std::max(1, visible.height());
    const int bandTop = visible.top() - reach;
    const int bandBottom = visible.bottom() + reach;
    const qsizetype count = m_ids.size();
    // The first row reaching into the band.
    const qsizetype first = std::upper_bound(m_tops.begin() + 1, m_tops.end(), bandTop) - (m_tops.begin() + 1);

    bool changed = false;
    QHash<QString, QWidget*> before = std::move(m_live);
    m_live.clear();
    for (qsizetype i = first; i < count && m_tops[size_t(i)] <= bandBottom; ++i) {
        const QString& identity = m_ids.at(i);
        if (QWidget* kept = before.take(identity)) {
            m_live.insert(identity, kept);
            continue;
        }
        QWidget* widget = m_source.make(i);
        widget->setParent(this);
        ++m_widgetsMade;
        m_focusOrderStale = true;
        const int height = measure(widget);
        changed = changed || height != heightOf(i);
        setMeasured(identity, height);
        m_live.insert(identity, widget);
    }
    // What left the band goes, unless it holds the keyboard focus.
    QWidget* focused = QApplication::focusWidget();
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (focused && (*it == focused || (*it)->isAncestorOf(focused)))
            m_live.insert(it.key(), *it);
        else
            release(*it);
    }
    return changed;
}

void WindowedColumn::layOut(const std::optional<Anchor>& before)
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    track();
    if (width() != m_measuredWidth) {
        // At another width every row measures again as it comes near.
        m_measuredWidth = width();
        forgetMeasures();
        // The rows that exist measure again at once, the others as they come near.
        for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
            setMeasured(it.key(), measure(*it));
    }
    rebuildTops();
    // Until its layout has placed it on screen the column makes no row: a row made now would
    // be measured, and laid out, at a width no row is shown at.
    if (!isVisible() || !testAttribute(Qt::WA_Resized)) {
        if (height() != contentHeight())
            updateGeometry();
        m_inLayout = false;
        return;
    }
    keep(before);
    // Rows made now are measured; their true heights move what follows (and, above the
    // viewport, what the reader sees, which `keep` puts back), so the band is placed again
    // until nothing changes (a round or two).
    for (int round = 0; round < 4 && placeBand(); ++round) {
        rebuildTops();
        keep(before);
    }
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
        const qsizetype index = m_index.value(it.key());
        (*it)->setGeometry(0, m_tops[size_t(index)], width(), heightOf(index));
        if ((*it)->isHidden())
            (*it)->show();
    }
    if (m_focusOrderStale)
        orderFocus();
    if (height() != contentHeight())
        updateGeometry();
    // Held until the reader scrolls: the page may not allow the whole shift yet.
    m_reading = before;
    m_inLayout = false;
}

void WindowedColumn::remeasure()
{
    const std::optional<Anchor> before = attended();
    bool changed = false;
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
        const int height = measure(*it);
        if (height != heightOf(m_index.value(it.key()))) {
            setMeasured(it.key(), height);
            changed = true;
        }
    }
    if (changed)
        layOut(before);
}

void WindowedColumn::orderFocus()
{
    // Widgets made later join the end of the window's tab chain; Tab follows the rows.
    m_focusOrderStale = false;
    const QList<QWidget*> widgets = liveWidgets();
    QWidget* previous = nullptr;
    for (QWidget* row : widgets) {
        QList<QWidget*> inside = row->findChildren<QWidget*>();
        inside.prepend(row);
        for (QWidget* widget : std::as_const(inside)) {
            if (!(widget->focusPolicy() & Qt::TabFocus))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

QList<QWidget*> WindowedColumn::liveWidgets() const
{
    QList<std::pair<qsizetype, QWidget*>> ordered;
    ordered.reserve(m_live.size());
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
        ordered.append({m_index.value(it.key()), *it});
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QWidget*> out;
    out.reserve(ordered.size());
    for (const auto& [index, widget] : ordered)
        out.append(widget);
    return out;
}

QWidget* WindowedColumn::widgetFor(const QString& identity) const
{
    return m_live.value(identity, nullptr);
}

std::optional<QRect> WindowedColumn::placeOf(const QString& identity) const
{
    const auto at = m_index.constFind(identity);
    if (at == m_index.constEnd())
        return std::nullopt;
    return QRect(0, m_tops[size_t(*at)], width(), heightOf(*at));
}

bool WindowedColumn::event(QEvent* event)
{
    // A row whose size hint changed asks its parent, the column, for a layout.
    if (event->type() == QEvent::LayoutRequest && !m_inLayout) {
        remeasure();
        return true;
    }
    return QWidget::event(event);
}

void WindowedColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void WindowedColumn::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    layOut();
}

void WindowedColumn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    layOut();
}

bool WindowedColumn::eventFilter(QObject* watched, QEvent* event)
{
    // Events reach the filter while the scroll area is being taken down (no longer a scroll
    // area then): the viewport is told apart as an object, never through the area.
    if (event->type() == QEvent::Resize && m_viewport && watched == m_viewport.data())
        layOut();
    else if (event->type() == QEvent::Move
             && std::any_of(m_between.cbegin(), m_between.cend(), [watched](const QPointer<QWidget>& w) { return w == watched; }))
        layOut();
    return QWidget::eventFilter(watched, event);
}
