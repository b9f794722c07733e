#pragma once

#include <QStringList>
#include <QWidget>

// A segmented control: equal segments side by side in one rounded box, the chosen one
// filled. Clicking a segment chooses it and reports it; setting the index from code
// reports nothing. A control may also stand with no segment chosen. Each segment's label
// is also its accessible name.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QStringList labels, QWidget* parent = nullptr);

    const QStringList& labels() const { return m_labels; }
    // -1 while no segment is chosen.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // No segment chosen: none is filled until the user picks one (reports nothing).
    void clearSelection();
    // Where segment `index` is drawn (tests click it).
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user chose a segment other than the current one.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList m_labels;
    int m_current = 0;
};
