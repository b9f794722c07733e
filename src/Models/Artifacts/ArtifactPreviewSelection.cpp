/*
 * Builds the text key by which preview selections are told apart.
 */
#include "Models/Artifacts/ArtifactPreviewSelection.h"

QString ArtifactPreviewSelection::id() const
{
    // Stays "none" without a workspace id or address: message 12 of type "pdf" gives
    // "12|pdf|none".
    QString where = QStringLiteral("none");
    if (artifact.workspaceID)
        where = *artifact.workspaceID;
    else if (artifact.url)
        where = artifact.url->toString(QUrl::FullyEncoded);
    return QString::number(messageID) + QLatin1Char('|') + artifact.type + QLatin1Char('|') + where;
}
