/*
 * Builds a labelled multi-line input and reports only changes that did not come through setText.
 * setText raises m_writing around its change and the textChanged handler checks that flag, so a
 * caller that writes a value in response to edited does not set off another edited.
 */
#include "Views/Projects/ProjectBriefEditorField.h"

#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QTextCursor>
#include <QVBoxLayout>
#include <QtMath>

namespace {

constexpr int inset = 7;

} // namespace

ProjectBriefEditorField::ProjectBriefEditorField(const QString& title, const QString& hint, int minHeight,
                                                 QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary));
    auto* hintLabel = new ThemedLabel(hint, AppFonts::inter(10), Theme::textFaint);
    hintLabel->setWordWrap(true);
    column->addWidget(hintLabel);

    // As many lines as fill the least height, and no fewer than one.
    const QFont font = AppFonts::inter(12);
    const int lineHeight = std::max(1, QFontMetrics(font).lineSpacing());
    const int minLines = std::max(1, qFloor(qreal(minHeight - 2 * inset) / lineHeight));
    // A tall minHeight can ask for more lines than maxLines. The upper bound then rises to
    // minLines, so the range is never upside down.
    m_field = new ComposerField(minLines, std::max(minLines, maxLines));
    m_field->setFont(font);
    m_field->setAccessibleName(title);
    auto* box = new FieldBox(m_field, QMargins(inset, inset, inset, inset), 8, Theme::surface, Theme::border);
    box->setMinimumHeight(minHeight);
    column->addWidget(box);

    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            Q_EMIT edited(m_field->toPlainText());
    });
}

QString ProjectBriefEditorField::text() const
{
    return m_field->toPlainText();
}

void ProjectBriefEditorField::setText(const QString& text)
{
    if (m_field->toPlainText() == text)
        return;
    m_writing = true;
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
    m_writing = false;
}
