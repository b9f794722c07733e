/*
 * Polls an XML feed and turns it into the newer version to offer, if there is one. start() runs a
 * loop that calls refresh() and then sleeps; refresh() joins the check held in m_refreshTask or
 * starts runCheck(), which downloads, evaluates and announces the end. apply() then moves the
 * result into m_availableVersion. Coroutines here can resume after the model has gone, so they
 * consult a Lifetime::Watch before touching members, while a running check lives in a shared
 * object of its own.
 */
#include "Net/Http/NextEmission.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/Outcome.h"
#include "Core/Foundation/Preference.h"
#include "Net/Http/NetworkAccess.h"
#include "Net/Http/RedirectRule.h"
#include "Net/Http/ReplyBody.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <stdexcept>

#ifndef ORVANE_UPDATE_FEED_URL
#define ORVANE_UPDATE_FEED_URL ""
#endif
#ifndef ORVANE_BUILD_NUMBER
#define ORVANE_BUILD_NUMBER "0"
#endif

// One feed check in flight, shared by every refresh that joins it.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // Set before finished() is emitted: a refresh that finds it true skips the wait for a signal
    // that has already gone out.
    bool done = false;
    UpdateBadgeModel::Outcome outcome;
Q_SIGNALS:
    void finished();
};

namespace {

// When the last check began; only a stored time counts (a text that reads as one does not).
Preference<QDateTime, PreferenceFormat::Exact<QDateTime>> lastCheck()
{
    return {UpdateBadgeModel::lastCheckKey, QDateTime()};
}

// Works on copies and the shared check, not on the model, so it can run to its end after the model
// is gone.
QCoro::Task<void> runCheck(std::shared_ptr<UpdateCheck> check, QUrl url, qint64 localBuild,
                           UpdateBadgeModel::FeedLoader loadFeed, CancellationToken cancel)
{
    auto loading = loadFeed(url, cancel);
    const ::Outcome<QByteArray> feed = co_await attempt(std::move(loading));
    // A feed that cannot be had is a failed check: nothing changes.
    check->outcome = feed ? UpdateBadgeModel::evaluate(*feed, localBuild)
                          : UpdateBadgeModel::Outcome{UpdateBadgeModel::Outcome::Kind::Failure, std::nullopt};
    check->done = true;
    Q_EMIT check->finished();
}

// The first value of each element of `elements` (see firstTagValue); nothing when the
// document is not well-formed XML.
std::optional<QHash<QString, QString>> firstValues(const QString& document, const QStringList& elements)
{
    QXmlStreamReader reader(document);
    // Names are matched as written, prefix and all, whether or not the prefix is declared.
    reader.setNamespaceProcessing(false);
    QHash<QString, QString> values;
    QSet<QString> decided;
    // A parse error also makes atEnd() true, so a malformed document leaves the loop and is
    // refused below.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.qualifiedName().toString();
        // An element with attributes is passed over without being decided, so a later one of that
        // name without attributes can still count.
        if (!elements.contains(name) || decided.contains(name) || !reader.attributes().isEmpty())
            continue;
        // Decided before its text is known: an empty first element leaves the name without a
        // value, even if a later one has text.
        decided.insert(name);
        const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (!value.isEmpty())
            values.insert(name, value);
    }
    // Read to the end: only a whole well-formed document counts.
    if (reader.hasError())
        return std::nullopt;
    return values;
}

UpdateBadgeModel* g_application = nullptr;

} // namespace

UpdateBadgeModel& UpdateBadgeModel::application()
{
    if (g_application)
        return *g_application;
    static UpdateBadgeModel* standard = new UpdateBadgeModel; // for the life of the process
    return *standard;
}

// Takes no ownership: the badge must outlive its use here, and null brings the standard one back.
void UpdateBadgeModel::setApplication(UpdateBadgeModel* badge)
{
    g_application = badge;
}

UpdateBadgeModel::UpdateBadgeModel(QObject* parent)
    : UpdateBadgeModel(Options(), parent)
{
}

UpdateBadgeModel::UpdateBadgeModel(Options options, QObject* parent)
    : QObject(parent),
      m_feedURL(std::move(options.feedURL)),
      m_localBuild(options.localBuild),
      m_now(options.now ? std::move(options.now) : Clock([] { return QDateTime::currentDateTimeUtc(); })),
      m_interval(options.interval),
      m_loadFeed(options.loadFeed ? std::move(options.loadFeed) : FeedLoader(&UpdateBadgeModel::download)),
      m_sleep(options.sleep ? std::move(options.sleep) : Sleep(&cancellableSleep))
{
}

UpdateBadgeModel::~UpdateBadgeModel()
{
    // Ended before the members are destroyed, so a coroutine that resumes later finds its watch
    // false.
    m_lifetime.end();
}

void UpdateBadgeModel::start()
{
    if (m_loop)
        return;
    m_loop.emplace(runLoop());
}

QCoro::Task<void> UpdateBadgeModel::runLoop()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    while (watch) {
        // May return at once when the stored stamp is recent. With an interval of 3600 s and a
        // check 3000 s ago, this pass skips, sleeps 3600 s, and the next one checks.
        auto checking = refresh(false);
        co_await checking;
        if (!watch)
            co_return;
        // Seconds to milliseconds, 1.5 becoming 1500; a negative interval counts as no wait.
        const auto wait = std::chrono::milliseconds(qint64(std::max(0.0, m_interval) * 1000.0));
        auto sleeping = m_sleep(wait, m_lifetime.token());
        const ::Outcome<void> slept = co_await attempt(std::move(sleeping));
        if (slept.cancelled())
            co_return; // the model is gone
        // A failed sleep just ends the wait.
    }
}

