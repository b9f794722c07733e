/*
 * Shapes a text into lines once and keeps the result, so that painting only has to place and draw
 * it. lay fills texts together with one layout for the running lines and, when the last allowed
 * line must be cut, a second layout for that line alone. Both drawing methods read those layouts
 * and do nothing on a value that lay did not make.
 */
#include "Views/Widgets/WrappedText.h"

#include "Models/Text/ShownText.h"

#include <QFontMetrics>
#include <QPainter>

WrappedText WrappedText::lay(const QString& written, const QFont& font, int width, int maxLines)
{
    // Only what the lines can show is laid out.
    QString text = ShownText::lines(written, maxLines);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetrics metrics(font);
    WrappedText out;
    out.m_layout = std::make_shared<QTextLayout>(text, font);
    out.m_layout->beginLayout();
    for (QTextLine line = out.m_layout->createLine(); line.isValid(); line = out.m_layout->createLine()) {
        line.setLineWidth(width);
        // The lines stored so far give the height: with a line spacing of 15, the tops run 0, 15,
        // 30.
        const qreal top = qreal(out.texts.size()) * metrics.lineSpacing();
        line.setPosition(QPointF(0, top));
        const bool moreFollows = line.textStart() + line.textLength() < text.size();
        if (out.texts.size() == maxLines - 1 && (moreFollows || line.naturalTextWidth() > width)) {
            // The last line that may show, with more to follow or a run too long to break
            // in it: cut where it runs out.
            const QString rest = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            out.m_cut = std::make_shared<QTextLayout>(rest, font);
            out.m_cut->beginLayout();
            out.m_cut->createLine().setPosition(QPointF(0, top));
            out.m_cut->endLayout();
            out.texts << rest;
            // m_layout still holds this line uncut, so drawing must take the last line from m_cut
            // instead.
            break;
        }
        out.texts << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    out.m_layout->endLayout();
    return out;
}

QTextLine WrappedText::lineAt(qsizetype index) const
{
    if (m_cut && index == texts.size() - 1)
        return m_cut->lineAt(0);
    return m_layout->lineAt(int(index));
}

void WrappedText::drawIn(QPainter& painter, const QRect& box, int step, Qt::Alignment horizontal) const
{
    if (!m_layout)
        return;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QTextLine line = lineAt(i);
        if (!line.isValid())
            continue;
        // Put across by its advance, as the painter puts a line of text.
        const qreal advance = line.horizontalAdvance();
        qreal left = box.left();
        if (horizontal & Qt::AlignRight)
            left = box.left() + box.width() - advance;
        else if (horizontal & Qt::AlignHCenter)
            left = box.left() + (box.width() - advance) / 2;
        const qreal top = box.top() + qreal(i) * step + (step - line.height()) / 2;
        // QTextLine::draw adds the line's own position, so that is taken off first.
        line.draw(&painter, QPointF(left - line.naturalTextRect().x(), top - line.y()));
    }
}

void WrappedText::draw(QPainter& painter, QPointF origin) const
{
    if (!m_layout)
        return;
    const int whole = m_cut ? int(texts.size()) - 1 : m_layout->lineCount();
    for (int i = 0; i < whole; ++i)
        m_layout->lineAt(i).draw(&painter, origin);
    if (m_cut)
        m_cut->lineAt(0).draw(&painter, origin);
}
