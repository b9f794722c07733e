#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Metrics/ProjectMetricsView.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Foundation/RemoteSection.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Metrics/ProjectFinancialMonthModel.h"
#include "ViewModels/Metrics/ProjectRevenueSourceModel.h"

#include <QCoroTask>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <optional>

// A project's Metrics tab, kept with the project's screen: the metrics document over the window
// the owner chose, the one operation running (`busyId`), the tab's one error line, the typed
// values per metric and the one value form open, and the key rotation the owner is asked to
// confirm. Main thread only.
//
// The tab reads the document when it comes on screen and whenever the window changes; a newer
// read drops the one before it, so the document shown is the last window's. Leaving the screen
// drops the read silently. A write (a pin, a value, a proposal's answer, a key rotation) runs to
// its end whatever is shown meanwhile; the document it answers takes the place of the one shown,
// and its outcome stays here for the tab made again. A failure never clears the document.
// The error line shows a write's failure until the owner acts again (another write, a value
// form opened or closed), whatever the reads bring meanwhile; else the last read's failure,
// which goes when a read next succeeds.
class ProjectMetricsModel : public QObject {
    Q_OBJECT
public:
    // Awaited after a change the rest of the project's screen may show (its goals reload).
    using Changed = std::function<QCoro::Task<void>()>;

    // The cards under the header, in the order they show.
    enum class Card { proposals, pinned, allMetrics, empty, finance, tracker, breakdown };

    static inline const QString title = QStringLiteral("Metrics");
    static inline const QString notANumberText = QStringLiteral("That value is not a number.");
    static inline const QString rotationTitle = QStringLiteral("Issue a new tracking key?");
    static inline const QString rotationMessage =
        QStringLiteral("The snippet already on your pages stops counting until you replace it with the new one.");
    static inline const QString rotationConfirm = QStringLiteral("Issue a new key");
    // What `busyId` holds while a key is rotated.
    static inline const QString trackerBusy = QStringLiteral("tracker");
    // What `busyId` holds while the revenue is read from the payment account.
    static inline const QString revenueSyncBusy = QStringLiteral("revenue-sync");
    // What `busyId` holds while the owner's own metric is created.
    static inline const QString newMetricBusy = QStringLiteral("new");
    // The owner's own metrics say this of themselves (the form has no definition).
    static inline const QString ownMetricDefinition = QStringLiteral("Recorded by the project owner.");
    static inline const QString targetNotANumberText = QStringLiteral("The target is not a number.");

    // The choices of the add form: what shows and what is sent, in the order offered.
    using Choice = std::pair<QString, QString>;
    static const QList<Choice>& unitChoices();
    static const QList<Choice>& directionChoices();

    // The windows the header offers, in days, with their labels ("24h", "7d", "30d", "90d").
    static const QList<int>& windows();
    static QString windowLabel(int days);
    // The line under the header for the service's verdict over the pinned KPIs; empty for none.
    static QString verdictLine(const QString& overallStatus);
    // A typed value as the number it is: trimmed, commas read as points, the whole text in
    // decimal notation and finite. Nothing for anything else.
    static std::optional<double> typedNumber(const QString& draft);
    // A typed target as the number it is: as a value, but trimmed of spaces and tabs only.
    // Nothing for anything else (an empty target, which sends none, included).
    static std::optional<double> typedTarget(const QString& text);

    struct Services {
        ProjectMetricsService metrics;
    };

    ProjectMetricsModel(QString slug, Services services, Changed onChanged, QObject* parent = nullptr);
    ~ProjectMetricsModel() override;

    // The project's work, held while a write runs.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& slug() const { return m_slug; }
    const ProjectMetricsView& view() const;
    int windowDays() const { return m_windowDays; }
    // A read runs (true before the first one ends).
    bool loading() const { return m_document.loading() || !m_document.asked(); }
    const QString& error() const;
    // What the running operation works on: a metric's or proposal's id, "tracker"; empty when idle.
    const QString& busyId() const { return m_busyId; }
    bool isBusy() const { return !m_busyId.isEmpty(); }
    // What the owner typed for a metric (empty when nothing).
    QString draft(const QString& metricId) const { return m_valueDrafts.value(metricId); }
    const QHash<QString, QString>& valueDrafts() const { return m_valueDrafts; }
    // The metric whose value form is open; empty for none.
    const QString& openValueId() const { return m_openValueId; }
    // The site whose key the owner asked to rotate: the confirmation shows while it is set.
    const QString& rotateSiteId() const { return m_rotateSiteId; }

