/*
 * A combo box that shows labels but speaks in stored values: each row carries its value as item
 * data. setValue selects a row silently, while a user's choice is reported through picked.
 */
#include "Views/Projects/ProjectSettingsPicker.h"

#include "Views/Widgets/AppFonts.h"

#include <QWheelEvent>

ProjectSettingsPicker::ProjectSettingsPicker(QList<ProjectSettingsChoice> choices, QWidget* parent)
    : QComboBox(parent)
{
    setFont(AppFonts::inter(12));
    // Width follows the minimum of 18 characters, not the longest label.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(18);
    setMaxVisibleItems(16);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const ProjectSettingsChoice& choice : choices)
        addItem(choice.label, choice.value);
    // Adding the first item selects it, so the selection is cleared until setValue is called.
    setCurrentIndex(-1);
    // activated fires only on user action, even when the same row is chosen again.
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT picked(itemData(index).toString()); });
}

int ProjectSettingsPicker::indexOf(const QString& value) const
{
    // With duplicate values the first row wins.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == value)
            return i;
    return -1;
}

void ProjectSettingsPicker::setValue(const QString& value)
{
    const int index = indexOf(value);
    if (currentIndex() != index)
        setCurrentIndex(index);
}

QString ProjectSettingsPicker::value() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

// An ignored wheel event passes on to the parent widget.
void ProjectSettingsPicker::wheelEvent(QWheelEvent* event)
{
    // The tab scrolls under the wheel; a picker changes only when the owner opens it.
    event->ignore();
}
