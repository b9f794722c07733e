#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

// One web source a work step cites: the address's host without a leading "www." and the
// address itself. Identified by the address's text.
struct StepSource {
    QString host;
    QUrl url;

    QString id() const { return url.toString(); }
    bool operator==(const StepSource&) const = default;
};

inline size_t qHash(const StepSource& source, size_t seed = 0)
{
    return qHashMulti(seed, source.host, source.url);
}
