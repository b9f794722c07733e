#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// One live session of an employee's cloud browser as the side panel shows it. `url` is the
// embeddable viewer address (BrowserLiveEmbed); `sessionId` is the session's identifier, or
// the live view address when none is known, and the selection's identity. A sign-in
// hand-over carries a title ("Sign in to …") and `isHandoff`. Equal when all five fields are.
struct LiveBrowserSelection {
    QString sessionId;
    QUrl url;
    std::optional<QString> agentName;
    std::optional<QString> title;
    bool isHandoff = false;

    const QString& id() const { return sessionId; }
    bool operator==(const LiveBrowserSelection& other) const = default;
};
