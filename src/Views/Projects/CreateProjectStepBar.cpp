/*
 * Draws the wizard's progress row by hand, with no child widgets. setStep() stores the step,
 * renews the accessible name and asks for a repaint; paintEvent() then walks titles() from left to
 * right, moving one x position along. sizeHint() adds up the same constants and font widths as the
 * painting does, so a change to the spacing in one has to be made in the other.
 */
#include "Views/Projects/CreateProjectStepBar.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

namespace {

// Measures in pixels: the badge's diameter, the space from badge to title, the space on either
// side of a connector, and the connector's length.
constexpr int badge = 20;
constexpr int badgeGap = 6;
constexpr int stepGap = 8;
constexpr int connector = 12;

QFont titleFont()
{
    return AppFonts::mono(9.5, QFont::DemiBold);
}

} // namespace

CreateProjectStepBar::CreateProjectStepBar(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(accessibilityLabel(m_step));
    // Fixed both ways, so a layout holds the bar to sizeHint() and does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const QStringList& CreateProjectStepBar::titles()
{
    static const QStringList names{QStringLiteral("About"), QStringLiteral("Questions"), QStringLiteral("Review"),
                                   QStringLiteral("People")};
    return names;
}

// The step's integer value serves as a zero-based position, here and in paintEvent(), so the enum
// has to keep the order of titles(). The "4" is written out and does not follow the length of that
// list.
QString CreateProjectStepBar::accessibilityLabel(ProjectIntakeStep step)
{
    return QStringLiteral("Project creation step %1 of 4: ").arg(int(step) + 1) + ProjectIntakeSteps::rawValue(step);
}

void CreateProjectStepBar::setStep(ProjectIntakeStep step)
{
    if (m_step == step)
        return;
    m_step = step;
    setAccessibleName(accessibilityLabel(step));
    update();
}

QSize CreateProjectStepBar::sizeHint() const
{
    const QFontMetrics fm(titleFont());
    int width = 0;
    for (const QString& title : titles())
        width += badge + badgeGap + fm.horizontalAdvance(title);
    // Connectors stand only between steps: four titles have three, each 8 + 12 + 8 = 28 wide, so
    // 84. With four badges and their gaps, 4 * 26 = 104, the bar is 188 plus the text widths, and
    // one spare pixel.
    width += int(titles().size() - 1) * (stepGap + connector + stepGap);
    return {width + 1, badge};
}

void CreateProjectStepBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(titleFont());
    const int current = int(m_step);
    // Centres the row if the widget is given more room than it asked for.
    qreal x = (width() - sizeHint().width()) / 2.0;
    const qreal top = (height() - badge) / 2.0;
    for (int i = 0; i < titles().size(); ++i) {
        const bool reached = i <= current;
        const QColor ink = reached ? Theme::accent.on(this) : Theme::textFaint.on(this);
        QColor fill = reached ? Theme::accent.on(this) : Theme::surface.on(this);
        if (reached)
            fill.setAlphaF(0.11f);
        const QRectF circle(x, top, badge, badge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        // With the third step current (index 2), badges 0 and 1 get check marks, badge 2 shows "3"
        // in the accent colour, and badge 3 shows a faint "4".
        if (i < current) {
            Symbols::paint(painter, circle.adjusted(5.75, 5.75, -5.75, -5.75), u"checkmark", ink);
        } else {
            painter.setPen(ink);
            painter.setFont(AppFonts::mono(9, QFont::Bold));
            painter.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
        }
        x += badge + badgeGap;
        painter.setPen(ink);
        painter.setFont(titleFont());
        const int titleWidth = fm.horizontalAdvance(titles().at(i));
        // The box is a pixel wider than the measured text to leave room for rounding; x moves on
        // by the measured width alone.
        painter.drawText(QRectF(x, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, titles().at(i));
        x += titleWidth;
        if (i + 1 < titles().size()) {
            x += stepGap;
            painter.fillRect(QRectF(x, height() / 2.0 - 0.5, connector, 1), Theme::border.on(this));
            x += connector + stepGap;
        }
    }
}
