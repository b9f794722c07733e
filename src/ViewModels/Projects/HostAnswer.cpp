/*
 * Turns an empty inner optional into done, a text inside it or a failure into the error line.
 */
#include "ViewModels/Projects/HostAnswer.h"

#include "Models/Foundation/ErrorText.h"

HostAnswer HostAnswer::of(const Outcome<std::optional<QString>>& outcome)
{
    if (outcome)
        return outcome->has_value() ? HostAnswer{false, **outcome} : HostAnswer{true, {}};
    if (outcome.failed())
        return {false, ErrorText::message(outcome.failure)};
    return {};
}
