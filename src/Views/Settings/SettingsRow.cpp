#include "Views/Settings/SettingsRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsRow::SettingsRow(const QString& title, const std::optional<QString>& description, QWidget* trailing,
                         QWidget* parent)
    : QWidget(parent)
    , m_trailing(trailing)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_title = new ThemedLabel(title, AppFonts::inter(13.5, QFont::Medium), Theme::textPrimary, this);
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    if (description) {
        m_description = new ThemedLabel(*description, AppFonts::inter(12), Theme::textSecondary, this);
        m_description->setWordWrap(true);
        texts->addWidget(m_description);
    }
    row->addLayout(texts, 1);
    if (trailing) {
        row->addSpacing(12);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

QLabel* SettingsRow::valueLabel(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
