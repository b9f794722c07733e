/*
 * Draws one line of text, optionally on a filled or outlined capsule, in a widget sized from that
 * text. The static factories choose font, colours and insets, then return a chip with no parent,
 * so the caller must place it in a layout or own it. Size hints, eliding and painting all measure
 * the same single-line form of the text with the widget's font, which keeps layout and drawing in
 * agreement.
 */
#include "Views/Creation/DraftChip.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Creation/ContractRowView.h"
#include "Views/Widgets/PlainToolTip.h"

#include <QPainter>

#include <algorithm>

DraftChip::DraftChip(QString text, QFont font, const ThemeColor& ink, std::optional<ThemeColor> fill,
                     std::optional<ThemeColor> outline, int horizontalInset, int verticalInset, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_ink(ink)
    , m_fill(fill)
    , m_outline(outline)
    , m_horizontalInset(horizontalInset)
    , m_verticalInset(verticalInset)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

DraftChip* DraftChip::skill(const GeneratedSkill& skill, qreal points, int horizontalInset, int verticalInset)
{
    auto* chip = new DraftChip(skill.name.value_or(QString()), AppFonts::system(points, QFont::DemiBold),
                               Theme::textPrimary, Theme::surfaceHi, std::nullopt, horizontalInset, verticalInset);
    PlainToolTip::set(*chip, skill.description.value_or(QString()));
    return chip;
}

DraftChip* DraftChip::tool(const QString& tool)
{
    return new DraftChip(tool, AppFonts::mono(10.5, QFont::DemiBold), Theme::textSecondary, Theme::surface,
                         Theme::borderSoft, 10, 5);
}

DraftChip* DraftChip::tag(const QString& text, const ThemeColor& ink, bool capsule)
{
    // Capitals are stored, not just drawn, so measuring, text() and the hover help all use them.
    auto* chip = new DraftChip(text.toUpper(), ContractRowView::captionFont(9, 0.6), ink,
                               capsule ? std::optional(Theme::surfaceHi) : std::nullopt, std::nullopt,
                               capsule ? 6 : 0, capsule ? 2 : 0);
    chip->setShrinkable(true);
    return chip;
}

// The hover help is set here too, so calling this on a skill chip replaces its description.
void DraftChip::setShrinkable(bool shrinkable)
{
    m_shrinkable = shrinkable;
    setSizePolicy(shrinkable ? QSizePolicy::Maximum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    PlainToolTip::set(*this, shrinkable ? m_text : QString());
    updateGeometry();
}

QSize DraftChip::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(ShownText::line(m_text)) + 2 * m_horizontalInset, fm.height() + 2 * m_verticalInset};
}

QSize DraftChip::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    if (!m_shrinkable)
        return whole;
    // Text narrower than this sample keeps its own width, so the minimum never exceeds the size
    // hint.
    const int few = QFontMetrics(font()).horizontalAdvance(QStringLiteral("MM\u2026")) + 2 * m_horizontalInset;
    return {std::min(whole.width(), few), whole.height()};
}

QString DraftChip::shownText() const
{
    const QString line = ShownText::line(m_text);
    if (width() >= sizeHint().width())
        return line;
    // With insets of 6 and text 40 wide the hint is 52; at width 45 the text is elided to 33.
    return QFontMetrics(font()).elidedText(line, Qt::ElideRight, width() - 2 * m_horizontalInset);
}

void DraftChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline, centred on its path, inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_outline ? QPen(m_outline->on(this), 1) : Qt::NoPen);
    painter.setBrush(m_fill ? QBrush(m_fill->on(this)) : QBrush(Qt::NoBrush));
    if (m_fill || m_outline)
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The pen still holds the outline's colour or none at all, so the text needs its own.
    painter.setPen(m_ink.on(this));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, shownText());
}
