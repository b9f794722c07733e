#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The address the side panel's browser starts at; navigating inside the browser does not
// change it. Identified by the address's full text, or "about:blank" without one.
struct BrowserSelection {
    std::optional<QUrl> url;

    QString id() const;
    bool operator==(const BrowserSelection& other) const { return id() == other.id(); }
};