// `force` passes over the interval only: a forced call still joins a running check and still does
// nothing without a feed address.
QCoro::Task<UpdateBadgeModel::Outcome> UpdateBadgeModel::refresh(bool force)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // This local reference keeps the check alive across the await, even if the model and its
    // m_refreshTask go meanwhile.
    std::shared_ptr<UpdateCheck> check = m_refreshTask;
    const bool joined = check != nullptr;
    if (!joined) {
        if (!m_feedURL)
            co_return Outcome{};
        const QDateTime now = m_now();
        if (!force) {
            if (const std::optional<QDateTime> stamp = lastCheck().stored()) {
                const qint64 elapsedMs = stamp->msecsTo(now);
                // A stamp from the future (the clock was set back) does not hold checks off.
                if (stamp->isValid() && elapsedMs >= 0 && double(elapsedMs) < m_interval * 1000.0)
                    co_return Outcome{};
            }
        }
        // Stamped before the network, so that a failed check counts as a check too.
        lastCheck().set(now);
        check = std::make_shared<UpdateCheck>();
        // Stored before the check starts, so a refresh called while it runs joins it. The dropped
        // task runs on by itself, and may already be done when the call returns.
        m_refreshTask = check;
        (void)runCheck(check, *m_feedURL, m_localBuild, m_loadFeed, m_lifetime.token());
    }
    if (!check->done)
        co_await nextEmission(check.get(), &UpdateCheck::finished);
    const Outcome outcome = check->outcome;
    if (!watch)
        co_return outcome;
    // Several joined refreshes arrive here. The first frees the slot; the comparison stops a later
    // one from clearing a newer check.
    if (m_refreshTask == check)
        m_refreshTask.reset();
    // Joined callers apply the same outcome, but only the first finds a difference, so the signal
    // goes out once.
    apply(outcome);
    co_return outcome;
}

// A failure keeps the version already offered, while a success without a newer version takes it
// away.
void UpdateBadgeModel::apply(const Outcome& outcome)
{
    if (outcome.kind != Outcome::Kind::Success || outcome.newerVersion == m_availableVersion)
        return;
    m_availableVersion = outcome.newerVersion;
    Q_EMIT availableVersionChanged();
}

// With local build 41, a feed of build 42 yields its display version; with local build 42 it is a
// success with no version.
UpdateBadgeModel::Outcome UpdateBadgeModel::evaluate(const QByteArray& feed, qint64 localBuild)
{
    const Outcome failure{Outcome::Kind::Failure, std::nullopt};
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(feed);
    if (decoder.hasError())
        return failure;
    const auto values = firstValues(text, {buildElement, displayVersionElement});
    if (!values || !values->contains(buildElement))
        return failure;
    const auto build = parseBuildNumber(values->value(buildElement));
    if (!build)
        return failure;
    // Required even when the local build is up to date: a feed lacking its display version is a
    // failure, not "nothing newer".
    if (!values->contains(displayVersionElement))
        return failure;
    const std::optional<QString> version = values->value(displayVersionElement);
    if (localBuild >= *build)
        return {Outcome::Kind::Success, std::nullopt};
    return {Outcome::Kind::Success, version};
}

std::optional<QString> UpdateBadgeModel::firstTagValue(const QString& document, const QString& element)
{
    const auto values = firstValues(document, {element});
    if (!values || !values->contains(element))
        return std::nullopt;
    return values->value(element);
}

std::optional<qint64> UpdateBadgeModel::parseBuildNumber(const QString& text)
{
    // The whole text must be ASCII digits with an optional sign: "+7" gives 7, while "1.2" is
    // refused. Digits beyond the qint64 range pass here and fail in the conversion.
    static const QRegularExpression pattern(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QUrl> UpdateBadgeModel::defaultFeedURL()
{
    const QString text = QStringLiteral(ORVANE_UPDATE_FEED_URL);
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

qint64 UpdateBadgeModel::defaultLocalBuild()
{
    return parseBuildNumber(QStringLiteral(ORVANE_BUILD_NUMBER)).value_or(0);
}

QCoro::Task<QByteArray> UpdateBadgeModel::download(QUrl url, CancellationToken cancel)
{
    static QNetworkAccessManager* network = new NetworkAccess; // for the life of the process
    cancel.throwIfCancelled();
    QNetworkRequest request(url);
    // The feed may be served from another web address (a download host), never over http
    // once it was asked for over https.
    RedirectRule::setReach(request, RedirectRule::Reach::Web);
    request.setTransferTimeout(int(feedTimeout.count()));
    ReplyHandle reply(network->get(request));
    auto reading = ReplyBody::read(reply.get(), maxFeedBytes, cancel);
    ReplyBody body = co_await reading;
    // Tested before the reply is judged, so a cancelled download ends as cancelled rather than as
    // a failed one.
    cancel.throwIfCancelled();
    if (!reply)
        throw std::runtime_error("the update check was interrupted");
    if (body.refused())
        throw std::runtime_error("the update feed is too large or unreadable");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP status decides alone, and only 200 to 299 pass; the network error is consulted when
    // no status arrived, as when the connection failed.
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299)
            throw std::runtime_error("bad server response");
    } else if (reply->error() != QNetworkReply::NoError) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    co_return body.bytes;
}

QString UpdateBadgeModel::installText(const QString& version)
{
    return Config::serviceName + QLatin1Char(' ') + version + QStringLiteral(" \u2014 tap to install");
}

#include "UpdateBadgeModel.moc"
