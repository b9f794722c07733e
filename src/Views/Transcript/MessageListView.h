#pragma once

#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "Views/Transcript/RowMakingForecast.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

// The scrolling transcript, virtualised: every row is data (an identifier, what it draws,
// an estimated height) and exists as a widget only while it lies in or near the viewport
// (one viewport height above and below); rows that leave that band lose their widget.
//
// Heights. A row's height is measured when its widget is made, at the column's width, and
// kept per row identifier together with that width; it is measured again only when the
// row's content or the column's width changes. Rows never measured count with their
// estimate (after a width change, with their last measured height) until they come near.
//
// Reading position. Every change of layout (new rows, a row that grew or shrank, a width
// change, a measured estimate) keeps the reading position: the first visible row and how
// far into it the viewport begins. While the viewport shows the end of the transcript it
// stays at the end instead, so that new and growing messages are followed.
// `scrollToRow(id)` puts that row's top exactly at the viewport's top.
//
// Rows made ahead. Rows new to the list that land wholly above the viewport (an older page
// arriving), and rows a scroll brings near without bringing them into view, are not made or
// measured at once: they count with their estimate and are made, nearest the viewport
// first, in short slices while the event loop is idle (at most `aheadSliceMs` each), or at
// once when they come into view. A scroll's frame therefore makes only the rows that came
// into view. The reading position is kept by a row in view already at its true height, so
// what the reader sees does not move as the true heights arrive. A slice starts no row it
// expects to run past its end (what rows cost is learnt as they are made:
// RowMakingForecast), though it always makes one: a long report waits for a slice of its
// own instead of overrunning one begun with short rows.
//
// Reader-made state (a card unfolded) belongs to the row, not to its widget: widgets that
// implement RowViewState hand it on to the row's next widget.
//
// The column is at most 792 points wide, centred, padded 16 left and right and 24 at top
// and bottom, 18 points between rows; a row may ask for a hairline above it (8 points
// above and below, 1 point high). A trailing inset (what lies over the viewport's trailing
// edge, such as a scroll bar) is kept clear: where the viewport is too narrow for the
// column beside it, the column narrows, staying centred.
class MessageListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Row {
        qint64 id = 0;
        // The cell's inputs; null for a row that is not a message cell (status rows).
        std::shared_ptr<const ChatRowCellInputs> inputs;
        // Changes whenever the content of a row without inputs changes.
        quint64 revision = 0;
        // Makes the row's widget; the list parents, places and deletes it.
        std::function<QWidget*()> make;
        int estimate = 80;
        bool hairline = false;
        int topPadding = 0;
        // A row that holds the reading position. Rows around the messages (the loading row,
        // the earlier button) do not: rows revealed below them keep the message the reader
        // sees in place instead of the button.
        bool anchorable = true;

