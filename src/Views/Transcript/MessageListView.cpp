#include "Views/Transcript/MessageListView.h"

#include "Views/Widgets/RowViewState.h"
#include "Views/Widgets/Theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <algorithm>

bool MessageListView::Row::sameContent(const Row& other) const
{
    if (id != other.id || revision != other.revision || bool(inputs) != bool(other.inputs))
        return false;
    return inputs == other.inputs || *inputs == *other.inputs;
}

MessageListView::MessageListView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(40);
    viewport()->installEventFilter(this);
    // Painted whole by viewportEvent: what lies behind it is not painted first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_tops.assign(1, endPadding * 2);
    // A zero timer runs once the events waiting now are handled: a slice never delays a frame
    // the event loop has been asked for.
    m_aheadTimer = new QTimer(this);
    m_aheadTimer->setSingleShot(true);
    m_aheadTimer->setInterval(0);
    connect(m_aheadTimer, &QTimer::timeout, this, &MessageListView::makeAhead);
    setSliceClock({});
}

void MessageListView::setSliceClock(std::function<qint64()> nanoseconds)
{
    if (!nanoseconds) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        nanoseconds = [clock] { return clock->nsecsElapsed(); };
    }
    m_sliceClock = std::move(nanoseconds);
}

MessageListView::~MessageListView() = default;

void MessageListView::setRows(QList<Row> rows, Range unchanged)
{
    // A list resized while hidden places its viewport only when the resize reaches it (as
    // it is shown): rows set before that would be measured at the old viewport's width, and
    // all of them again at the new one.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), QSize());
        QCoreApplication::sendEvent(this, &resize);
        setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    const std::optional<Anchor> before = anchor();
    const bool atBottom = m_followBottom;
    const Placement earlier = placement();

    QHash<qint64, qsizetype> index;
    index.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        index.insert(row.id, i);
        if (i >= unchanged.first && i < unchanged.last)
            continue;
        const auto old = m_indexById.constFind(row.id);
        // The rows of a chat just opened too: the first frame makes the rows it shows, and the
        // ones above them come in idle slices.
        if (old == m_indexById.constEnd())
            m_fresh.insert(row.id);
        if (old != m_indexById.constEnd() && m_rows.at(*old).sameContent(row))
            continue;
        // New or changed: its widget and its height are stale. A changed row near the viewport
        // is made again at once, whether or not it was ever made.
        if (old != m_indexById.constEnd()) {
            m_fresh.remove(row.id);
            m_ahead.remove(row.id);
        }
        dropWidget(row.id);
        m_measured.remove(row.id);
    }
    // Rows that are gone lose their widget and their height.
    for (auto it = m_indexById.constBegin(); it != m_indexById.constEnd(); ++it) {
        if (!index.contains(it.key())) {
            m_fresh.remove(it.key());
            dropWidget(it.key());
            m_measured.remove(it.key());
            m_viewStates.remove(it.key());
        }
    }
    m_rows = std::move(rows);
    m_indexById = std::move(index);
    layoutAround(before, atBottom, false, &earlier);
}

std::optional<qsizetype> MessageListView::indexOf(qint64 id) const
{
    const auto it = m_indexById.constFind(id);
    if (it == m_indexById.constEnd())
        return std::nullopt;
    return *it;
}

int MessageListView::outerWidth() const
{
    // Centred, the column's side padding stands beside the inset only as far as the inset
    // reaches past it.
    const int clear = viewport()->width() - 2 * std::max(0, m_trailingInset - sidePadding);
    return std::max(0, std::min(clear, maxColumnWidth));
}

int MessageListView::columnWidth() const
{
    return std::max(0, outerWidth() - 2 * sidePadding);
}

int MessageListView::columnLeft() const
{
    return (viewport()->width() - outerWidth()) / 2 + sidePadding;
}

