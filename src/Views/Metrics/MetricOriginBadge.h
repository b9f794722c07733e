#pragma once

#include "Views/Widgets/Theme.h"

#include <QString>
#include <QWidget>

// Where a metric's value comes from, as a small capsule: the text in JetBrains Mono 9 bold in
// its colour, on the same colour at a tenth of its strength, 6 points of room beside the text
// and 2 above and below.
class MetricOriginBadge : public QWidget {
    Q_OBJECT
public:
    MetricOriginBadge(const QString& text, const ThemeColor& token, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    const ThemeColor& token() const { return m_token; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    ThemeColor m_token;
};
