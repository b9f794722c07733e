/*
 * Keeps the state behind a project's metrics tab and turns service replies into what the tab
 * shows. Reads go through load(), which fills m_document for the current window; writes are
 * coroutines that put an id in m_busyId, await the service, then take the returned document
 * through adopt() or read it again, and clear m_busyId last. Because the model can be destroyed
 * during an await, they check a Lifetime watch before touching members again. Getters such as
 * cards(), verdict() and financeMonths() work from view(), so they follow whichever document was
 * adopted last. The static helpers hold the text and number rules and need no instance.
 */
#include "ViewModels/Metrics/ProjectMetricsModel.h"

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Text/DecimalNumber.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/TextTrim.h"

#include <cmath>

namespace {

// The rank a pin asks for: a metric not pinned goes first, a pinned one is let go.
std::optional<int> rankAfterToggle(const ProjectMetricRow& row)
{
    // Tests whether a rank is present, not its value, so a row pinned at rank 0 or 3 is unpinned
    // just the same.
    if (row.pinnedRank)
        return std::nullopt;
    return 1;
}

} // namespace

const QList<int>& ProjectMetricsModel::windows()
{
    // setWindowDays() accepts a window only if it is in this list, so a new window has to be added
    // here as well as offered; the starting value of m_windowDays is one of these.
    static const QList<int> days{1, 7, 30, 90};
    return days;
}

QString ProjectMetricsModel::windowLabel(int days)
{
    // One day is named in hours: 1 gives "24h", while 7 gives "7d".
    if (days == 1)
        return QStringLiteral("24h");
    return QString::number(days) + QLatin1Char('d');
}

