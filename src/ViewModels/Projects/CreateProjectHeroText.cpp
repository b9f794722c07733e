/*
 * Chooses the wizard's headline and the sentence under it from the wizard's current state. Work in
 * progress takes precedence over the step; otherwise the step decides, with the question counter
 * and the project's name filled in. Nothing is stored, so the text must be asked for again when
 * the wizard changes.
 */
#include "ViewModels/Projects/CreateProjectHeroText.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"

using Phase = CreateProjectViewModel::WorkingPhase;

CreateProjectHeroText CreateProjectHeroText::of(const CreateProjectViewModel& wizard)
{
    // Tested before the step, so the progress text replaces the step's own text for as long as a
    // phase is set.
    if (const auto& phase = wizard.workingPhase()) {
        if (*phase == Phase::Overview)
            return {QStringLiteral("Writing the project profile\u2026"),
                    QStringLiteral("Combining website evidence with your answers. You review every field next.")};
        // Serves each phase other than Overview. A website of blanks only counts as none, so the
        // text then speaks of the description.
        return {QStringLiteral("Understanding your project\u2026"),
                wizard.website().trimmed().isEmpty()
                    ? QStringLiteral("Turning your description into a few useful decisions.")
                    : QStringLiteral("Reading the public website and finding only the gaps that matter.")};
    }
    switch (wizard.step()) {
    case ProjectIntakeStep::About:
        return {QStringLiteral("Create a project"),
                QStringLiteral("Add a public website if there is one. Varnel reads it safely, asks only about the "
                               "gaps, and drafts the project profile for you.")};
    case ProjectIntakeStep::Questions: {
        const qsizetype groups = wizard.questionGroupCount();
        QString title = QStringLiteral("A few details");
        // The counter appears from two groups on. questionGroup() counts from zero: index 1 of 3
        // groups gives "A few details · 2 of 3", while a single group leaves the plain title.
        if (groups >= 2)
            title += QStringLiteral(" \u00B7 %1 of %2").arg(wizard.questionGroup() + 1).arg(groups);
        return {title, QStringLiteral("Only answer what changes the project profile. \u201CNot sure yet\u201D is a "
                                      "valid answer.")};
    }
    case ProjectIntakeStep::Review:
        return {QStringLiteral("Review the project profile"),
                QStringLiteral("Edit anything. The project is created only after you confirm all five sections.")};
    case ProjectIntakeStep::People: {
        // The name as typed, untrimmed, until the service's record is there.
        const QString name = wizard.createdProject() ? wizard.createdProject()->label : wizard.label();
        return {QStringLiteral("Project \u201C") + OutsideName::inText(name) + QStringLiteral("\u201D is ready"),
                QStringLiteral("Now put people in it \u2014 everyone you add works with the project\u2019s memory and "
                               "materials.")};
    }
    }
    // A step outside the cases above gets empty text.
    return {};
}
