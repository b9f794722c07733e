#include "Views/Widgets/ComposerField.h"

#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

// The height of one line as the field lays it out: the plain-text layout stacks lines of
// this height, leading included. (The font metrics' line spacing is rounded, while the
// layout's lines are not, so a height made from it falls short by a fraction of a point
// per line and the field scrolls.)
qreal laidOutLineHeight(const QFont& font)
{
    QTextLayout layout(QStringLiteral("X"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return line.height();
}

} // namespace

ComposerField::ComposerField(int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_minLines(std::max(1, minLines))
    , m_maxLines(std::max(m_minLines, maxLines))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ComposerField::fit);
    // Lines wrap at the field's width, but the plain-text layout counts the blank that ends a
    // wrapped line in the text's width, so following the caret could scroll the field a few
    // points sideways and cut the start of every line: it never scrolls sideways.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0)
            horizontalScrollBar()->setValue(0);
    });
    applyTheme();
    fit();
}

void ComposerField::setSubmit(Submit submit)
{
    m_submit = std::move(submit);
}

bool ComposerField::handleKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (event->modifiers() & Qt::ShiftModifier) {
        QTextCursor cursor = textCursor();
        cursor.insertText(QStringLiteral("\n"));
        setTextCursor(cursor);
        ensureCursorVisible();
        return true;
    }
    return m_submit && m_submit();
}

void ComposerField::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

int ComposerField::textLines() const
{
    // The plain-text layout counts the document's height in lines.
    return std::max(1, int(document()->size().height()));
}

int ComposerField::heightForLines(int lines) const
{
    // The field scrolls once its lines reach one point short of the viewport's bottom.
    const int text = qCeil(lines * laidOutLineHeight(font()) + 2 * document()->documentMargin()) + 1;
    // The frame is part of the contents margins.
    const QMargins margins = contentsMargins() + viewportMargins();
    return text + margins.top() + margins.bottom();
}

void ComposerField::fit()
{
    setFixedHeight(heightForLines(std::clamp(textLines(), m_minLines, m_maxLines)));
}

void ComposerField::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
    else if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void ComposerField::applyTheme()
{
    if (m_applyingTheme)
        return;
    m_applyingTheme = true;
    QPalette p = palette();
    p.setColor(QPalette::Text, Theme::textPrimary.on(this));
    p.setColor(QPalette::PlaceholderText, Theme::textFaint.on(this));
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Highlight, Theme::accent.on(this));
    setPalette(p);
    m_applyingTheme = false;
}
