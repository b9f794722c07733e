/*
 * Places a caption above a control handed in by the caller; the layout makes the control a child
 * of this widget.
 */
#include "Views/Projects/ProjectSettingsField.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

ProjectSettingsField::ProjectSettingsField(const QString& title, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_control(control)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new ThemedLabel(title, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary, this);
    column->addWidget(caption);
    column->addWidget(control);
    // The caption is a separate label, so the control needs the title as its own name for screen
    // readers.
    control->setAccessibleName(title);
}
