/*
 * Wraps a plain text editor in a themed box of fixed height and tells typing apart from text set
 * by code. Changes of the editor's text are passed on as edited() unless setText() is making them,
 * so an owner can show a value without hearing it back. The colours are laid on the editor's
 * palette at construction and again at each palette change.
 */
#include "Views/Workers/WorkerTextEditor.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

WorkerTextEditor::WorkerTextEditor(int height, bool mono, const QString& placeholder, QWidget* parent)
    : QWidget(parent)
{
    m_editor = new QPlainTextEdit;
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(mono ? AppFonts::mono(11.5) : AppFonts::inter(12.5));
    m_editor->setPlaceholderText(placeholder);
    // Tab moves on to the next field instead of typing a tab character.
    m_editor->setTabChangesFocus(true);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    m_editor->document()->setDocumentMargin(4);
    m_editor->viewport()->setAutoFillBackground(false);
    auto* box = new FieldBox(m_editor, QMargins(3, 3, 3, 3), 10, Theme::surface, Theme::borderSoft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // QPlainTextEdit reports textChanged for typed and set text alike, so the m_writing flag has
    // to make the difference.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            Q_EMIT edited(m_editor->toPlainText());
    });
    applyTheme();
}

QString WorkerTextEditor::text() const
{
    return m_editor->toPlainText();
}

void WorkerTextEditor::setText(const QString& text)
{
    // setPlainText() would put the cursor back at the start and drop the undo history, so equal
    // text is left untouched.
    if (m_editor->toPlainText() == text)
        return;
    m_writing = true;
    m_editor->setPlainText(text);
    m_writing = false;
}

void WorkerTextEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void WorkerTextEditor::applyTheme()
{
    // A call that comes in while the colours are being set returns at once, so applying them
    // cannot recurse.
    if (m_applyingTheme)
        return;
    m_applyingTheme = true;
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Text, Theme::textPrimary.on(this));
    p.setColor(QPalette::Disabled, QPalette::Text, Theme::textFaint.on(this)); // still while the model works
    p.setColor(QPalette::PlaceholderText, Theme::textFaint.on(this));
    // A clear base lets the surface colour of the surrounding box show through behind the text.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Highlight, Theme::accent.on(this));
    m_editor->setPalette(p);
    m_applyingTheme = false;
}
