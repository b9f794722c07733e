#pragma once

#include <QWidget>

// The unread count of a sidebar row: the number in bold 10-point monospaced digits in the
// ink text colour, on a capsule in the green accent, padded 6 left and right and 2 above
// and below. The sidebar shows it only for a count of 1 or more.
class UnreadBadge : public QWidget {
    Q_OBJECT
public:
    explicit UnreadBadge(qint64 count, QWidget* parent = nullptr);

    qint64 count() const { return m_count; }
    QString text() const { return QString::number(m_count); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_count;
};
