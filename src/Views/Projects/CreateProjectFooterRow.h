#pragma once

#include "ViewModels/Projects/CreateProjectFooterItem.h"

#include <QList>
#include <QWidget>

class CreateProjectButton;
class CreateProjectViewModel;
class QHBoxLayout;

// The row of buttons under the new-project wizard's card, 10 points apart, as the wizard
// lists it for the step shown: the hint, the flexible space and the buttons, each pressed
// through the wizard. It is rebuilt only when the list changes, so a button keeps the
// keyboard while its step stays.
class CreateProjectFooterRow : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectFooterRow(CreateProjectViewModel& wizard, QWidget* parent = nullptr);

    const QList<CreateProjectButton*>& buttons() const { return m_buttons; }
    // The button of that title, if the row shows one.
    CreateProjectButton* button(const QString& title) const;

private:
    void sync();

    CreateProjectViewModel& m_wizard;
    QHBoxLayout* m_row = nullptr;
    QList<CreateProjectFooterItem> m_items;
    QList<CreateProjectButton*> m_buttons;
};
