/*
 * Stacks an optional caption over its content in one column. The caption's label is made the first
 * time one is given, then hidden and shown again as captions go and come.
 */
#include "Views/Widgets/SettingsBlock.h"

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
    if (caption)
        setCaption(caption);
    if (content)
        addContent(content);
}

QString SettingsBlock::caption() const
{
    // Asks whether the label was hidden itself, so a caption also counts while the block is not on
    // screen yet.
    return m_caption && !m_caption->isHidden() ? m_caption->text() : QString();
}

void SettingsBlock::setCaption(const std::optional<QString>& caption)
{
    if (!caption) {
        if (m_caption)
            m_caption->hide();
        return;
    }
    if (!m_caption) {
        auto* label = new ThemedLabel(*caption, AppFonts::inter(13, QFont::Medium), Theme::textSecondary, this);
        label->setWordWrap(true);
        m_caption = label;
        // Index 0 puts a caption given late above content already there.
        m_column->insertWidget(0, label);
    }
    // The cast holds because only this method makes the label.
    static_cast<ThemedLabel*>(m_caption)->setText(*caption);
    m_caption->show();
}

void SettingsBlock::addContent(QWidget* content)
{
    if (!m_content)
        m_content = content;
    m_column->addWidget(content);
}
