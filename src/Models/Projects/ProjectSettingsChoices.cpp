/*
 * Supplies the fixed option lists of three settings pickers, each pairing a stored value with its
 * label. The values are the same kind of text that ProjectSettingsForm keeps in tone, autonomy and
 * staffing, and its defaults "neutral", "off" and "approve" each have an entry here.
 */
#include "Models/Projects/ProjectSettingsChoices.h"

namespace ProjectSettingsChoices {

const QList<ProjectSettingsChoice>& tones()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<ProjectSettingsChoice> list{
        {QStringLiteral("neutral"), QStringLiteral("Neutral")}, {QStringLiteral("friendly"), QStringLiteral("Friendly")},
        {QStringLiteral("formal"), QStringLiteral("Formal")},   {QStringLiteral("playful"), QStringLiteral("Playful")},
        {QStringLiteral("bold"), QStringLiteral("Bold")}};
    return list;
}

const QList<ProjectSettingsChoice>& autonomy()
{
    static const QList<ProjectSettingsChoice> list{
        {QStringLiteral("off"), QStringLiteral("Off \u2014 I set every goal")},
        {QStringLiteral("propose"), QStringLiteral("Propose \u2014 ask me first")},
        {QStringLiteral("auto"), QStringLiteral("Auto \u2014 keep going on its own")}};
    return list;
}

const QList<ProjectSettingsChoice>& staffing()
{
    static const QList<ProjectSettingsChoice> list{
        {QStringLiteral("off"), QStringLiteral("Off \u2014 never hire")},
        {QStringLiteral("approve"), QStringLiteral("Approve \u2014 ask me first")},
        {QStringLiteral("auto"), QStringLiteral("Auto \u2014 hire when work needs it")}};
    return list;
}

} // namespace ProjectSettingsChoices
