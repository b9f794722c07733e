#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// Lays its items out left to right and starts a new row whenever the next item would
// not fit the width, like words in a paragraph (rows of chips: skills, tags, choices).
// Every item keeps its size hint: nothing is compressed or cut, and an item wider than
// the layout sits on a row of its own and reaches past the trailing edge (a row wider than
// the layout starts at the leading edge whatever the alignment, so it is never cut on both
// sides); a flow of items that cut their own text (`setNarrowsWideItems`) gives such an
// item the layout's width instead. Items of one row are centred vertically on the row, or
// share its top edge (`setItemAlignment(Qt::AlignTop)`); each row sits at the left, at the
// right or centred.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    FlowLayout(int spacing, int lineSpacing, Qt::Alignment rowAlignment, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Horizontal gap between neighbours in a row (QLayout's own spacing).
    int spacing() const override { return m_spacing; }
    void setSpacing(int spacing) override;
    // Vertical gap between rows.
    int lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(int lineSpacing);
    // Qt::AlignLeft (leading), Qt::AlignRight (trailing); anything else centres rows.
    Qt::Alignment rowAlignment() const { return m_rowAlignment; }
    void setRowAlignment(Qt::Alignment alignment);
    // Qt::AlignTop puts the items of a row at its top; anything else centres them on it.
    Qt::Alignment itemAlignment() const { return m_itemAlignment; }
    void setItemAlignment(Qt::Alignment alignment);
    // Whether an item wider than the layout is given the layout's width (false by default).
    void setNarrowsWideItems(bool narrows);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The geometry on its own, over the items' sizes in order.
    struct Entry {
        int index = 0;
        QSize size;
    };
    using Row = QList<Entry>;
    // Rows for an available width; one empty row when there are no sizes.
    static QList<Row> rows(const QList<QSize>& sizes, int maxWidth, int spacing);
    // The size the flow needs: for a width, that width and the height of its rows; with
    // no width, everything on one row.
    static QSize sizeThatFits(const QList<QSize>& sizes, std::optional<int> width, int spacing, int lineSpacing);
    // Where each item goes inside `rect`, in item order.
    static QList<QRect> placements(const QList<QSize>& sizes, const QRect& rect, int spacing, int lineSpacing,
                                   Qt::Alignment rowAlignment, Qt::Alignment itemAlignment = Qt::AlignVCenter);

private:
    QList<QSize> itemSizes() const;
    QSize withMargins(QSize size) const;

    QList<QLayoutItem*> m_items;
    int m_spacing = 8;
    int m_lineSpacing = 8;
    Qt::Alignment m_rowAlignment = Qt::AlignLeft;
    Qt::Alignment m_itemAlignment = Qt::AlignVCenter;
    bool m_narrowsWideItems = false;
};
