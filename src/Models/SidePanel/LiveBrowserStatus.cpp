/*
 * Words the live view's pill and header line, each by a chain of cases in which the first match
 * wins.
 */
#include "Models/SidePanel/LiveBrowserStatus.h"

#include "Models/SidePanel/LiveBrowserSelection.h"

LiveBrowserStatus LiveBrowserStatus::ofPanel(bool ended, bool isHandoff)
{
    if (ended)
        return {QStringLiteral("ENDED"), Tone::faint};
    if (isHandoff)
        return {QStringLiteral("SIGN IN"), Tone::signIn};
    return {QStringLiteral("LIVE"), Tone::live};
}

QString liveBrowserAgentLabel(const LiveBrowserSelection& selection)
{
    if (selection.title && !selection.title->isEmpty())
        return *selection.title;
    // An empty title is treated like none: title "" with agentName "Ada" gives "Ada is working in
    // the browser".
    if (selection.agentName && !selection.agentName->isEmpty())
        return *selection.agentName + QStringLiteral(" is working in the browser");
    return QStringLiteral("Employee is working in the browser");
}
