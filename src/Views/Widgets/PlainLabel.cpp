#include "Views/Widgets/PlainLabel.h"

#include "Models/Text/ShownText.h"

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
    return QLabel::sizeHint();
}

QSize PlainLabel::minimumSizeHint() const
{
    follow();
    return QLabel::minimumSizeHint();
}

int PlainLabel::heightForWidth(int width) const
{
    follow();
    const HeightKey key = heightKey();
    if (!key.matches(m_heightKey)) {
        m_heightKey = key;
        m_heights.clear();
    }
    for (const auto& [known, height] : std::as_const(m_heights))
        if (known == width)
            return height;
    const int height = QLabel::heightForWidth(width);
    if (m_heights.size() >= 8)
        m_heights.removeFirst();
    m_heights.append({width, height});
    return height;
}

PlainLabel::HeightKey PlainLabel::heightKey() const
{
    return {QLabel::text(), font().key(), contentsMargins(), indent(), margin(), int(alignment()), wordWrap()};
}

bool PlainLabel::HeightKey::matches(const HeightKey& other) const
{
    return sameData(text, other.text) && font == other.font && margins == other.margins && indent == other.indent
        && margin == other.margin && alignment == other.alignment && wrapped == other.wrapped;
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