QString ProjectMetricsModel::verdictLine(const QString& overallStatus)
{
    if (overallStatus.isEmpty())
        return {};
    // The lowered copy serves the comparisons alone; the fallback at the end works on the status
    // as it was sent, so its own capitals reach the output.
    const QString status = overallStatus.toLower();
    if (status == QLatin1String("on_track"))
        return QStringLiteral("On track against the targets you set.");
    if (status == QLatin1String("off_track"))
        return QStringLiteral("Off track \u2014 at least one pinned KPI is moving the wrong way.");
    if (status == QLatin1String("no_data"))
        return QStringLiteral("Nothing measured yet. A metric without a value cannot close a goal.");
    // A status without a sentence of its own is still shown: "at_risk" becomes "at risk", then its
    // words are capitalized.
    return Graphemes::capitalizedWords(QString(overallStatus).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

namespace {

// Typed text already trimmed as its field trims: commas read as points, the whole text in
// decimal notation and finite.
std::optional<double> numberIn(QString text)
{
    // "12,5" becomes "12.5" and reads as 12.5. A text with both signs, such as "1,234.5", turns
    // into "1.234.5", which is no decimal number, so it gives nothing.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<JSONValue> read = DecimalNumber::read(text);
    if (!read)
        return std::nullopt;
    const std::optional<double> number = read->numberValue();
    // A text can be in decimal notation and still be too large for a double; the finite check
    // keeps an infinity from being sent to the service.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<double> ProjectMetricsModel::typedNumber(const QString& draft)
{
    return numberIn(draft.trimmed());
}

std::optional<double> ProjectMetricsModel::typedTarget(const QString& text)
{
    // A line break at either end is not removed here, unlike in typedNumber(), so it stays in the
    // text that numberIn() has to read whole.
    return numberIn(TextTrim::spacesAndTabs(text));
}

const QList<ProjectMetricsModel::Choice>& ProjectMetricsModel::unitChoices()
{
    // The second text of a pair goes to createManualMetric() through m_newUnit, whose starting
    // value "count" has to stay among these for the form to open on a valid choice.
    static const QList<Choice> units{{QStringLiteral("Count"), QStringLiteral("count")},
                                     {QStringLiteral("Money"), QStringLiteral("currency")},
                                     {QStringLiteral("Percent"), QStringLiteral("percent")},
                                     {QStringLiteral("Ratio"), QStringLiteral("ratio")}};
    return units;
}

const QList<ProjectMetricsModel::Choice>& ProjectMetricsModel::directionChoices()
{
    static const QList<Choice> directions{{QStringLiteral("Higher"), QStringLiteral("higher")},
                                          {QStringLiteral("Lower"), QStringLiteral("lower")}};
    return directions;
}

ProjectMetricsModel::ProjectMetricsModel(QString slug, Services services, Changed onChanged, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_service(std::move(services.metrics))
    , m_onChanged(std::move(onChanged))
{
}

ProjectMetricsModel::~ProjectMetricsModel()
{
    // The lifetime ends before the read is cancelled, so a coroutine that resumes because of the
    // cancel already finds its watch false and leaves the members alone.
    m_lifetime.end();
    m_document.cancel();
}

const ProjectMetricsView& ProjectMetricsModel::view() const
{
    // Before the first document arrives callers get a shared empty one, so they need no null
    // check. The reference may point into m_document, which a read or adopt() replaces: copy what
    // has to outlast an await.
    static const ProjectMetricsView none;
    return m_document.value() ? *m_document.value() : none;
}

const QString& ProjectMetricsModel::error() const
{
    // An empty m_writeError is what lets a read's failure through, so an action that ends a write
    // error has to clear the text.
    return m_writeError.isEmpty() ? m_document.failure() : m_writeError;
}

template <class T>
void ProjectMetricsModel::set(T& member, const T& value)
{
    // Equal values emit nothing, which stops a bound field that writes back the same text from
    // setting off another round of updates. Code that changes several members at once assigns them
    // directly instead and emits once.
    if (member == value)
        return;
    member = value;
    Q_EMIT stateChanged();
}

void ProjectMetricsModel::setAddVisible(bool visible) { set(m_addVisible, visible); }
void ProjectMetricsModel::setNewLabel(const QString& text) { set(m_newLabel, text); }
void ProjectMetricsModel::setNewUnit(const QString& unit) { set(m_newUnit, unit); }
void ProjectMetricsModel::setNewDirection(const QString& direction) { set(m_newDirection, direction); }
void ProjectMetricsModel::setNewTarget(const QString& text) { set(m_newTarget, text); }
void ProjectMetricsModel::setShowFinancialSheet(bool shown) { set(m_showFinancialSheet, shown); }
void ProjectMetricsModel::setShowRevenueSheet(bool shown) { set(m_showRevenueSheet, shown); }
void ProjectMetricsModel::setShowTrackerForm(bool shown) { set(m_showTrackerForm, shown); }
void ProjectMetricsModel::setTrackerName(const QString& text) { set(m_trackerName, text); }
void ProjectMetricsModel::setTrackerOrigin(const QString& text) { set(m_trackerOrigin, text); }

ProjectFinancialMonthModel* ProjectMetricsModel::makeFinancialSheet()
{
    // The sheet reports its save later, so the callback holds a guarded pointer and does nothing
    // once this model is gone.
    const QPointer<ProjectMetricsModel> self(this);
    // The sheet gets the currency and months of the document shown now, with an empty list where
    // the document has none; documents adopted later are not passed on to it. This model is its
    // parent, so the sheet is destroyed with it at the latest.
    auto* sheet = new ProjectFinancialMonthModel(
        m_slug, view().displayCurrency(), QString(),
        view().financials ? view().financials->months.value_or(QList<ProjectFinancialMonth>())
                          : QList<ProjectFinancialMonth>(),
        ProjectFinancialMonthModel::Services{m_service},
        [self](std::optional<ProjectMetricsView> document) {
            if (self)
                self->sheetSaved(std::move(document));
        },
        this);
    // The pointer is handed over once, so setWork() has to be called before a sheet is made for
    // the sheet to hold the same work.
    sheet->setWork(m_work);
    return sheet;
}

ProjectRevenueSourceModel* ProjectMetricsModel::makeRevenueSheet()
{
    const QPointer<ProjectMetricsModel> self(this);
    // Stays a null string when the document names no provider, which the sheet receives as its
    // connected account.
    QString connected;
    if (view().revenueSource && view().revenueSource->provider)
        connected = *view().revenueSource->provider;
    auto* sheet = new ProjectRevenueSourceModel(
        m_slug, connected, ProjectRevenueSourceModel::Services{m_service},
        [self](std::optional<ProjectMetricsView> document) {
            if (self)
                self->sheetSaved(std::move(document));
        },
        this);
    sheet->setWork(m_work);
    return sheet;
}

void ProjectMetricsModel::sheetSaved(std::optional<ProjectMetricsView> document)
{
    // The lambda captures nothing and takes all it needs as parameters: those are kept in the
    // coroutine frame, while captures would die with the lambda at the end of this statement,
    // before a suspended load() returns.
    auto telling = [](QPointer<ProjectMetricsModel> self, std::optional<ProjectMetricsView> document,
                      Changed onChanged) -> QCoro::Task<void> {
        // A QCoro task starts running when it is called, so self is still this model here, and a
        // document that came with the save is adopted before sheetSaved() returns.
        if (document)
            self->adopt(std::move(*document));
        else
            co_await self->load();
        // Reached after a failed read too, since the save itself went through. It uses the copied
        // callback and not self, which may be null after the await.
        if (onChanged)
            co_await onChanged();
    }(QPointer<ProjectMetricsModel>(this), std::move(document), m_onChanged);
}

bool ProjectMetricsModel::hasRevenueProvider() const
{
    // A provider that is missing and one that is an empty text both count as not connected, the
    // same rule revenueLine() uses.
    return view().revenueSource && !view().revenueSource->provider.value_or(QString()).isEmpty();
}

QString ProjectMetricsModel::revenueLine(const ProjectRevenueSource& source, const QDateTime& now,
                                         const QLocale& locale, const QTimeZone& zone)
{
    const QString provider = source.provider.value_or(QString());
    if (provider.isEmpty())
        return {};
    QString line = QStringLiteral("Revenue read from your ") + Graphemes::capitalizedWords(provider) +
                   QStringLiteral(" account");
    // A source that was never synced ends the line at "account".
    if (source.lastSyncAt)
        line += QStringLiteral(" \u00B7 synced ") +
                LocalDay::clockOrDay(*source.lastSyncAt, now, locale, zone);
    return line;
}

QList<ProjectFinancialMonth> ProjectMetricsModel::financeMonths() const
{
    if (!view().financials || !view().financials->months)
        return {};
    // mid() stops at the end of the list: eight months give the first six, four give all four.
    return view().financials->months->mid(0, 6);
}

QCoro::Task<void> ProjectMetricsModel::syncRevenue()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // The hold lives in the coroutine frame until the coroutine ends, so the early returns below
    // need no release of their own.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // The copy lives in this frame because the model may be destroyed while the callback is
    // awaited; if the callback is a coroutine lambda, its captures live in the function object and
    // have to last until it finishes.
    const Changed onChanged = m_onChanged;
    m_busyId = revenueSyncBusy;
    Q_EMIT stateChanged();
    const Outcome<std::optional<ProjectMetricsView>> reply = co_await attempt(m_service.syncRevenueSource(m_slug));
    // After a false here no member may be touched, which is why the return does not even clear
    // m_busyId.
    if (!FeatureLogging::stillThere(watch, reply, orvaneMetrics(), u"syncing the revenue"))
        co_return;
    // Two layers: the outer one says whether the request succeeded, the inner one whether a
    // document came with it. An outcome that neither succeeded nor failed changes no error text
    // and just ends the busy state below.
    if (reply) {
        if (*reply) {
            adopt(**reply);
            m_writeError.clear();
            // Emitted before the callback is awaited, so the cleared error shows without waiting
            // for the rest of the project's screen.
            Q_EMIT stateChanged();
        } else {
            // Synced, but the reply was no document: the one shown stays and is read again.
            co_await load();
            if (!watch)
                co_return;
        }
        if (onChanged)
            co_await onChanged();
        // Every await is a point where the model can go, so the watch is asked again before
        // m_busyId is touched.
        if (!watch)
            co_return;
    } else if (reply.failed()) {
        m_writeError = ErrorText::message(reply.failure);
    }
    // Cleared last: the operation counts as running until the reload and the callback have ended
    // as well.
    m_busyId.clear();
    Q_EMIT stateChanged();
}

QString ProjectMetricsModel::hitText(const ProjectMetricSite& site, const QDateTime& now, const QLocale& locale,
                                     const QTimeZone& zone)
{
    if (!site.lastEventAt)
        return QStringLiteral("no hits yet");
    return QStringLiteral("last hit ") + LocalDay::clockOrDay(*site.lastEventAt, now, locale, zone);
}

bool ProjectMetricsModel::canAddSite() const
{
    // Trimmed as the request trims them, so a name of line breaks only is not sent empty.
    return m_busyId != trackerBusy && !m_trackerName.trimmed().isEmpty() && !m_trackerOrigin.trimmed().isEmpty();
}

QCoro::Task<void> ProjectMetricsModel::addTrackingSite()
{
    // The texts are copied before the request, so typing while it runs does not alter what is
    // sent.
    const QString name = m_trackerName.trimmed();
    const QString origin = m_trackerOrigin.trimmed();
    // Repeats the conditions of canAddSite(), since the button's state may be out of date when the
    // call arrives. A key rotation also holds trackerBusy and so blocks the adding.
    if (name.isEmpty() || origin.isEmpty() || m_busyId == trackerBusy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Changed onChanged = m_onChanged;
    m_busyId = trackerBusy;
    Q_EMIT stateChanged();
    QStringList origins;
    origins.append(origin);
    const Outcome<std::optional<ProjectMetricsView>> reply =
        co_await attempt(m_service.saveTrackingSite(m_slug, QString(), name, origins));
    if (!FeatureLogging::stillThere(watch, reply, orvaneMetrics(), u"adding a tracking site"))
        co_return;
    if (reply) {
        // The form is emptied and closed after a success only; a failure leaves the typed name and
        // address in place for another try. The members are assigned directly, and the emit in
        // either branch below announces them together.
        m_trackerName.clear();
        m_trackerOrigin.clear();
        m_showTrackerForm = false;
        if (*reply) {
            adopt(**reply);
            m_writeError.clear();
            Q_EMIT stateChanged();
        } else {
            // Added, but the reply was no document: the one shown stays and is read again.
            Q_EMIT stateChanged();
            co_await load();
            if (!watch)
                co_return;
        }
        if (onChanged)
            co_await onChanged();
        if (!watch)
            co_return;
    } else if (reply.failed()) {
        m_writeError = ErrorText::message(reply.failure);
    }
    m_busyId.clear();
    Q_EMIT stateChanged();
}

bool ProjectMetricsModel::canAddMetric() const
{
    return !m_newLabel.trimmed().isEmpty() && !isBusy();
}

QCoro::Task<void> ProjectMetricsModel::createMetric()
{
    const QString label = m_newLabel.trimmed();
    if (label.isEmpty() || isBusy())
        co_return;
    // An empty target sends none; one that is not a number sends nothing at all.
    std::optional<double> target;
    // A blank target leaves the optional empty and the metric is created without one. "abc" sets
    // the error line and returns before m_busyId is set, so the form stays open with its texts.
    if (!TextTrim::isBlank(m_newTarget)) {
        target = typedTarget(m_newTarget);
        if (!target) {
            setError(targetNotANumberText);
            co_return;
        }
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busyId = newMetricBusy;
    Q_EMIT stateChanged();
    const Outcome<ProjectMetricsView> reply = co_await attempt(
        m_service.createManualMetric(m_slug, label, ownMetricDefinition, m_newUnit, m_newDirection, target));
    if (!FeatureLogging::stillThere(watch, reply, orvaneMetrics(), u"creating a metric"))
        co_return;
    if (reply) {
        // The label, the target and the form are reset here, but unit and direction keep the last
        // choice for the next metric.
        adopt(*reply);
        m_newLabel.clear();
        m_newTarget.clear();
        m_addVisible = false;
        m_writeError.clear();
    } else if (reply.failed()) {
        m_writeError = ErrorText::message(reply.failure);
    }
    m_busyId.clear();
    Q_EMIT stateChanged();
}

bool ProjectMetricsModel::showsSpinner() const
{
    // Missing metrics count as none. With at least one metric shown, a new read leaves the cards
    // in place; with none, the spinner comes back during the read.
    return loading() && view().metrics.value_or(QList<ProjectMetricRow>()).isEmpty();
}

QList<ProjectMetricsModel::Card> ProjectMetricsModel::cards() const
{
    if (showsSpinner())
        return {};
    // The order of the appends is the order on screen and has to match the Card enum.
    QList<Card> shown;
    if (!view().proposals.value_or(QList<ProjectMetricProposal>()).isEmpty())
        shown << Card::proposals;
    if (!view().pinned.value_or(QList<ProjectMetricRow>()).isEmpty())
        shown << Card::pinned;
    if (!view().rest().isEmpty())
        shown << Card::allMetrics;
    // Looks at the metrics alone, so this card can stand beside the proposals: with one proposal,
    // no metrics, no pins, an empty rest() and no traffic the result is proposals, empty, finance,
    // tracker.
    if (view().metrics.value_or(QList<ProjectMetricRow>()).isEmpty())
        shown << Card::empty;
    shown << Card::finance << Card::tracker;
    if (view().hasTraffic())
        shown << Card::breakdown;
    return shown;
}

QString ProjectMetricsModel::verdict() const
{
    return verdictLine(view().overallStatus.value_or(QString()));
}

void ProjectMetricsModel::appear()
{
    // Dropping the task handle does not stop the read; a QCoro coroutine runs on to its end
    // without it.
    auto loading = load();
}

void ProjectMetricsModel::disappear()
{
    // Without a read on its way there is nothing to drop and no signal is sent. Writes are not
    // touched, and the document already taken stays for the next appear().
    if (!m_document.loading())
        return;
    m_document.cancel();
    Q_EMIT stateChanged();
}

void ProjectMetricsModel::setWindowDays(int days)
{
    // With 30 chosen, 30 again or an unlisted 14 does nothing, so no read is wasted on it.
    if (days == m_windowDays || !windows().contains(days))
        return;
    // Has to be set before load(), which passes m_windowDays to the service.
    m_windowDays = days;
    Q_EMIT stateChanged();
    auto loading = load();
}

QCoro::Task<void> ProjectMetricsModel::load()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // A copy and not a reference, because the read replaces the document that view() refers to and
    // the comparison below needs the old one.
    const ProjectMetricsView before = view();
    // Superseded by a newer read, dropped with the tab, or the model gone: nothing changes.
    const ReadEnding read = co_await m_document.load(
        [this](CancellationToken cancel) { return m_service.view(m_slug, m_windowDays, std::move(cancel)); });
    // The watch comes first, since view() reads a member. A read that brings an equal document
    // ends without documentChanged().
    if (watch && read == ReadEnding::Taken && view() != before)
        Q_EMIT documentChanged();
}

void ProjectMetricsModel::toggleValueForm(const QString& metricId)
{
    // One id stands for the open form, so two can never be open: with "a" open, toggling "b" moves
    // to "b", and toggling "b" again closes it.
    if (m_openValueId == metricId)
        m_openValueId.clear();
    else
        m_openValueId = metricId;
    m_writeError.clear();
    Q_EMIT stateChanged();
}

void ProjectMetricsModel::setDraft(const QString& metricId, const QString& text)
{
    // The contains() test tells a draft that was never typed from one stored as empty; value()
    // alone gives an empty text for both.
    if (m_valueDrafts.contains(metricId) && m_valueDrafts.value(metricId) == text)
        return;
    m_valueDrafts.insert(metricId, text);
    Q_EMIT stateChanged();
}

// The row is taken by value because the coroutine still reads it after the caller's own row may be
// gone.
QCoro::Task<void> ProjectMetricsModel::togglePin(ProjectMetricRow row)
{
    if (isBusy())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busyId = row.id;
    Q_EMIT stateChanged();
    // The new rank follows from the row passed in, not from the current document: a row without a
    // rank asks for 1, a ranked one sends no rank.
    const Outcome<ProjectMetricsView> reply =
        co_await attempt(m_service.setPinned(m_slug, row.id, rankAfterToggle(row)));
    if (!FeatureLogging::stillThere(watch, reply, orvaneMetrics(), u"pinning a metric"))
        co_return;
    if (reply) {
        m_writeError.clear();
        adopt(*reply);
    } else if (reply.failed()) {
        m_writeError = ErrorText::message(reply.failure);
    }
    m_busyId.clear();
    Q_EMIT stateChanged();
}

QCoro::Task<void> ProjectMetricsModel::recordValue(ProjectMetricRow row)
{
    if (m_busyId == row.id)
        co_return;
    // Checked before anything is marked busy: "12,5" goes on as 12.5, while "12 kg" sets the error
    // line, sends nothing and keeps the draft for correction.
    const std::optional<double> number = typedNumber(draft(row.id));
    if (!number) {
        setError(notANumberText);
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // A copy: the project's screen hears of the value also when this model has gone meanwhile.
    const Changed onChanged = m_onChanged;
    m_busyId = row.id;
    Q_EMIT stateChanged();
    const Outcome<ProjectMetricsView> reply = co_await attempt(m_service.recordValue(m_slug, row.id, *number));
    if (!FeatureLogging::stillThere(watch, reply, orvaneMetrics(), u"recording a metric value"))
        co_return;
    if (reply) {
        adopt(*reply);
        // Done after a success only, so a failed request leaves both the draft and the open form
        // as they were.
        m_valueDrafts.insert(row.id, QString());
        m_openValueId.clear();
        m_writeError.clear();
        Q_EMIT stateChanged();
        if (onChanged)
            co_await onChanged();
        if (!watch)
            co_return;
    } else if (reply.failed()) {
        m_writeError = ErrorText::message(reply.failure);
    }
    m_busyId.clear();
    Q_EMIT stateChanged();
}

QCoro::Task<void> ProjectMetricsModel::decide(ProjectMetricProposal proposal, bool accept)
{
    if (isBusy())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busyId = proposal.id;
    Q_EMIT stateChanged();
    // The answer to a proposal carries no metrics document, unlike a pin or a value, so a success
    // has to be followed by load() to show the result.
    const Outcome<QByteArray> sent = co_await attempt(m_service.decideProposal(m_slug, proposal.id, accept));
    if (!FeatureLogging::stillThere(watch, sent, orvaneMetrics(), u"answering a metric proposal"))
        co_return;
    if (sent) {
        // Cleared before the reload, so that a failed reload still says so.
        m_writeError.clear();
        Q_EMIT stateChanged();
        // m_busyId is still set during this read, so a second answer cannot start before the list
        // of proposals has been refreshed.
        co_await load();
        if (!watch)
            co_return;
    } else if (sent.failed()) {
        m_writeError = ErrorText::message(sent.failure);
    }
    m_busyId.clear();
    Q_EMIT stateChanged();
}

void ProjectMetricsModel::askRotation(const QString& siteId)
{
    set(m_rotateSiteId, siteId);
}

void ProjectMetricsModel::cancelRotation()
{
    set(m_rotateSiteId, QString());
}

void ProjectMetricsModel::confirmRotation()
{
    // Copied before the member is cleared, as the rotation still needs the id.
    const QString siteId = m_rotateSiteId;
    // A second confirmation finds the id already cleared and stops here, so one question leads to
    // one rotation at most.
    if (siteId.isEmpty())
        return;
    m_rotateSiteId.clear();
    Q_EMIT stateChanged();
    auto rotating = rotateTrackerKey(siteId);
}

// The id is taken by value: confirmRotation() returns at the first suspension and its local string
// goes with it.
QCoro::Task<void> ProjectMetricsModel::rotateTrackerKey(QString siteId)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Changed onChanged = m_onChanged;
    // Shares its marker with addTrackingSite(), so canAddSite() is false until the rotation ends.
    m_busyId = trackerBusy;
    Q_EMIT stateChanged();
    const Outcome<std::optional<ProjectMetricsView>> reply =
        co_await attempt(m_service.rotateTrackingKey(m_slug, siteId));
    if (!FeatureLogging::stillThere(watch, reply, orvaneMetrics(), u"issuing a new tracking key"))
        co_return;
    if (reply) {
        if (*reply) {
            adopt(**reply);
            m_writeError.clear();
            Q_EMIT stateChanged();
        } else {
            // The key was rotated but the reply was no document: the one shown stays, and the
            // read that follows says how it went.
            co_await load();
            if (!watch)
                co_return;
        }
        if (onChanged)
            co_await onChanged();
        if (!watch)
            co_return;
    } else if (reply.failed()) {
        m_writeError = ErrorText::message(reply.failure);
    }
    m_busyId.clear();
    Q_EMIT stateChanged();
}

void ProjectMetricsModel::adopt(ProjectMetricsView document)
{
    // Compared before the move below, which empties the parameter and replaces the document that
    // view() returns.
    const bool differs = view() != document;
    // A read on its way began before the write ended, perhaps for a window chosen since: it
    // is asked again, so that neither an older document nor another window's replaces this one.
    const bool reading = m_document.loading();
    // The loading state is read above this call because adopting may end the read that it asks
    // about.
    m_document.adopt(std::move(document));
    if (differs)
        Q_EMIT documentChanged();
    // Example: a pin is sent, then the owner switches from 30 to 7 days. The pin's document is
    // shown first, and this new read asks for 7 days and replaces it.
    if (reading)
        auto reloading = load();
}

// Serves the checks on typed input, where nothing else changes; the same message twice in a row
// emits no second signal.
void ProjectMetricsModel::setError(QString text)
{
    set(m_writeError, text);
}
