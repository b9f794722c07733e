/*
 * Shows one metric as a symbol, a figure and a label on a painted capsule. The constructor builds
 * the three child widgets empty and calls setPill(), which fills them, so the first showing and
 * later updates take the same path. The children draw the content, while paintEvent() draws only
 * the background under them.
 */
#include "Views/Projects/ProjectMetricPillView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

// Primary leaves the switch and shares the final return with a value outside the enum, so a colour
// is always returned.
const ThemeColor& toneColor(ProjectMetricPill::Tone tone)
{
    switch (tone) {
    case ProjectMetricPill::Tone::Warning:
        return Theme::warning;
    case ProjectMetricPill::Tone::Danger:
        return Theme::danger;
    case ProjectMetricPill::Tone::Primary:
        break;
    }
    return Theme::textPrimary;
}

} // namespace

ProjectMetricPillView::ProjectMetricPillView(const ProjectMetricPill& pill, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(pillHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(7);
    m_symbol = new SymbolView(QString(), 10.5);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    m_value = new TokenLabel;
    m_value->setFont(AppFonts::mono(11, QFont::DemiBold));
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    m_label = new TokenLabel;
    m_label->setFont(AppFonts::inter(10.5));
    m_label->setColor(Theme::textFaint);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    setPill(pill);
}

void ProjectMetricPillView::setPill(const ProjectMetricPill& pill)
{
    m_pill = pill;
    const ThemeColor& tone = toneColor(pill.tone);
    m_symbol->setName(pill.icon);
    m_symbol->setColor(tone);
    // A hidden widget takes no room in the layout, so a pill without an icon starts with its
    // figure.
    m_symbol->setVisible(!pill.icon.isEmpty());
    m_value->setText(pill.value);
    m_value->setColor(tone);
    m_label->setText(pill.label);
    // The two labels are joined into one phrase, value first: "3" and "open tasks" read as "3 open
    // tasks".
    setAccessibleName(pill.value + QLatin1Char(' ') + pill.label);
    update();
}

QColor ProjectMetricPillView::valueColor() const
{
    return m_value->color();
}

void ProjectMetricPillView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget and on pixel centres. At
    // a height of 28 the box is 27 high, so the corner radius is 13.5 and the ends are half
    // circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor fill = Theme::surface.on(this);
    fill.setAlphaF(0.72f);
    p.fillPath(capsule, fill);
    p.setPen(QPen(Theme::borderSoft.on(this), 1));
    p.drawPath(capsule);
}
