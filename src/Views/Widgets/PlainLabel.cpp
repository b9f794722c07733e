#include "Views/Widgets/PlainLabel.h"

#include "Models/Text/ShownText.h"
#include "Views/Widgets/TextMeasures.h"

#include <QPicture>
#include <QStyle>

#include <algorithm>

// The sizes of a plain text are measured as Qt's label measures them (the same sizes, so the
// same layout and drawing), through the measures the labels share (TextMeasures): a row made
// again for a text it showed before, or a row that says the same as another, shapes nothing.

namespace {
// Whether two strings are the same data (a copy of one another), whatever their length: a
// cheap test, where comparing a long text would read it.
bool sameData(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// How a label's sizes are measured: apart from the document Qt lays a selectable wrapped
// text out as (see the class comment), as Qt's label measures a plain text, or by Qt's label
// itself (no text, a picture, a shortcut, a selectable line: what Qt measures otherwise).
enum class Measure { apart, asQt, byQt };

Measure measureOf(const QLabel& label)
{
    const QString text = label.text();
    if (text.isEmpty())
        return Measure::byQt;
    const Qt::TextInteractionFlags flags = label.textInteractionFlags();
    if (label.wordWrap() && (flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)))
        return Measure::apart;
    if (label.textFormat() != Qt::PlainText || (flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
        || label.buddy() || label.movie() || !label.pixmap().isNull() || !label.picture().isNull())
        return Measure::byQt;
    return Measure::asQt;
}
} // namespace

PlainLabel::PlainLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent)
    : PlainLabel(parent)
{
    // The format is set before the text, so the text is never read as markup, not even
    // for a moment.
    setText(text);
}

void PlainLabel::setText(const QString& text)
{
    m_full = text;
    apply();
}

void PlainLabel::setWordWrap(bool on)
{
    QLabel::setWordWrap(on);
    if (on != m_wrapped)
        apply();
}

QString PlainLabel::fullText() const
{
    const QString shown = QLabel::text();
    return sameData(shown, m_shown) ? m_full : shown;
}

bool PlainLabel::isCut() const
{
    follow();
    return m_cut;
}

void PlainLabel::setShownSteps(int steps)
{
    steps = std::max(1, steps);
    if (steps == m_steps)
        return;
    m_steps = steps;
    apply();
}

QSize PlainLabel::sizeHint() const
{
    follow();
    return measureOf(*this) != Measure::byQt ? hints().first : QLabel::sizeHint();
}

QSize PlainLabel::minimumSizeHint() const
{
    follow();
    return measureOf(*this) != Measure::byQt ? hints().second : QLabel::minimumSizeHint();
}

bool PlainLabel::measuredApart() const
{
    return measureOf(*this) == Measure::apart;
}

std::pair<QSize, QSize> PlainLabel::hints() const
{
    forgetIfChanged();
    if (!m_hints) {
        ensurePolished();
        // As Qt's label measures: a few trial widths for the preferred size, the widest
        // word for the least width and one line for the least height.
        const QSize preferred = sizeForWidth(-1);
        QSize least(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
        least.setHeight(std::min(least.height(), preferred.height()));
        m_hints = std::pair{preferred, least};
    }
    return *m_hints;
}

QSize PlainLabel::sizeForWidth(int width) const
{
    const Measure how = measureOf(*this);
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const QFont font = this->font();
    const QFontMetrics metrics(font);
    int horizontalExtra = 2 * margin();
    int verticalExtra = horizontalExtra;
    // As Qt's label reads its alignment: in the text's direction, tabs expanded. A label
    // measured apart measures as it always has, in the widget's direction.
    const bool wraps = how == Measure::apart || wordWrap();
    const QString& text = QLabel::text();
    const Qt::LayoutDirection direction = how == Measure::apart ? layoutDirection()
        : text.isRightToLeft()                                  ? Qt::RightToLeft
                                                                : Qt::LeftToRight;
    const int align = int(QStyle::visualAlignment(direction, alignment()))
        | (how == Measure::apart ? 0 : int(Qt::TextExpandTabs)) | (wraps ? int(Qt::TextWordWrap) : 0);
    int shift = indent();
    if (shift < 0 && frameWidth())
        shift = metrics.horizontalAdvance(u'x') - margin() * 2;
    if (shift > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            horizontalExtra += shift;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            verticalExtra += shift;
    }
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const bool tryWidth = width < 0 && wraps;
    if (tryWidth)
        width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
    else if (width < 0)
        width = 2000;
    width -= horizontalExtra + margins.left() + margins.right();
    TextMeasures& measures = TextMeasures::shared();
    QRect bounds = measures.boundingRect(font, width, 2000, flags, text);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = measures.boundingRect(font, width / 2, 2000, flags, text);
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = measures.boundingRect(font, width / 4, 2000, flags, text);
    const QSize size(bounds.width() + horizontalExtra + margins.left() + margins.right(),
                     bounds.height() + verticalExtra + margins.top() + margins.bottom());
    return size.expandedTo(minimumSize());
}

int PlainLabel::heightForWidth(int width) const
{
    follow();
    forgetIfChanged();
    for (const auto& [known, height] : std::as_const(m_heights))
        if (known == width)
            return height;
    const int height = measureOf(*this) != Measure::byQt ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
    if (m_heights.size() >= 8)
        m_heights.removeFirst();
    m_heights.append({width, height});
    return height;
}

void PlainLabel::forgetIfChanged() const
{
    const HeightKey key = heightKey();
    if (key.matches(m_heightKey))
        return;
    m_heightKey = key;
    m_heights.clear();
    m_hints.reset();
}

PlainLabel::HeightKey PlainLabel::heightKey() const
{
    // The font's key, with what else decides how the text is measured: the frame (which may
    // indent it) and whether it is selectable.
    const QString look = TextMeasures::fontKey(font()) + u'|' + QString::number(frameWidth()) + u'|'
        + QString::number(int(textInteractionFlags()));
    return {QLabel::text(), look, contentsMargins(), indent(), margin(), int(alignment()),
            wordWrap(), minimumSize(), maximumSize()};
}

bool PlainLabel::HeightKey::matches(const HeightKey& other) const
{
    return sameData(text, other.text) && font == other.font && margins == other.margins && indent == other.indent
        && margin == other.margin && alignment == other.alignment && wrapped == other.wrapped
        && minimum == other.minimum && maximum == other.maximum;
}

void PlainLabel::paintEvent(QPaintEvent* event)
{
    follow();
    QLabel::paintEvent(event);
}

void PlainLabel::apply()
{
    m_wrapped = wordWrap();
    ShownText::Cut cut = m_wrapped ? ShownText::bounded(m_full, ShownText::stepLength * qsizetype(m_steps))
                                   : ShownText::unwrapped(m_full);
    m_cut = cut.cut;
    QLabel::setText(cut.text);
    m_shown = QLabel::text();
}

void PlainLabel::follow() const
{
    const QString shown = QLabel::text();
    const bool sameText = sameData(shown, m_shown);
    if (sameText && m_wrapped == wordWrap())
        return;
    auto* self = const_cast<PlainLabel*>(this);
    if (!sameText)
        self->m_full = shown;
    self->apply();
}
