#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Browser/BrowseHistoryItem.h"
#include "Models/Browser/ComputerState.h"
#include "Models/Channels/AgentChannel.h"
#include "Models/Channels/BrowserConnectionState.h"
#include "Models/Channels/BrowserService.h"
#include "Models/Channels/ChannelProvider.h"
#include "Models/Settings/ConnectedAccount.h"
#include "Models/SidePanel/LiveBrowserSelection.h"
#include "Services/Browser/ComputerService.h"
#include "Services/Channels/ChannelService.h"
#include "Services/Mail/EmailInboxService.h"
#include "Services/Settings/GovernanceService.h"
#include "ViewModels/Channels/BrowseTrailLine.h"
#include "ViewModels/Channels/ServiceRowState.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class EmailInboxModel;
class NotificationHub;

// How one employee is reached and reaches out, behind the connection pills of its chat's
// header: its channels (mailbox, phone line), its connected accounts, its cloud browser with
// the sign-ins the live viewer reported and the pages it visited; the inputs of the e-mail,
// phone and service-search forms; and the four actions that change them, one at a time
// through `busyAction` ("email", "phone", "remove-" + a channel id, or a service id). Every
// failure lands in the one `error` text, which every panel of the header shows; a cancellation
// shows nothing and changes nothing.
//
// Kept with the chat's screen, so what is typed survives a closed panel; the load follows the
// chat on and off screen, while the actions run to their end whatever is shown meanwhile.
// The typed phone form holds credentials: it is emptied once a connection is made (whether the
// channels' reload works or not), goes with the model, and is never logged or stored. The
// channel list and the cloud browser's state are written by the load and by the actions'
// reloads alike: each request takes a generation, and a reply older than the one written last
// is dropped, so a late list cannot bring a removed mailbox back. Main thread only.
class ChatConnectionsModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        ChannelService channels;
        GovernanceService governance;
        ComputerService computer;
        EmailInboxService mail;
    };

    static inline const QString noLiveViewText = QStringLiteral("The browser opened without a live-view URL.");
    static inline const QString selfHostedEngine = QStringLiteral("selfhosted");
    static inline const QString phoneAction = QStringLiteral("phone");
    static inline const QString emailAction = QStringLiteral("email");
    // The question asked before a sign-in moves the cloud browser to the self-hosted engine.
    static inline const QString switchTitle = QStringLiteral("Switch cloud browser?");
    static QString switchMessage();
    static inline const QString switchText = QStringLiteral("Switch and continue");
    static inline const QString switchCancelText = QStringLiteral("Cancel");

    ChatConnectionsModel(QString agentId, QString agentName, Services services, QObject* parent = nullptr);
    ~ChatConnectionsModel() override;

    const QString& agentId() const { return m_agentId; }
    const QString& agentName() const { return m_agentName; }
    const QList<AgentChannel>& channels() const { return m_channels; }
    const QList<ConnectedAccount>& accounts() const { return m_accounts; }
    const std::optional<ComputerState>& computer() const { return m_computer; }
    const QHash<QString, bool>& browserAuth() const { return m_browserAuth; }
    const QList<BrowseHistoryItem>& browseHistory() const { return m_browseHistory; }
    const QString& emailLocalPart() const { return m_emailLocalPart; }
    const QString& phoneProviderId() const { return m_phoneProviderId; }
    const QHash<QString, QString>& phoneFields() const { return m_phoneFields; }
    const QString& serviceQuery() const { return m_serviceQuery; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString>& busyAction() const { return m_busyAction; }
    const std::optional<QString>& error() const { return m_error; }

    // The first usable channel of type "email", and the first usable phone line.
    std::optional<AgentChannel> emailChannel() const;
    std::optional<AgentChannel> phoneChannel() const;
    // The carrier of `phoneProviderId`; Twilio when none has it.
    const ChannelProvider& phoneProvider() const;
    // Every required field of the chosen carrier holds text besides white space.
    bool phoneFormComplete() const;
    // The further services whose label or main host holds the trimmed, lower-cased query.
    QList<BrowserService> filteredMoreServices() const;
    // Sign-ins need the self-hosted engine: true unless the cloud browser is known to run it.
    bool requiresSelfHostedSwitch() const;
    BrowserConnectionState serviceState(const BrowserService& service) const;
    // The row of one service: its state, and its spinner while its own sign-in is being opened.
    ServiceRowState serviceRow(const BrowserService& service) const;
    // The same by the service's id; an unknown id gives an empty row.
    ServiceRowState serviceRow(const QString& serviceId) const;
    // The ids of the four first services and of the fourteen further ones, in catalog order;
    // of the further ones those the search finds.
    static QStringList primaryServiceIds();
    static QStringList moreServiceIds();
    QStringList filteredMoreServiceIds() const;

    // The pages the cloud browser visited, as the services panel lists them: the first
    // `trailLimit` in the service's order, under "WHERE " + the name in capitals + " HAS BEEN".
    static constexpr qsizetype trailLimit = 12;
    QString trailHeading() const;
    QList<BrowseTrailLine> browseTrail() const;
    // A trail entry opens in the user's web browser, only when it is an http(s) address;
    // whether it was handed on.
    static bool openTrailEntry(const QString& url);

    // The domain of the service's managed mailboxes.
    static QString mailDomain();
    // The address of the mailbox: its metadata's "address" when that is text.
    static std::optional<QString> mailboxAddress(const std::optional<AgentChannel>& mailbox);
    // A reader of the employee's mailbox, not loaded yet.
    std::unique_ptr<EmailInboxModel> makeInbox() const;

    // The form inputs, as the panels bind them; the same value signals nothing.
    void setEmailLocalPart(const QString& text);
    void setPhoneProviderId(const QString& id);
    // Stores the text under the key, an empty text too.
    void setPhoneField(const QString& key, const QString& text);
    void setServiceQuery(const QString& text);
    // The live view ended: its sign-in reports no longer hold.
    void clearBrowserAuth();

    // Channels, accounts and the cloud browser at once, then the visited pages. Returns at once
    // while a load runs. Lists that fail keep what they held; the first failure's text is the
    // error (channels before accounts before the browser), the pages' failure empties them
    // silently. Never throws.
    QCoro::Task<void> load();
    // The chat left the screen: the running load ends quietly (the actions go on).
    void leave();

    QCoro::Task<void> provisionEmail();
    QCoro::Task<void> removeChannel(AgentChannel channel);
    // Posts the chosen carrier's form; once the line is made, reloads the channels and empties
    // the form (a refused form stays as typed).
    QCoro::Task<void> connectPhone();
    // Opens a sign-in to the service in the cloud browser (switching it to the self-hosted
    // engine first when asked) and returns the live view to show; none while busy, on a
    // failure, or when the reply has no http(s) live-view address.
    QCoro::Task<std::optional<LiveBrowserSelection>> openBrowserLogin(BrowserService service, bool switchingProvider);
    // A sign-in report of the live viewer, stored under the normalised host; the same flag
    // again changes nothing.
    void applyBrowserAuth(const QString& hostname, bool authenticated);

    // Follows the live viewer's announcements on `hub` (the shared one when null) while the
    // model lives: a sign-in report (a text object and a flag under "authenticated"; anything
    // else is ignored) and the end of the live view, which drops every report.
    void observeLiveView(NotificationHub* hub);
    void receiveBrowserAuth(const QVariantMap& payload);

    // Where an opened sign-in shows (the side panel's live view), and the hub on which every
    // header popover is told to close once it shows.
    void setSignInTarget(std::function<void(const LiveBrowserSelection&)> show, NotificationHub* hub);
    // The owner picked a service: when the cloud browser must change engines first, the
    // service waits for consent (`pendingProviderSwitch`, announced by `providerSwitchAsked`);
    // otherwise its sign-in opens at once.
    void requestLogin(const BrowserService& service);
    // The same by the service's id; an unknown id does nothing.
    void requestLogin(const QString& serviceId);
    const std::optional<BrowserService>& pendingProviderSwitch() const { return m_pendingSwitch; }
    // Consent given: the waiting service's sign-in opens with the switch; none waiting, nothing.
    void confirmProviderSwitch();
    // Consent refused, or the question closed another way: nothing is asked of the service.
    void cancelProviderSwitch();
    // Opens the sign-in and, when it yields a live view, shows it and closes the header's
    // popovers; otherwise leaves both as they are (the failure is in `error`).
    QCoro::Task<void> launch(BrowserService service, bool switchingProvider);

Q_SIGNALS:
    void changed();
    void providerSwitchAsked();

private:
    // Makes or removes a channel under `action`, then reads the list again.
    QCoro::Task<void> changeChannels(QString action, QCoro::Task<void> change);
    // The channels (or the computer) of the request of generation `generation`, unless a newer
    // request's were written already.
    bool adoptChannels(quint64 generation, QList<AgentChannel> channels);
    bool adoptComputer(quint64 generation, std::optional<ComputerState> computer);
    // Reloads the channels after an action; the failure's text, if any.
    QCoro::Task<std::optional<QString>> reloadChannels();
    void setBusy(std::optional<QString> action);
    void setError(std::optional<QString> text);

    QString m_agentId;
    QString m_agentName;
    Services m_services;
    QList<AgentChannel> m_channels;
    QList<ConnectedAccount> m_accounts;
    std::optional<ComputerState> m_computer;
    QHash<QString, bool> m_browserAuth;
    QList<BrowseHistoryItem> m_browseHistory;
    QString m_emailLocalPart;
    QString m_phoneProviderId = QStringLiteral("twilio");
    QHash<QString, QString> m_phoneFields;
    QString m_serviceQuery;
    bool m_loading = false;
    std::optional<QString> m_busyAction;
    std::optional<QString> m_error;
    std::optional<BrowserService> m_pendingSwitch;
    std::function<void(const LiveBrowserSelection&)> m_showSignIn;
    NotificationHub* m_hub = nullptr;
    quint64 m_channelsIssued = 0;
    quint64 m_channelsWritten = 0;
    quint64 m_computerIssued = 0;
    quint64 m_computerWritten = 0;
    LatestWins m_load{QStringLiteral("employee connections")};
    // Last: ends first.
    Lifetime m_lifetime;
};
