/*
 * Draws a capsule button that shows one option and whether it is selected. The raw option is kept,
 * while measuring, drawing and the accessible name go through ShownText::line, so the size always
 * fits the text drawn. The selected state comes from outside through setSelected; nothing here
 * changes it on a click.
 */
#include "Views/Projects/CreateProjectAnswerChip.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int padding = 11; // between the capsule's ends and its text
} // namespace

CreateProjectAnswerChip::CreateProjectAnswerChip(const QString& option, QWidget* parent)
    : QAbstractButton(parent)
    , m_option(option)
{
    setFont(AppFonts::system(12, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(ShownText::line(option));
}

void CreateProjectAnswerChip::setSelected(bool selected)
{
    // An unchanged state costs no repaint, so the owner can set every chip again after each
    // change.
    if (m_selected == selected)
        return;
    m_selected = selected;
    // What a screen reader calls the selected trait.
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

QSize CreateProjectAnswerChip::sizeHint() const
{
    const QFontMetrics fm(font());
    // The extra pixel is taken off again in shownText: a text 60 wide gives 11 + 60 + 11 + 1 = 83.
    return {padding + fm.horizontalAdvance(ShownText::line(m_option)) + padding + 1, 7 + fm.height() + 7};
}

QSize CreateProjectAnswerChip::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const QSize whole = sizeHint();
    // Room for two wide letters and an ellipsis, but never more than the whole chip, so a short
    // option is not asked to be wider than its text.
    return {std::min(whole.width(), 2 * padding + fm.horizontalAdvance(QStringLiteral("MM\u2026"))), whole.height()};
}

QString CreateProjectAnswerChip::shownText() const
{
    const QString line = ShownText::line(m_option);
    if (width() >= sizeHint().width())
        return line;
    // A chip squeezed to 70 leaves 70 - 22 - 1 = 47 for the text and its ellipsis.
    return QFontMetrics(font()).elidedText(line, Qt::ElideRight, width() - 2 * padding - 1);
}

void CreateProjectAnswerChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one-pixel outline falls on whole pixels and is not
    // clipped at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal round = box.height() / 2;
    QColor fill = m_selected ? Theme::accent.on(this) : Theme::surface.on(this);
    QColor outline = m_selected ? Theme::accent.on(this) : Theme::border.on(this);
    if (m_selected) {
        fill.setAlphaF(0.10f);
        outline.setAlphaF(0.55f);
    }
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, round, round);
    painter.setPen(m_selected ? Theme::accent.on(this) : Theme::textSecondary.on(this));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shownText());
    FocusRing::paint(painter, *this, box, round);
}
