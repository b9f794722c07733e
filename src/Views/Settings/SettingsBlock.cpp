/*
 * Stacks an optional caption and the content widgets in one column, in the order they are added.
 */
#include "Views/Settings/SettingsBlock.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

SettingsBlock::SettingsBlock(const std::optional<QString>& caption, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing);
    // Only an absent caption leaves the label out; an empty string still makes one, and it takes
    // its place in the column.
    if (caption) {
        auto* label = new ThemedLabel(*caption, AppFonts::inter(13, QFont::Medium), Theme::textSecondary, this);
        label->setWordWrap(true);
        m_caption = label;
        m_column->addWidget(label);
    }
    if (content)
        addContent(content);
}

QString SettingsBlock::caption() const
{
    return m_caption ? m_caption->text() : QString();
}

void SettingsBlock::addContent(QWidget* content)
{
    // The first widget added stays the block's `m_content`; later ones are laid out below it
    // without replacing it.
    if (!m_content)
        m_content = content;
    m_column->addWidget(content);
}
