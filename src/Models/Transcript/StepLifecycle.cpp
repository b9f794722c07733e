/*
 * Rewrites a running step's title in the past tense by swapping a known leading verb, or the whole
 * of two fixed titles.
 */
#include "Models/Transcript/StepLifecycle.h"

#include <array>
#include <utility>

namespace StepLifecycle {

QString settledTitle(const QString& title)
{
    // The trailing space makes a prefix match a whole word only, so "Readings compared" is left
    // alone. The array's size is written out and has to change together with its entries.
    static const std::array<std::pair<QLatin1String, QLatin1String>, 14> prefixes{{
        {QLatin1String("Opening "), QLatin1String("Opened ")},
        {QLatin1String("Searching "), QLatin1String("Searched ")},
        {QLatin1String("Sending "), QLatin1String("Sent ")},
        {QLatin1String("Fetching "), QLatin1String("Fetched ")},
        {QLatin1String("Calling "), QLatin1String("Called ")},
        {QLatin1String("Running "), QLatin1String("Ran ")},
        {QLatin1String("Creating "), QLatin1String("Created ")},
        {QLatin1String("Updating "), QLatin1String("Updated ")},
        {QLatin1String("Generating "), QLatin1String("Generated ")},
        {QLatin1String("Writing "), QLatin1String("Wrote ")},
        {QLatin1String("Reading "), QLatin1String("Read ")},
        {QLatin1String("Checking "), QLatin1String("Checked ")},
        {QLatin1String("Loading "), QLatin1String("Loaded ")},
        {QLatin1String("Preparing "), QLatin1String("Prepared ")},
    }};
    // The rest of the title is copied from just after the prefix: "Running tests" is cut at 8
    // characters and becomes "Ran tests".
    for (const auto& [running, finished] : prefixes)
        if (title.startsWith(running))
            return QString(finished) + title.mid(running.size());
    if (title == QLatin1String("Working on it"))
        return QStringLiteral("Work completed");
    if (title == QLatin1String("Working"))
        return QStringLiteral("Done");
    return title;
}

} // namespace StepLifecycle