void MessageListView::setTrailingInset(int inset)
{
    if (inset == m_trailingInset)
        return;
    const std::optional<Anchor> before = anchor();
    const bool atBottom = isAtBottom();
    m_trailingInset = inset;
    layoutAround(before, atBottom);
}

int MessageListView::heightOf(qsizetype index) const
{
    const Row& row = m_rows.at(index);
    const auto it = m_measured.constFind(row.id);
    return it != m_measured.constEnd() ? it->height : row.estimate;
}

int MessageListView::leadOf(qsizetype index) const
{
    const Row& row = m_rows.at(index);
    return (index > 0 ? rowSpacing : 0) + (row.hairline ? 2 * hairlinePadding + 1 : 0) + row.topPadding;
}

void MessageListView::rebuildTops(qsizetype from)
{
    m_tops.resize(m_rows.size() + 1);
    from = std::clamp<qsizetype>(from, 0, m_rows.size());
    int y = from == 0 ? endPadding : m_tops[from - 1] + heightOf(from - 1);
    for (qsizetype i = from; i < m_rows.size(); ++i) {
        y += leadOf(i);
        m_tops[i] = y;
        y += heightOf(i);
    }
    m_tops[m_rows.size()] = y + endPadding;
}

int MessageListView::rowTop(qsizetype index) const
{
    return m_tops.at(index);
}

int MessageListView::rowHeight(qsizetype index) const
{
    return heightOf(index);
}

int MessageListView::contentHeight() const
{
    return m_tops.back();
}

int MessageListView::scrollOffset() const
{
    return verticalScrollBar()->value();
}

bool MessageListView::isAtBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum() - 2;
}

bool MessageListView::isMeasured(qsizetype index) const
{
    const auto it = m_measured.constFind(m_rows.at(index).id);
    return it != m_measured.constEnd() && it->width == columnWidth();
}

std::optional<MessageListView::Anchor> MessageListView::anchor(bool measuredOnly) const
{
    if (m_rows.isEmpty())
        return std::nullopt;
    const int s = scrollOffset();
    // The first row whose bottom lies below the viewport's top.
    qsizetype lo = 0;
    qsizetype hi = m_rows.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_tops[mid] + heightOf(mid) > s)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (measuredOnly) {
        // A row counted with its estimate changes height once made: the first row in view
        // at its true height holds the position, so what is made grows away from it.
        const int end = s + viewport()->height();
        for (qsizetype i = lo; i < m_rows.size() && m_tops[i] < end; ++i)
            if (m_rows.at(i).anchorable && isMeasured(i))
                return Anchor{m_rows.at(i).id, s - m_tops[i]};
    }
    for (qsizetype i = lo; i < m_rows.size(); ++i)
        if (m_rows.at(i).anchorable)
            return Anchor{m_rows.at(i).id, s - m_tops[i]};
    return Anchor{m_rows.at(lo).id, s - m_tops[lo]};
}

void MessageListView::updateRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int viewportHeight = viewport()->height();
    bar->setPageStep(viewportHeight);
    bar->setRange(0, std::max(0, contentHeight() - viewportHeight));
}

void MessageListView::setScrollValue(int value)
{
    verticalScrollBar()->setValue(std::clamp(value, 0, verticalScrollBar()->maximum()));
}

void MessageListView::restore(const std::optional<Anchor>& before, bool atBottom)
{
    if (atBottom) {
        setScrollValue(verticalScrollBar()->maximum());
        return;
    }
    if (!before)
        return;
    if (const std::optional<qsizetype> index = indexOf(before->id))
        setScrollValue(m_tops[*index] + before->offset);
}

void MessageListView::dropWidget(qint64 id)
{
    if (QWidget* widget = m_live.take(id))
        retire(id, widget);
}

void MessageListView::retire(qint64 id, QWidget* widget)
{
    if (const auto* holder = dynamic_cast<const RowViewState*>(widget)) {
        const QVariant state = holder->rowViewState();
        if (state.isValid())
            m_viewStates.insert(id, state);
        else
            m_viewStates.remove(id);
    }
    delete widget;
}

