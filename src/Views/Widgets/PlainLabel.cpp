#include "Views/Widgets/PlainLabel.h"

#include "Models/Text/ShownText.h"

#include <QStyle>

#include <algorithm>

namespace {
// Whether two strings are the same data (a copy of one another), whatever their length: a
// cheap test, where comparing a long text would read it.
bool sameData(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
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
    return measuredApart() ? hints().first : QLabel::sizeHint();
}

QSize PlainLabel::minimumSizeHint() const
{
    follow();
    return measuredApart() ? hints().second : QLabel::minimumSizeHint();
}

bool PlainLabel::measuredApart() const
{
    const Qt::TextInteractionFlags documentFlags =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return wordWrap() && (textInteractionFlags() & documentFlags) && !QLabel::text().isEmpty();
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
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    int horizontalExtra = 2 * margin();
    int verticalExtra = horizontalExtra;
    const int align = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap;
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
    const QString& text = QLabel::text();
    const bool tryWidth = width < 0;
    if (tryWidth)
        width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
    width -= horizontalExtra + margins.left() + margins.right();
    QRect bounds = metrics.boundingRect(0, 0, width, 2000, flags, text);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = metrics.boundingRect(0, 0, width / 2, 2000, flags, text);
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = metrics.boundingRect(0, 0, width / 4, 2000, flags, text);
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
    const int height = measuredApart() ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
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
    return {QLabel::text(), font().key(), contentsMargins(), indent(), margin(), int(alignment()),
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
