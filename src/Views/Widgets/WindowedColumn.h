#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractScrollArea;

// A column of rows that lies inside a page's scroll area rather than owning one, windowed as
// the scrolling lists are: every row is an identity (what the column knows of it) and exists
// as a widget only while it lies within about one viewport above and below the stretch of the
// column the enclosing scroll area shows. Scrolling makes the rows that come near and lets go
// of the ones that go far.
//
// Rows are made once the column shows, at the width its layout gives it. The column is as
// tall as its rows: measured rows with their true height at the column's width, the others
// with the mean height of the rows measured so far (an estimate until then; a first row
// unlike the rest, a section's title, does not set it alone). Rows stand `spacing` points
// apart.
//
// A row keeps its widget across changes while its identity stays and its widget still shows
// the row as it is now (the source's `current`); a changed row gets a new widget in its place,
// unless the source can bring the widget it has up to date (`update`), which then stays and is
// measured again.
// A widget holding keyboard focus stays while its row is listed unchanged, also when it leaves
// the band. Widgets are deleted later, never at once: a row may be handling the click that
// caused the change.
//
// Reading position: the row at the viewport's top stays where the viewport showed it when the
// reader last scrolled, whatever moves it: rows above it changing height (measured at last,
// or rows before it added or removed), or the page's layout moving the column (the widgets
// between the column and the scroll area are watched, as the page settles in steps). A page
// scrolled to its end with the column's end in view keeps that end as far from the viewport's
// bottom instead. A row holding the keyboard focus while it shows stays where it is, above
// both, when the rows change or measure again. The enclosing scroll area moves by as much as
// the range allows, and catches up once the page has grown.
class WindowedColumn : public QWidget {
public:
    struct Source {
        // Makes the widget of the row at `index`; the column parents, places and deletes it.
        std::function<QWidget*(qsizetype index)> make;
        // Whether `widget`, made for a row of the same identity, still shows the row at `index`.
        std::function<bool(const QWidget* widget, qsizetype index)> current;
        // Optional: brings `widget`, made for a row of the same identity that changed, to the
        // row at `index` in place; false when it cannot, and the row gets a new widget.
        std::function<bool(QWidget* widget, qsizetype index)> update = {};
    };

    static constexpr int firstEstimate = 40;

    explicit WindowedColumn(Source source, int spacing = 0, QWidget* parent = nullptr);
    ~WindowedColumn() override;

    // Shows these rows, by identity, in this order; every widget is checked against its row.
    // Rows still to come from setRowsInSlices are dropped.
    void setRows(QStringList identities);
    // The rows at these places changed in place, their identities as they were: only their
    // widgets are checked against them (as setRows checks every widget), the others stay as
    // they are unread.
    void rowsChanged(const QList<qsizetype>& rows);
    // As setRows, for rows that may be many: when the rows listed now lead these by more than
    // a slice, they are listed `slice` more on each turn of the event loop, so no turn lists
    // more than a slice of them (identities() grows as they land, and rows listed before keep
    // their widgets and places); otherwise they are listed at once. A later setRows or
    // setRowsInSlices takes the place of the rows still to come.
    void setRowsInSlices(QStringList identities, qsizetype slice = rowsPerSlice);
    static constexpr qsizetype rowsPerSlice = 4000;
    const QStringList& identities() const { return m_ids; }

    // The widgets that exist now, in the rows' order, and the one of a row.
    QList<QWidget*> liveWidgets() const;
    QWidget* widgetFor(const QString& identity) const;
    // Where a row stands in the column, whether or not it has a widget now.
    std::optional<QRect> placeOf(const QString& identity) const;
    int contentHeight() const { return m_tops.back(); }
    // How many row widgets have been made so far (tests and benchmarks).
    qint64 widgetsMade() const { return m_widgetsMade; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row the viewport's top falls on and how far below the viewport's top its own top
    // stood; without an identity, the column's end and how far below the viewport's bottom it
    // stood, for a page scrolled to its end.
    struct Anchor {
        QString identity;
        int offset = 0;
    };

    // Whether the widget of the row at `index` still shows it (brought up to date where the
    // source can); false when it has to go.
    bool stillShows(QWidget* widget, const QString& identity, qsizetype index);
    // Lets these widgets go and lays the column out, keeping what the reader saw (`before`)
    // unless the page scrolled meanwhile (`scrolls`, the reader's scrolls counted before).
    void settle(const QList<QWidget*>& gone, const std::optional<Anchor>& before, qint64 scrolls);
    int measure(const QWidget* widget) const;
    // A row's measured height, else the mean of the rows measured so far.
    int heightOf(qsizetype index) const;
    void setMeasured(const QString& identity, int height);
    void forgetMeasures();
    void rebuildTops();
    // What of the column the enclosing viewport shows (the window, without one).
    QRect visiblePart() const;
    std::optional<Anchor> anchor() const;
    // The reading position the column holds, while its row is listed; else what shows now.
    std::optional<Anchor> held() const;
    // Where the reader's attention is: the row holding the keyboard focus, while it shows;
    // else the reading position held.
    std::optional<Anchor> attended() const;
    // Where the anchor's row (or the column's end) stands now, as `Anchor::offset` counts.
    int offsetNow(const Anchor& anchor) const;
    // Moves the enclosing scroll area so the anchor's row shows where it did.
    void keep(const std::optional<Anchor>& before);
    void shiftScroll(int by);
    void track();
    // Makes the rows of the band, lets the far ones go; true when a height differed from
    // the one counted with.
    bool placeBand();
    void layOut(const std::optional<Anchor>& before);
    void layOut() { layOut(held()); }
    void remeasure();
    void release(QWidget* widget);
    void orderFocus();
    void listRows(QStringList identities);
    void listNextSlice();

    Source m_source;
    int m_spacing = 0;
    QStringList m_ids;
    // The rows setRowsInSlices lists next, all of them (those listed lead them), a slice a turn;
    // a later list of rows raises the generation, and the slices of an older one stop.
    QStringList m_coming;
    qsizetype m_slice = rowsPerSlice;
    quint64 m_rowsGeneration = 0;
    QHash<QString, qsizetype> m_index;
    std::vector<int> m_tops; // top of each row, then the column's end
    // The heights measured at the column's width, and their sum; the same by row, -1 for a
    // row not measured, so that placing the rows reads no table.
    QHash<QString, int> m_measured;
    std::vector<int> m_heightAt;
    qint64 m_measuredSum = 0;
    QHash<QString, QWidget*> m_live;
    qint64 m_widgetsMade = 0;
    int m_measuredWidth = -1;
    // The reading position kept since the reader last scrolled.
    std::optional<Anchor> m_reading;
    qint64 m_readerScrolls = 0;
    bool m_inLayout = false;
    bool m_clamping = false;
    bool m_focusOrderStale = false;
    QPointer<QAbstractScrollArea> m_area;
    // The area's viewport, whose resizes this column watches.
    QPointer<QObject> m_viewport;
    // The widgets between the column and the scroll area's page, whose moves move the column.
    QList<QPointer<QWidget>> m_between;
    QList<QMetaObject::Connection> m_areaConnections;
};
