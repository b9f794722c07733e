/*
 * Gives the text equality compares, so no url equals "about:blank".
 */
#include "Models/SidePanel/BrowserSelection.h"

QString BrowserSelection::id() const
{
    return url ? url->toString(QUrl::FullyEncoded) : QStringLiteral("about:blank");
}
