/*
 * Lays a settings row out as a stretching column of wrapped texts with the trailing widget after
 * it. The work is done in a static routine that takes any owner and hands the labels back through
 * pointers, so a widget need not be a SettingsRow to be laid out as one.
 */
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
    lay(this, title, description, Theme::textPrimary, trailing, &m_title, &m_description);
}

void SettingsRow::lay(QWidget* owner, const QString& titleText, const std::optional<QString>& descriptionText,
                      const ThemeColor& titleToken, QWidget* trailing, QLabel** title, QLabel** description)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    *title = new ThemedLabel(titleText, AppFonts::inter(13.5, QFont::Medium), titleToken, owner);
    (*title)->setWordWrap(true);
    texts->addWidget(*title);
    *description = nullptr;
    // Only a missing description leaves the pointer null; one that is present but empty still gets
    // its label.
    if (descriptionText) {
        *description = new ThemedLabel(*descriptionText, AppFonts::inter(12), Theme::textSecondary, owner);
        (*description)->setWordWrap(true);
        texts->addWidget(*description);
    }
    row->addLayout(texts, 1);
    if (trailing) {
        // This adds to the row's own spacing, so the texts end 16 + 12 = 28 points before the
        // trailing widget.
        row->addSpacing(12);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

QLabel* SettingsRow::valueLabel(const QString& text, const QFont& font, const ThemeColor& token)
{
    // Made without a parent: the layout that places it, as in lay(), gives it one.
    auto* label = new ThemedLabel(text, font, token);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
