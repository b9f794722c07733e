#pragma once

#include <QString>

class CreateProjectViewModel;

// The title and subtitle above the new-project wizard's card: what the wizard is doing
// (an analysis running) or which step it is on, with the question group counted once the
// questions make two groups or more.
struct CreateProjectHeroText {
    QString title;
    QString subtitle;

    static CreateProjectHeroText of(const CreateProjectViewModel& wizard);

    bool operator==(const CreateProjectHeroText&) const = default;
};