int MessageListView::measure(const QWidget* widget, int width)
{
    if (!widget)
        return 0;
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

bool MessageListView::makeAndMeasure(qsizetype index)
{
    const Row& row = m_rows.at(index);
    QWidget* widget = m_live.value(row.id);
    if (!widget && row.make) {
        widget = row.make();
        if (auto* holder = dynamic_cast<RowViewState*>(widget); holder && m_viewStates.contains(row.id))
            holder->restoreRowViewState(m_viewStates.value(row.id));
        widget->setParent(viewport());
        m_live.insert(row.id, widget);
        ++m_widgetsMade;
    }
    m_fresh.remove(row.id);
    m_ahead.remove(row.id);
    const int width = columnWidth();
    Measured& measured = m_measured[row.id];
    if (measured.width == width)
        return false;
    const int height = measure(widget, width);
    const bool changed = measured.width == -1 ? height != row.estimate : height != measured.height;
    measured = Measured{width, height};
    return changed;
}

bool MessageListView::placeWindow(bool scrolled)
{
    bool changed = false;
    const int viewportHeight = std::max(1, viewport()->height());
    const int s = scrollOffset();
    const int bandTop = s - viewportHeight;
    const int bandBottom = s + 2 * viewportHeight;

    // The first row reaching into the band.
    const auto first = std::partition_point(m_tops.begin(), m_tops.end() - 1, [&](const int& top) {
        const qsizetype i = &top - m_tops.data();
        return top + heightOf(i) < bandTop;
    });
    QSet<qint64> inBand;
    QSet<qint64> ahead;
    for (qsizetype i = first - m_tops.begin(); i < m_rows.size() && m_tops[i] <= bandBottom; ++i) {
        const Row& row = m_rows.at(i);
        inBand.insert(row.id);
        // A row the reader does not see yet waits for idle time when a scroll brings it near
        // (a scroll's frame makes only what comes into view) or when it was just put in
        // front, wholly above what the reader sees; once waiting, it waits until its slice.
        // A row in view is made at once.
        const int bottom = m_tops[i] + heightOf(i);
        const bool seen = bottom > s && m_tops[i] < s + viewportHeight;
        if (!seen && !m_live.contains(row.id)
            && (scrolled || m_ahead.contains(row.id) || (bottom <= s && m_fresh.contains(row.id)))) {
            ahead.insert(row.id);
            continue;
        }
        if (makeAndMeasure(i))
            changed = true;
    }
    m_ahead = std::move(ahead);
    for (auto it = m_live.begin(); it != m_live.end();) {
        if (!inBand.contains(it.key())) {
            retire(it.key(), it.value());
            it = m_live.erase(it);
        } else {
            ++it;
        }
    }
    return changed;
}

void MessageListView::makeAhead()
{
    if (m_ahead.isEmpty() || m_inLayout)
        return;
    const std::optional<Anchor> before = anchor(true);
    // Nearest the viewport first, above it or below.
    const int s = scrollOffset();
    const int end = s + viewport()->height();
    const auto distance = [&](qsizetype index) {
        const int top = m_tops[index];
        return top >= end ? top - end : std::max(0, s - (top + heightOf(index)));
    };
    QList<std::pair<int, qsizetype>> waiting;
    waiting.reserve(m_ahead.size());
    for (qint64 id : std::as_const(m_ahead))
        if (const std::optional<qsizetype> index = indexOf(id))
            waiting.append({distance(*index), *index});
    std::sort(waiting.begin(), waiting.end());
    const int left = columnLeft();
    const int width = columnWidth();
    constexpr qint64 budget = qint64(aheadSliceMs) * 1'000'000;
    const qint64 start = m_sliceClock();
    bool first = true;
    for (const auto& [away, index] : std::as_const(waiting)) {
        const int counted = heightOf(index);
        const qint64 from = m_sliceClock();
        if (!m_forecast.fits(counted, from - start, budget, first))
            break;
        first = false;
        makeAndMeasure(index);
        // Shown within the slice, out of view, so that the slice counts what showing a row
        // costs (its widgets polished); the layout below puts it in its place.
        if (QWidget* widget = m_live.value(m_rows.at(index).id); widget && widget->isHidden()) {
            const int height = heightOf(index);
            widget->setGeometry(left, m_tops[index] < s ? -height : m_tops[index] - s, width, height);
            widget->show();
        }
        m_forecast.made(counted, m_sliceClock() - from);
    }
    layoutAround(before, m_followBottom);
}

MessageListView::Placement MessageListView::placement() const
{
    Placement placed;
    placed.reserve(m_live.size());
    for (auto it = m_live.constBegin(); it != m_live.constEnd(); ++it)
        placed.insert(it.key(), Placed{it.value(), it.value()->geometry(), m_rows.at(m_indexById.value(it.key())).hairline});
    return placed;
}

void MessageListView::layoutAround(const std::optional<Anchor>& before, bool atBottom, bool scrolled,
                                   const Placement* earlier)
{
    m_inLayout = true;
    const Placement own = earlier ? Placement() : placement();
    const Placement& placed = earlier ? *earlier : own;
    rebuildTops(0);
    updateRange();
    restore(before, atBottom);
    // Rows coming near are measured; their true heights move what follows, so the window
    // is placed again until nothing changes (a few rounds at most).
    for (int round = 0; round < 4 && placeWindow(scrolled); ++round) {
        rebuildTops(0);
        updateRange();
        restore(before, atBottom);
    }
    const int s = scrollOffset();
    const int left = columnLeft();
    const int width = columnWidth();
    const QRect shown = viewport()->rect();

    // How far the rows that stay in view moved, if they all moved alike: after a scroll its
    // pixels have already moved (none is left to move); otherwise the first such row tells.
    std::optional<int> shift = scrolled ? std::optional<int>(0) : std::nullopt;
    bool alike = true;
    bool kept = false;
    for (auto it = m_live.constBegin(); it != m_live.constEnd() && alike; ++it) {
        const auto was = placed.constFind(it.key());
        if (was == placed.constEnd() || was->widget != it.value())
            continue;
        const qsizetype index = m_indexById.value(it.key());
        const QRect geometry(left, m_tops[index] - s, width, heightOf(index));
        if (!was->geometry.intersects(shown) && !geometry.intersects(shown))
            continue;
        kept = true;
        const int dy = geometry.y() - was->geometry.y();
        if (!shift)
            shift = dy;
        alike = geometry == was->geometry.translated(0, *shift) && was->hairline == m_rows.at(index).hairline;
    }
    // Without a row that stays in view, a layout that was not a scroll draws everything.
    const bool redraw = !alike || (!scrolled && !kept);
    if (!redraw && *shift != 0)
        viewport()->scroll(0, *shift);

    for (auto it = m_live.constBegin(); it != m_live.constEnd(); ++it) {
        const qsizetype index = m_indexById.value(it.key());
        const QRect geometry(left, m_tops[index] - s, width, heightOf(index));
        it.value()->setGeometry(geometry);
        if (it.value()->isHidden())
            it.value()->show();
        // A row new to the viewport draws itself; what lies above it (its lead, a hairline)
        // is the viewport's to draw.
        if (!redraw && !scrolled) {
            const auto was = placed.constFind(it.key());
            if (was == placed.constEnd() || was->widget != it.value())
                viewport()->update(geometry.adjusted(0, -leadOf(index), 0, 0) & shown);
        }
    }
    // The places of rows that went (or were made again) keep their old pixels, moved.
    if (!redraw && !scrolled)
        for (auto it = placed.constBegin(); it != placed.constEnd(); ++it)
            if (!it->widget || m_live.value(it.key()) != it->widget)
                viewport()->update(it->geometry.translated(0, *shift) & shown);
    if (redraw)
        viewport()->update();
    m_inLayout = false;
    if (!m_ahead.isEmpty())
        m_aheadTimer->start();
    laidOut();
}

void MessageListView::scrollToRow(qint64 id)
{
    if (!indexOf(id))
        return;
    // A jump shows the reader another stretch of the chat at once: the rows around it are
    // made now, also the ones still waiting for idle time.
    m_fresh.clear();
    m_ahead.clear();
    layoutAround(Anchor{id, 0}, false);
    m_followBottom = isAtBottom();
}

void MessageListView::scrollToBottom()
{
    m_followBottom = true;
    layoutAround(anchor(), true);
}

QList<qint64> MessageListView::liveRowIds() const
{
    QList<qint64> ids = m_live.keys();
    std::sort(ids.begin(), ids.end(), [this](qint64 a, qint64 b) { return m_indexById.value(a) < m_indexById.value(b); });
    return ids;
}

QWidget* MessageListView::widgetFor(qint64 id) const
{
    return m_live.value(id);
}

void MessageListView::invalidateRow(qint64 id)
{
    const std::optional<Anchor> before = anchor();
    if (auto it = m_measured.find(id); it != m_measured.end())
        it->width = -2; // measured again when placed, compared with the height it had
    layoutAround(before, m_followBottom);
}

void MessageListView::resizeEvent(QResizeEvent* event)
{
    const std::optional<Anchor> before = anchor();
    QAbstractScrollArea::resizeEvent(event);
    layoutAround(before, m_followBottom);
}

void MessageListView::scrollContentsBy(int dx, int dy)
{
    if (m_inLayout)
        return;
    m_followBottom = isAtBottom();
    // The rows move as one: their drawn pixels move with them (the viewport scrolls its
    // children and what they show), and the layout then adds and measures the rows that
    // came near.
    viewport()->scroll(dx, dy);
    layoutAround(anchor(true), false, true);
}

bool MessageListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        QPainter p(viewport());
        // The viewport fills its own background (it is opaque), so what lies behind it is
        // never filled first only to be covered.
        p.fillRect(static_cast<QPaintEvent*>(event)->rect(), viewport()->palette().brush(viewport()->backgroundRole()));
        const int s = scrollOffset();
        const QColor hairline = Theme::borderSoft.on(this);
        const int left = columnLeft();
        const int width = columnWidth();
        const int viewportHeight = viewport()->height();
        for (auto it = m_live.constBegin(); it != m_live.constEnd(); ++it) {
            const qsizetype index = m_indexById.value(it.key());
            const Row& row = m_rows.at(index);
            if (!row.hairline)
                continue;
            const int y = m_tops[index] - row.topPadding - hairlinePadding - 1 - s;
            if (y >= -1 && y <= viewportHeight)
                p.fillRect(QRect(left, y, width, 1), hairline);
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool MessageListView::eventFilter(QObject* watched, QEvent* event)
{
    // A row widget whose size hint changed (a bubble unfolded, a card opened) asks its
    // parent, the viewport, for a layout: measure the live rows again. Showing a new row's
    // widget asks too, though nothing changed: only a row whose height did change makes
    // a layout (and a repaint).
    if (watched == viewport() && event->type() == QEvent::LayoutRequest && !m_inLayout) {
        const std::optional<Anchor> before = anchor();
        const int width = columnWidth();
        bool changed = false;
        for (auto it = m_live.constBegin(); it != m_live.constEnd(); ++it) {
            const auto measured = m_measured.find(it.key());
            if (measured == m_measured.end() || measured->width != width) {
                changed = true; // measured when it is placed
                continue;
            }
            const int height = measure(it.value(), width);
            if (height != measured->height) {
                measured->height = height;
                changed = true;
            }
        }
        if (changed)
            layoutAround(before, m_followBottom);
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
