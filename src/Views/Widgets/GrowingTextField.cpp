/*
 * Ties the widget's fixed height to its laid-out text: a content change or a resize runs fit,
 * which counts lines, clamps the count and sets the height. Setting a new height can resize the
 * widget and run fit again; an equal height ends the chain.
 */
#include "Views/Widgets/GrowingTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

GrowingTextField::GrowingTextField(const QString& placeholder, const QFont& font, int minLines, int maxLines,
                                   QWidget* parent)
    : QPlainTextEdit(parent)
    , m_minLines(minLines)
    , m_maxLines(maxLines)
{
    setFont(font);
    setPlaceholderText(placeholder);
    setTabChangesFocus(true);
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &GrowingTextField::fit);
    fit();
}

void GrowingTextField::setTextIfChanged(const QString& text)
{
    if (toPlainText() != text)
        setPlainText(text);
}

int GrowingTextField::heightForLines(int lines) const
{
    const int margins = int(std::ceil(2 * document()->documentMargin())) + 2 * frameWidth()
        + contentsMargins().top() + contentsMargins().bottom();
    return lines * QFontMetrics(font()).lineSpacing() + margins;
}

void GrowingTextField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text differently, so the count is taken after the base class has
    // handled the resize.
    fit();
}

void GrowingTextField::fit()
{
    int lines = 0;
    // Counts wrapped lines, not paragraphs, and at least one per block, so empty paragraphs take
    // up room too. With limits 2 and 5, seven lines get the height of five.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    setFixedHeight(heightForLines(std::clamp(lines, m_minLines, m_maxLines)));
}
