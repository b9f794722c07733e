/*
 * Builds the live browser card and answers questions about it from its fields and a time the
 * caller passes in. Status, ticking and the end test all rest on ended, so they agree at any given
 * time; every address handed out goes through SafeHTTPURL.
 */
#include "Models/SidePanel/BrowserLiveCard.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/SafeHTTPURL.h"
#include "Models/SidePanel/BrowserLiveEmbed.h"

#include <cmath>

BrowserLiveCard BrowserLiveCard::make(QString liveURL, std::optional<QString> startURL,
                                      const std::optional<QString>& expiresAt, bool endedByMarker)
{
    BrowserLiveCard card;
    card.liveURL = std::move(liveURL);
    card.startURL = std::move(startURL);
    card.endedByMarker = endedByMarker;
    if (expiresAt && !expiresAt->isEmpty())
        card.expiryDate = ISOTimestamp::parse(*expiresAt);
    return card;
}

bool BrowserLiveCard::ended(const QDateTime& now) const
{
    if (endedByMarker)
        return true;
    // With an expiry of 12:00:00 the session still counts as live at 12:05:00 exactly and as ended
    // just after.
    return expiryDate && now > expiryDate->addSecs(graceSeconds);
}

std::optional<double> BrowserLiveCard::remaining(const QDateTime& now) const
{
    if (!expiryDate)
        return std::nullopt;
    // Milliseconds keep the fraction, which clock later rounds down.
    const double seconds = double(now.msecsTo(*expiryDate)) / 1000.0;
    return seconds < 0 ? 0.0 : seconds;
}

LiveBrowserStatus BrowserLiveCard::status(const QDateTime& now) const
{
    if (ended(now))
        return {QStringLiteral("ENDED"), LiveBrowserStatus::Tone::faint};
    // Past the expiry but within the grace time this is 0, so the pill reads "LIVE · 0:00".
    const std::optional<double> left = remaining(now);
    if (!left)
        return {QStringLiteral("LIVE"), LiveBrowserStatus::Tone::live};
    return {QStringLiteral("LIVE \u00B7 ") + clock(*left), LiveBrowserStatus::Tone::live};
}

QDateTime BrowserLiveCard::advanced(const QDateTime& now, const QDateTime& tick) const
{
    // The old time is tested, so the tick that crosses the limit is still taken and the card
    // freezes at the one after.
    return ended(now) ? now : tick;
}

std::optional<QUrl> BrowserLiveCard::openTarget() const
{
    if (std::optional<QUrl> live = SafeHTTPURL::parse(QStringView(liveURL)))
        return live;
    return startAddress();
}

std::optional<QUrl> BrowserLiveCard::embedURL() const
{
    // The viewer options are added before the check, so the address checked is the one embedded.
    return SafeHTTPURL::parse(QStringView(BrowserLiveEmbed::string(liveURL)));
}

std::optional<QUrl> BrowserLiveCard::startAddress() const
{
    return SafeHTTPURL::parse(startURL);
}

QString BrowserLiveCard::clock(double seconds)
{
    // 65.9 becomes 65 and shows as "1:05"; 3600 shows as "60:00".
    const qint64 whole = qint64(std::floor(seconds));
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}
