#pragma once

#include <QString>

// One element of the new-project wizard's footer row, leading to trailing: the reassuring
// hint, the flexible space, or a button with its look, its label and whether it can be
// pressed now. The wizard's view model lists them for the step shown; the row draws them
// as they come and hands a pressed button's action back to the model.
struct CreateProjectFooterItem {
    enum class Kind { Hint, Space, Button };
    // What a button does (none for the hint and the space).
    enum class Action { None, FillManually, Analyze, BackFromQuestions, AdvanceQuestions, BackFromReview, Refresh, Create };
    // Text only ("Fill manually"), the gradient capsule, or the outlined capsule.
    enum class Style { Text, Primary, Secondary };

    Kind kind = Kind::Space;
    Action action = Action::None;
    Style style = Style::Text;
    QString title;
    QString symbol; // a name of the symbol table; empty for none
    bool enabled = true;
    // Return presses it while the keyboard is in the wizard.
    bool isDefault = false;

    bool operator==(const CreateProjectFooterItem&) const = default;
};
