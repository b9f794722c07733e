#pragma once

#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QWidget>

#include <optional>

// One line of text in a Theme colour token, resolved whenever it is drawn so it follows
// the appearance. Text that does not fit is cut with an ellipsis at the end, so a row can
// give it less than its natural width. A new text of the same width only repaints it, so a
// line that changes often (a count) does not lay out its window again. Mouse events pass
// through to the parent (a row or a button stays clickable over its texts). Only one line's
// worth of a long text is measured and drawn (ShownText).
class TokenLabel : public QWidget {
    Q_OBJECT
public:
    explicit TokenLabel(const QString& text = {}, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setColor(const ThemeColor& token);
    void setColor(const QColor& fixed);
    QColor color() const;
    void setAlignment(Qt::Alignment alignment);
    // Extra space between letters, in points.
    void setTracking(qreal points);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    QString m_shown; // what one line lays out of it
    std::optional<ThemeColor> m_token;
    std::optional<QColor> m_fixed;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
