#pragma once

#include "ViewModels/Projects/CreateProjectViewModel.h"

#include <QList>
#include <QString>

// What the new-project wizard's card says while the service analyses: a title and a detail
// line, the three steps of the work, the sources used and what comes next. It follows the
// phase and whether a website was given (one of only white space counts as none); the
// description, answers and files never change it.
struct CreateProjectWorkingText {
    struct Step {
        QString title;
        QString detail;
        bool operator==(const Step&) const = default;
    };

    QString title;
    QString detail;
    QString evidence;
    QString next;
    QList<Step> steps;

    static CreateProjectWorkingText of(CreateProjectViewModel::WorkingPhase phase, const QString& website);
    // What a screen reader hears for the whole card.
    QString accessibilityLabel() const;

    bool operator==(const CreateProjectWorkingText&) const = default;
};
