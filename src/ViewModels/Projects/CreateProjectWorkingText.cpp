/*
 * Picks the fixed wording of the wizard's working card from the phase and the presence of a
 * website. The entry point trims the website, chooses one of two sets of texts and takes the steps
 * from one of three builders; the accessibility label is then joined from the chosen texts.
 * Nothing is requested or kept between calls, so equal input gives equal text.
 */
#include "ViewModels/Projects/CreateProjectWorkingText.h"

#include <QStringList>

using Phase = CreateProjectViewModel::WorkingPhase;

namespace {

using Step = CreateProjectWorkingText::Step;

QList<Step> descriptionSteps()
{
    return {{QStringLiteral("Read your description"),
             QStringLiteral("Use only the context you provided \u2014 no external assumptions.")},
            {QStringLiteral("Map the project profile"),
             QStringLiteral("Product, audience, desired outcome, alternatives, and constraints.")},
            {QStringLiteral("Prepare focused questions"),
             QStringLiteral("Only 4\u20136 decisions that materially improve the project profile.")}};
}

QList<Step> websiteSteps()
{
    return {{QStringLiteral("Read the public website"),
             QStringLiteral("Up to four relevant pages, such as About, Product, Services, or Pricing.")},
            {QStringLiteral("Separate facts from gaps"),
             QStringLiteral("What is clear about the product, audience, outcome, alternatives, and limits.")},
            {QStringLiteral("Prepare focused questions"),
             QStringLiteral("Only 4\u20136 decisions the website and your description do not answer.")}};
}

QList<Step> profileSteps()
{
    return {{QStringLiteral("Combine your sources"),
             QStringLiteral("Website evidence, your description, and the answers you just gave.")},
            {QStringLiteral("Draft five profile sections"),
             QStringLiteral("Description, Product & audience, Desired result, Competitors, and Constraints.")},
            {QStringLiteral("Mark uncertain fields"),
             QStringLiteral("You will see what still needs input and can edit every section before creation.")}};
}

} // namespace

CreateProjectWorkingText CreateProjectWorkingText::of(Phase phase, const QString& website)
{
    // Only presence counts: "  " trims to nothing and gives "Your description only" with the
    // description steps, while other text selects the website wording without being checked as an
    // address.
    const bool hasWebsite = !website.trimmed().isEmpty();
    if (phase == Phase::Questions)
        return {QStringLiteral("Preparing focused questions"),
                QStringLiteral("Finding the few decisions that still need your input."),
                hasWebsite ? QStringLiteral("Public website + your description") : QStringLiteral("Your description only"),
                QStringLiteral("Answer a short set of focused questions"),
                hasWebsite ? websiteSteps() : descriptionSteps()};
    // A phase other than Questions lands here, so a new enum value would show the profile wording
    // until it gets its own branch. The initialisers follow the field order; the first four are
    // all strings, so swapping two would still compile.
    return {QStringLiteral("Writing your project profile"),
            QStringLiteral("Turning the evidence and your answers into an editable draft."),
            hasWebsite ? QStringLiteral("Website + description + your answers") : QStringLiteral("Description + your answers"),
            QStringLiteral("Review and edit all five profile sections"), profileSteps()};
}

QString CreateProjectWorkingText::accessibilityLabel() const
{
    QStringList titles;
    for (const Step& step : steps)
        titles.append(step.title);
    // The joining pieces supply the full stops, so evidence and next must not end in one: "Using
    // Description + your answers. Next: Review and edit all five profile sections."
    return QStringLiteral("Project analysis in progress. ") + titles.join(QStringLiteral(", "))
        + QStringLiteral(". Using ") + evidence + QStringLiteral(". Next: ") + next
        + QStringLiteral(". Nothing is created until you confirm Review.");
}
