/*
 * Chooses the text for a refused change of participants. The service's own message comes first,
 * then a sentence for the code, then a general one, so the code matters only when the message is
 * missing, blank or a bare status.
 */
#include "Models/Projects/ProjectMemberErrorCopy.h"

namespace ProjectMemberErrorCopy {

QString message(const std::optional<QString>& code, const std::optional<QString>& serverMessage)
{
    const QString own = serverMessage.value_or(QString()).trimmed();
    // The prefix is case-sensitive and includes the space: "HTTP 409" is passed over, while "HTTPS
    // is required" would be shown.
    if (!own.isEmpty() && !own.startsWith(QLatin1String("HTTP ")))
        return own;
    // A missing code becomes empty text, which matches none of the codes below and ends at the
    // general sentence.
    const QString c = code.value_or(QString());
    if (c == QLatin1String("archived") || c == QLatin1String("project_archived"))
        return QStringLiteral("This project is archived — reactivate it before adding participants.");
    if (c == QLatin1String("limit"))
        return QStringLiteral("This project is full (%1 participants). Remove someone before adding another.")
            .arg(participantLimit);
    if (c == QLatin1String("member_of_team"))
        return QStringLiteral("This employee works in a team — add the whole team instead.");
    if (c == QLatin1String("already_in_project"))
        return QStringLiteral("Already in this project.");
    if (c == QLatin1String("tasks_running"))
        return QStringLiteral("This participant has a running project task. Wait for it to finish or cancel it first.");
    if (c == QLatin1String("not_found"))
        return QStringLiteral("That employee or team no longer exists — refresh the list.");
    if (c == QLatin1String("add_existing_disabled"))
        return QStringLiteral("This build of the app is newer than the server. Try again after the next deploy.");
    return QStringLiteral("Something went wrong. Try again.");
}

} // namespace ProjectMemberErrorCopy
