#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// One source a report item cites: what it is called on screen and, when the line gave a
// valid http or https address with a host, that address.
struct MDReportSource {
    QString label;
    std::optional<QUrl> url;

    bool operator==(const MDReportSource&) const = default;
};
