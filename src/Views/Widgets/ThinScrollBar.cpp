#include "Views/Widgets/ThinScrollBar.h"

#include "Views/Widgets/Theme.h"

#include <QEvent>

namespace {

QString rgba(QColor color, qreal alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(int(alpha * 255));
}

} // namespace

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    applyTheme();
}

void ThinScrollBar::changeEvent(QEvent* event)
{
    QScrollBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void ThinScrollBar::applyTheme()
{
    // A style sheet rather than painting of its own: the handle, its hover and the clicks
    // on the track then come from one geometry.
    const QColor handle = Theme::textFaint.on(this);
    const QString sheet = QStringLiteral(
        "QScrollBar { background: transparent; border: none; margin: 0; }"
        "QScrollBar:vertical { width: %1px; }"
        "QScrollBar:horizontal { height: %1px; }"
        "QScrollBar::handle { background: %2; border-radius: 3px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %3; }"
        "QScrollBar::handle:vertical { min-height: 24px; margin: 1px; }"
        "QScrollBar::handle:horizontal { min-width: 24px; margin: 1px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                              .arg(thickness)
                              .arg(rgba(handle, 0.5), rgba(handle, 1.0));
    // Setting the same sheet again would polish the bar again and send another palette change.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}
