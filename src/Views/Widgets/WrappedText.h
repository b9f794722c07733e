#pragma once

#include <QFont>
#include <QPointF>
#include <QStringList>
#include <QTextLayout>

#include <memory>

class QPainter;

// Plain text laid out over at most `maxLines` lines of a width, shaped once and drawn from its
// lines as often as needed: one line below the other a line spacing apart, the last one cut
// with an ellipsis when more would follow or when it holds a run too long to break. A line
// break in the text counts as a blank. Only what the lines can show of a long text is shaped
// (ShownText).
struct WrappedText {
    // The lines as they read.
    QStringList texts;

    static WrappedText lay(const QString& text, const QFont& font, int width, int maxLines);

    qsizetype size() const { return texts.size(); }
    bool isEmpty() const { return texts.isEmpty(); }
    // Draws the lines with their top-left corner at `origin`, in the painter's pen.
    void draw(QPainter& painter, QPointF origin) const;
    // Draws the lines in `box` one below the other, each in a band `step` tall with its text
    // centred in the band's height and put across as `horizontal` says (left, right or
    // centred), in the painter's pen; from the shaping kept, so nothing is shaped. The lines
    // are laid out in the direction of their text: for a left-to-right text, the pixels the
    // painter draws each line with in a left-to-right paragraph.
    void drawIn(QPainter& painter, const QRect& box, int step, Qt::Alignment horizontal) const;

private:
    // The line that reads as the `index`th, from the layout that holds it.
    QTextLine lineAt(qsizetype index) const;

    // The lines that show the text as it runs, then, when more would follow than may show,
    // the last line cut with an ellipsis. Shared: a copy draws from the same shaping.
    std::shared_ptr<QTextLayout> m_layout;
    std::shared_ptr<QTextLayout> m_cut;
};
