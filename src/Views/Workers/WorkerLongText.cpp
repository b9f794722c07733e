/*
 * Lays a long text out as a column of selectable labels, one for each slice, so that a large
 * document does not hold up the window. The constructor adds the first few at once, and addLater()
 * adds one more per timer call until none is left. m_next counts the slices added so far, and
 * shownText() reads up to it.
 */
#include "Views/Workers/WorkerLongText.h"

#include "Models/Text/TextSlices.h"
#include "Views/Widgets/CardText.h"

#include <QTimer>
#include <QVBoxLayout>

WorkerLongText::WorkerLongText(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(font)
    , m_token(token)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    for (const TextSlices::Slice& slice : TextSlices::split(text, sliceUnits))
        m_slices.append({slice.text, slice.endsLine});
    while (m_next < m_slices.size() && m_next < slicesAtOnce)
        addSlice();
    addLater();
}

QList<CardText*> WorkerLongText::slices() const
{
    QList<CardText*> out;
    for (int i = 0; i < m_column->count(); ++i)
        if (auto* slice = qobject_cast<CardText*>(m_column->itemAt(i)->widget()))
            out.append(slice);
    return out;
}

QString WorkerLongText::shownText() const
{
    QString out;
    for (qsizetype i = 0; i < m_next; ++i) {
        out += m_slices.at(i).first;
        // A slice cut inside a line gets no newline, so joining adds no false break.
        if (m_slices.at(i).second)
            out += QLatin1Char('\n');
    }
    return out;
}

void WorkerLongText::addSlice()
{
    auto* label = new CardText(m_slices.at(m_next).first, m_font, m_token);
    label->setSelectable(true);
    m_column->addWidget(label);
    ++m_next;
}

void WorkerLongText::addLater()
{
    if (isComplete())
        return;
    // With the widget as context, a pending call is dropped if it is destroyed first.
    QTimer::singleShot(0, this, [this] {
        addSlice();
        addLater();
    });
}
