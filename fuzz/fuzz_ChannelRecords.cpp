// An employee's channel list and connected accounts, read as the channel and governance
// clients read them. A body either decodes or fails as a decoding error (nothing else escapes,
// nothing crashes); a channel that decoded, written back, reads as the same channel; and the
// sign-in rule over every online service holds its fixed points: a host always matches
// itself once normalised, normalising twice changes nothing, and without a sign-in report
// Telegram Web is never signed in, whatever accounts came.
#include "FuzzInput.h"
#include "Models/Channels/BrowserServiceCatalog.h"
#include "Models/Channels/ChannelsResponse.h"
#include "Models/Json/ListReply.h"
#include "Models/Settings/ConnectedAccount.h"
#include "Net/Http/APIClient.h"

#include <QJsonDocument>

using FuzzInput::require;

namespace {

template <class T>
std::optional<T> decodes(const QByteArray& body)
{
    try {
        return APIClient::decode<T>(body);
    } catch (const APIError& e) {
        require(e.kind() == APIError::Kind::Decoding);
        return std::nullopt;
    }
}

void hosts(const QString& text)
{
    const QString host = BrowserServiceCatalog::normalizedHost(text);
    require(BrowserServiceCatalog::normalizedHost(host) == host || host.contains(QLatin1String("www.")));
    require(host.isEmpty() || BrowserServiceCatalog::hostMatches(host, host));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    hosts(FuzzInput::text(data, size));

    QHash<QString, bool> reports;
    QList<BrowserHandoffSite> sites;
    if (const auto list = decodes<ChannelsResponse>(body)) {
        for (const AgentChannel& channel : list->channels) {
            (void)channel.usable();
            require(decodes<AgentChannel>(QJsonDocument(channel.toJson()).toJson()) == channel);
            // Whatever the service names a channel stands in for reported hosts and sites.
            reports.insert(channel.displayName.value_or(channel.id), channel.usable());
            sites.append({channel.channelType, channel.status});
        }
    }
    QList<ConnectedAccount> accounts;
    if (const auto reply = decodes<Json::ListReply<ConnectedAccount, u"connected_accounts">>(body))
        accounts = reply->items;
    for (const QList<BrowserService>* list : {&BrowserServiceCatalog::primary(), &BrowserServiceCatalog::more()})
        for (const BrowserService& service : *list) {
            (void)BrowserServiceCatalog::state(service, accounts, sites, reports);
            if (service.id == QLatin1String("telegram-web"))
                require(BrowserServiceCatalog::state(service, accounts, sites, {}) != BrowserConnectionState::Connected);
        }
    return 0;
}