    // The adding of a metric, the finance sheets and the add-site form (the tab's other cards).
    bool addVisible() const { return m_addVisible; }
    const QString& newLabel() const { return m_newLabel; }
    const QString& newUnit() const { return m_newUnit; }
    const QString& newDirection() const { return m_newDirection; }
    const QString& newTarget() const { return m_newTarget; }
    bool showFinancialSheet() const { return m_showFinancialSheet; }
    bool showRevenueSheet() const { return m_showRevenueSheet; }
    bool showTrackerForm() const { return m_showTrackerForm; }
    const QString& trackerName() const { return m_trackerName; }
    const QString& trackerOrigin() const { return m_trackerOrigin; }
    void setAddVisible(bool visible);
    void setNewLabel(const QString& text);
    void setNewUnit(const QString& unit);
    void setNewDirection(const QString& direction);
    void setNewTarget(const QString& text);
    void setShowFinancialSheet(bool shown);
    void setShowRevenueSheet(bool shown);
    void setShowTrackerForm(bool shown);
    void setTrackerName(const QString& text);
    void setTrackerOrigin(const QString& text);
    // The models of the two finance sheets, made when one is presented (while its flag is set):
    // a new month in the document's currency over the stored months; the payment account on
    // the connected provider. Each tells this model of its save, which takes the document.
    ProjectFinancialMonthModel* makeFinancialSheet();
    ProjectRevenueSourceModel* makeRevenueSheet();
    // A sheet's save went through: its document takes the place of the one shown (or, when the
    // reply was none, the document is read again), then the project's screen hears of it.
    void sheetSaved(std::optional<ProjectMetricsView> document);

    // A payment account is connected: the document's revenue source names a provider.
    bool hasRevenueProvider() const;
    // The finance card's line on the connected account: "Revenue read from your Paddle account",
    // then " · synced " and the day of the last sync when the service names one (an unreadable
    // one leaves the separator). Empty without a provider.
    static QString revenueLine(const ProjectRevenueSource& source, const QDateTime& now = QDateTime::currentDateTime(),
                               const QLocale& locale = QLocale::system(),
                               const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The months the finance card lists: the first six, in the order sent.
    QList<ProjectFinancialMonth> financeMonths() const;
    // "Sync now": reads the revenue from the connected account now.
    QCoro::Task<void> syncRevenue();

    // A site's hit text: "no hits yet", or "last hit " and the day of the last one.
    static QString hitText(const ProjectMetricSite& site, const QDateTime& now = QDateTime::currentDateTime(),
                           const QLocale& locale = QLocale::system(),
                           const QTimeZone& zone = QTimeZone::systemTimeZone());
    // "Add" of the add-site form may run: a name and an address are typed and no site is being
    // added nor a key rotated.
    bool canAddSite() const;
    // Adds the site of the add-site form: its name and its one address, trimmed.
    QCoro::Task<void> addTrackingSite();

    // "Add" of the add form may run: a label is typed and nothing else runs.
    bool canAddMetric() const;
    // Creates the owner's metric from the add form; nothing while another operation runs.
    QCoro::Task<void> createMetric();

    // Only the spinner shows under the header: a read runs and there is no metric yet.
    bool showsSpinner() const;
    // The cards that show now, in order (none while the spinner shows).
    QList<Card> cards() const;
    // The verdict line of the document; empty for none.
    QString verdict() const;

    // The tab came on screen: reads the document.
    void appear();
    // The tab left the screen: the read on its way is dropped.
    void disappear();
    // The owner chose a window: a change reads the document for it.
    void setWindowDays(int days);
    QCoro::Task<void> load();

    // "Record value" / "Cancel" of a row: opens its form (closing any other) or closes it; the
    // drafts stay. Clears the error line.
    void toggleValueForm(const QString& metricId);
    void setDraft(const QString& metricId, const QString& text);
    // Pins a metric at rank 1, or unpins it; nothing while another operation runs.
    QCoro::Task<void> togglePin(ProjectMetricRow row);
    // Records the row's draft as its value, then tells the project's screen.
    QCoro::Task<void> recordValue(ProjectMetricRow row);
    // Accepts or dismisses a proposed metric, then reads the document again; nothing while
    // another operation runs.
    QCoro::Task<void> decide(ProjectMetricProposal proposal, bool accept);

    // A site's "New key": asks for the confirmation.
    void askRotation(const QString& siteId);
    // The confirmation's "Cancel" (and any other way of closing it): nothing is sent.
    void cancelRotation();
    // "Issue a new key": the confirmation closes, then the key is rotated.
    void confirmRotation();
    QCoro::Task<void> rotateTrackerKey(QString siteId);

Q_SIGNALS:
    // The document was replaced by a different one.
    void documentChanged();
    // Anything else of the state changed (loading, busy, the error, drafts, forms, the window).
    void stateChanged();

private:
    void adopt(ProjectMetricsView view);
    void setError(QString text);
    template <class T>
    void set(T& member, const T& value);

    const QString m_slug;
    const ProjectMetricsService m_service;
    const Changed m_onChanged;
    QPointer<WorkInFlight> m_work;
    int m_windowDays = 30;
    // The failure of the last write, or of a value the owner typed.
    QString m_writeError;
    QString m_busyId;
    QHash<QString, QString> m_valueDrafts;
    QString m_openValueId;
    bool m_addVisible = false;
    QString m_newLabel;
    QString m_newUnit = QStringLiteral("count");
    QString m_newDirection = QStringLiteral("higher");
    QString m_newTarget;
    bool m_showFinancialSheet = false;
    bool m_showRevenueSheet = false;
    bool m_showTrackerForm = false;
    QString m_trackerName;
    QString m_trackerOrigin;
    QString m_rotateSiteId;
    RemoteSection<ProjectMetricsView> m_document{QStringLiteral("project metrics"), [this] { Q_EMIT stateChanged(); }};
    Lifetime m_lifetime;
};
