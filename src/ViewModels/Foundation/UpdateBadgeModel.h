#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/Lifetime.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class UpdateCheck;

// The update badge: now and then reads the update feed, compares the newest build with
// the running one and publishes the display version of a newer build (availableVersion),
// for the sidebar's update pill and the settings window's update page.
//
// The feed is an XML document read for two elements: the build number ("orvane:build", a
// decimal integer) and the display version ("orvane:displayVersion"). A feed that is not
// well-formed XML (an entity that expands past the reader's limit included) is unusable.
// Only build numbers are compared; the version text is only shown. The moment each check
// begins is kept under "qx-update-badge-last-check", so a relaunch within the interval
// (14400 s) waits for the loop's next pass. A failed check changes nothing and is never
// shown. The loop's waits and the feed download end with the model. Main thread only.
class UpdateBadgeModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString availableVersion READ availableVersionText NOTIFY availableVersionChanged)
public:
    // Fetches the feed's bytes; throws on any failure, and ends as cancelled with the token.
    using FeedLoader = std::function<QCoro::Task<QByteArray>(QUrl, CancellationToken)>;
    using Clock = std::function<QDateTime()>;
    // Waits on a monotonic clock (tests wake it themselves); ends as cancelled with the token.
    using Sleep = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;

    static inline const QString lastCheckKey = QStringLiteral("qx-update-badge-last-check");
    static inline const QString buildElement = QStringLiteral("orvane:build");
    static inline const QString displayVersionElement = QStringLiteral("orvane:displayVersion");
    static constexpr double defaultInterval = 14400;
    static constexpr qint64 maxFeedBytes = 32 * 1024 * 1024;
    // The feed download's idle time-out.
    static constexpr std::chrono::milliseconds feedTimeout{60000};

    // What the update pill says under its title: "Varnel " + version + " — tap to install".
    static QString installText(const QString& version);

    struct Options {
        // The update feed (ORVANE_UPDATE_FEED_URL at build time); nothing: no checks.
        std::optional<QUrl> feedURL = defaultFeedURL();
        // The running build (ORVANE_BUILD_NUMBER at build time).
        qint64 localBuild = defaultLocalBuild();
        Clock now; // default: the current time
        double interval = defaultInterval; // seconds between checks
        FeedLoader loadFeed; // default: download()
        Sleep sleep;         // default: cancellableSleep
    };

    // What one check found.
    struct Outcome {
        enum class Kind {
            Skipped, // no feed address, or the last check is younger than the interval
            Success, // newerVersion: the display version of a newer build, or nothing
            Failure, // unreadable feed, or no usable build number or display version
        };
        Kind kind = Kind::Skipped;
        std::optional<QString> newerVersion;
        bool operator==(const Outcome&) const = default;
    };

    // Every setting at its default.
    explicit UpdateBadgeModel(QObject* parent = nullptr);
    explicit UpdateBadgeModel(Options options, QObject* parent = nullptr);
    ~UpdateBadgeModel() override;

    // The badge the application shows, created with every default on first use, for the
    // life of the process; setApplication replaces it (tests), null restores the default.
    static UpdateBadgeModel& application();
    static void setApplication(UpdateBadgeModel* badge);

    // Asks the application for its "Check for Updates…" command (the update pill's click):
    // emits checkRequested, which the application answers.
    void requestCheck() { Q_EMIT checkRequested(); }

    // The display version of a build newer than the running one, if one is known.
    const std::optional<QString>& availableVersion() const { return m_availableVersion; }
    QString availableVersionText() const { return m_availableVersion.value_or(QString()); }

    // Starts the check loop unless it runs already: a check at once, then one every
    // interval. Returns at once; any number of calls make one loop.
    void start();
    bool isRunning() const { return m_loop.has_value(); }

    // One check, or the one in flight joined. `force` ignores the interval since the last
    // check (the "Check for Updates…" command); the loop passes false. Never throws.
    QCoro::Task<Outcome> refresh(bool force);

    // The check of a feed's bytes against a running build.
    static Outcome evaluate(const QByteArray& feed, qint64 localBuild);
    // The trimmed text of the first element of that name (the qualified name, exactly)
    // written without attributes; nothing when there is none, its text is empty, or the
    // document is not well-formed XML.
    static std::optional<QString> firstTagValue(const QString& document, const QString& element);
    // A decimal integer: an optional sign, then digits only, within 64 bits.
    static std::optional<qint64> parseBuildNumber(const QString& text);

    static std::optional<QUrl> defaultFeedURL();
    static qint64 defaultLocalBuild();
    // GET with the process's shared network access: a status outside 200–299, a transport
    // error or a body over maxFeedBytes throws; the token aborts it.
    static QCoro::Task<QByteArray> download(QUrl url, CancellationToken cancel = {});

Q_SIGNALS:
    void availableVersionChanged();
    void checkRequested();

private:
    QCoro::Task<void> runLoop();
    void apply(const Outcome& outcome);

    std::optional<QString> m_availableVersion;
    std::optional<QCoro::Task<void>> m_loop;
    std::shared_ptr<UpdateCheck> m_refreshTask;
    std::optional<QUrl> m_feedURL;
    qint64 m_localBuild;
    Clock m_now;
    double m_interval;
    FeedLoader m_loadFeed;
    Sleep m_sleep;
    // Ends the loop's wait and the check in flight when the model goes.
    Lifetime m_lifetime;
};
