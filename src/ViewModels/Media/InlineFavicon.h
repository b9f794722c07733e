#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Media/RemoteImageRequest.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class RemoteImageStore;

// The small site icons drawn in front of links in Markdown text, 13 points square. They
// come from the favicon service (only the host leaves the machine) through the remote image
// store, which fetches each one once and keeps it; nothing else holds them. Two sides that
// never meet: building a text only asks what the store already holds (cached), and a
// Markdown view fetches what its text links to (warm), then builds its text again when
// something new arrived. Every image is kept per host and display scale.
namespace InlineFavicon {

// The side of the icon, in points.
inline constexpr qreal side = 13;

// What to fetch for a host: the favicon service's address asking for "sz=32" and the host,
// as a service badge of 13 points at the display scale (a scale below 1 counts as 1).
// Nothing for an empty host or one that is no host name.
std::optional<RemoteImageRequest> request(const QString& host, qreal scale);

// The host's icon at the scale when the store already holds it, set to draw 13 points
// square (its device pixel ratio is the scale's); nothing otherwise. Never fetches. Any thread.
std::optional<QImage> cached(const QString& host, qreal scale);

// The host a link's icon is kept under: lower case, without a leading "www."; nothing when
// the address has no host or only "www." is left.
std::optional<QString> host(const std::optional<QUrl>& url);

// The hosts of web addresses (those written in a text, InlineMarkdown::webAddresses), each
// once, in order of first appearance: at most `maxHosts` of them (no limit where negative).
QStringList hosts(const QStringList& addresses, qsizetype maxHosts = -1);

// Fetches, one after the other, the icons of the hosts that the store does not hold yet at
// the scale; whether at least one new icon arrived (icons already held and failed fetches do
// not count). When the token is cancelled it starts no further fetch and answers no. Call
// from the main thread.
QCoro::Task<bool> warm(QStringList hosts, qreal scale, CancellationToken token = {});

// The store icons come from: RemoteImageStore::shared() unless another is set (tests; null
// restores the shared one). A store set here must outlive the fetches it serves.
void setStore(RemoteImageStore* store);

} // namespace InlineFavicon