        // Same identity and same content: the row keeps its widget and its height.
        bool sameContent(const Row& other) const;
    };

    static constexpr int maxColumnWidth = 792;
    static constexpr int sidePadding = 16;
    static constexpr int endPadding = 24;
    static constexpr int rowSpacing = 18;
    static constexpr int hairlinePadding = 8;
    static constexpr int aheadSliceMs = 4;

    explicit MessageListView(QWidget* parent = nullptr);
    ~MessageListView() override;

    // Replaces the rows. Rows whose identifier and content are unchanged keep their widget
    // and height; `unchanged` (when known) is a range of indices [first, last) of the new
    // rows known to be unchanged, so they are not compared.
    struct Range {
        qsizetype first = 0;
        qsizetype last = 0;
    };
    void setRows(QList<Row> rows, Range unchanged);
    void setRows(QList<Row> rows) { setRows(std::move(rows), Range{0, 0}); }
    const QList<Row>& rows() const { return m_rows; }

    std::optional<qsizetype> indexOf(qint64 id) const;
    // Puts the row's top at the viewport's top (as far as the content allows).
    void scrollToRow(qint64 id);
    void scrollToBottom();
    bool isAtBottom() const;

    // Geometry, in content coordinates.
    int rowTop(qsizetype index) const;
    int rowHeight(qsizetype index) const;
    int contentHeight() const;
    int columnWidth() const;
    int columnLeft() const;
    int scrollOffset() const;

    // The room at the viewport's trailing edge that rows never reach.
    void setTrailingInset(int inset);
    int trailingInset() const { return m_trailingInset; }

    // The first row visible at the viewport's top and how far into it the viewport begins;
    // a row that does not hold the reading position passes it to the next row that does
    // (with a negative offset: that row begins below the viewport's top).
    struct Anchor {
        qint64 id = 0;
        int offset = 0;
        bool operator==(const Anchor&) const = default;
    };
    // `measuredOnly`: the first such row that is measured at the column's width, when one
    // is in view (what holds the position while rows counted with their estimate are made).
    std::optional<Anchor> anchor(bool measuredOnly = false) const;

    // The rows that exist as widgets now, and the widget of one of them.
    QList<qint64> liveRowIds() const;
    QWidget* widgetFor(qint64 id) const;
    // How many row widgets have been made so far (for tests and benchmarks).
    qint64 widgetsMade() const { return m_widgetsMade; }
    // Rows near the viewport still waiting to be made in idle time.
    qsizetype rowsAhead() const { return m_ahead.size(); }

    // Measures the row again (its content changed inside its widget) and lays out again.
    void invalidateRow(qint64 id);

    // The clock idle slices read, in nanoseconds (tests; a monotonic clock by default).
    void setSliceClock(std::function<qint64()> nanoseconds);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Called after every layout and scroll, once the rows are in place.
    virtual void laidOut() {}
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Measured {
        int width = -1;
        int height = 0;
    };

    static int measure(const QWidget* widget, int width);
    bool isMeasured(qsizetype index) const;
    int heightOf(qsizetype index) const;
    int leadOf(qsizetype index) const;
    void rebuildTops(qsizetype from);
    // Where each row's widget stood before a layout, and with which hairline.
    struct Placed {
        QPointer<QWidget> widget;
        QRect geometry;
        bool hairline = false;
    };
    using Placement = QHash<qint64, Placed>;
    Placement placement() const;
    // Lays the rows out keeping the reading position. What the viewport shows is drawn again
    // only where it changed: when the rows that stay in view all move by one distance (a
    // scroll, or rows added at the end that the viewport follows), the drawn pixels move with
    // them and only what came into view, new rows and the places of rows that went are drawn.
    // `scrolled`: the viewport's pixels were already scrolled along with the rows.
    // `earlier`: where the widgets stood before the change (taken now when not given).
    void layoutAround(const std::optional<Anchor>& before, bool atBottom, bool scrolled = false,
                      const Placement* earlier = nullptr);
    // Makes and measures the rows near the viewport, lets the others go; `scrolled`: for a
    // scroll, only the rows in view are made, those near it wait for idle time.
    bool placeWindow(bool scrolled);
    // Makes the row's widget (when it has one) and measures it at the column's width; whether
    // its height changed from what the layout counted with.
    bool makeAndMeasure(qsizetype index);
    // One idle slice: the waiting rows nearest the viewport made, then laid out.
    void makeAhead();
    void restore(const std::optional<Anchor>& before, bool atBottom);
    void setScrollValue(int value);
    void updateRange();
    // The column with its side padding.
    int outerWidth() const;
    void dropWidget(qint64 id);
    // Lets a row's widget go, keeping the state its reader made for the row's next widget.
    void retire(qint64 id, QWidget* widget);

    QList<Row> m_rows;
    QHash<qint64, qsizetype> m_indexById;
    std::vector<int> m_tops; // top of each row (after its lead), then the content's end
    QHash<qint64, Measured> m_measured;
    QHash<qint64, QWidget*> m_live;
    QHash<qint64, QVariant> m_viewStates; // see RowViewState
    qint64 m_widgetsMade = 0;
    // Rows new to the list not made yet; those of them in the band wait in `m_ahead`.
    QSet<qint64> m_fresh;
    QSet<qint64> m_ahead;
    QTimer* m_aheadTimer = nullptr;
    RowMakingForecast m_forecast;
    std::function<qint64()> m_sliceClock;
    bool m_inLayout = false;
    bool m_followBottom = true;
    int m_trailingInset = 0;
};
