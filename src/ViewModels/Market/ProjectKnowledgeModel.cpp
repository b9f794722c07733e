/*
 * Loads four kinds of project data in sequence and runs the owner's writes on them, announcing
 * changes through one signal. Reads are guarded by tickets or by their remote sections, so a
 * superseded reply is dropped. Writes take a scope before their await and check it before touching
 * the model again, since the project may have changed or the model may be gone. Most writes share
 * m_busy, which stays set through the read that follows them. Code returning on a stale scope
 * leaves that flag alone, because the project reset has already cleared it.
 */
#include "ViewModels/Market/ProjectKnowledgeModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Market/ProjectKnowledgeTexts.h"

namespace {

// A form of two fields whose text the service took: each field empties while it still holds
// what was sent. Whether both are empty, so the form may close; what was typed on while the
// request ran keeps it open.
bool clearSentForm(QString& first, const QString& firstSent, QString& second, const QString& secondSent)
{
    clearSentDraft(first, firstSent);
    clearSentDraft(second, secondSent);
    return first.isEmpty() && second.isEmpty();
}

// An address from the service that may open: http or https, absolute, with a host.
std::optional<QUrl> openable(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Strict mode refuses malformed text instead of repairing it, so a damaged address is not
    // turned into a different one that opens.
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || !AddressOpener::isOpenable(url))
        return std::nullopt;
    return url;
}

} // namespace

ProjectKnowledgeModel::ProjectKnowledgeModel(QString slug, bool archived, ProjectKnowledgeService service,
                                             QObject* parent)
    : QObject(parent), m_service(service), m_slug(std::move(slug)), m_archived(archived)
{
}

ProjectKnowledgeModel::~ProjectKnowledgeModel()
{
    // Runs before the members are destroyed. A Scope held by a suspended write then sees its watch
    // ended and does not follow its pointer to m_project.
    m_lifetime.end();
}

// --- The project ---------------------------------------------------------------------------

void ProjectKnowledgeModel::resetProject()
{
    // Makes the scopes of the old project stale: one taken at project 3 no longer matches once
    // this reads 4, even if its reply still arrives.
    ++m_project;
    m_actions.reset();
    m_load.cancel();
    m_factsRead.cancel();
    m_competitors.reset();
    m_research.reset();
    m_news.reset();
    m_loading = true;
    m_everLoaded = false;
    // Cleared here because a write of the old project returns at its scope check and never reaches
    // its own clearing line.
    m_busy = false;
    m_error.clear();
    m_facts.clear();
    m_countsByTopic.clear();
    m_factsLoaded = false;
    m_factDraft.clear();
    m_factSource.clear();
    m_addFactVisible = false;
    m_competitorName.clear();
    m_competitorSite.clear();
    // The chosen section, the topic filter, the dismissed switch and the topic for a new fact are
    // not touched, so they carry over to the next project.
    m_addCompetitorVisible = false;
}

void ProjectKnowledgeModel::setSlug(QString slug)
{
    if (slug == m_slug)
        return;
    m_slug = std::move(slug);
    // Comes before the signal, so a listener never reads the old project's data under the new
    // slug.
    resetProject();
    Q_EMIT changed();
    // Before the first showing only the state is reset; start() then loads whichever slug is set
    // by that time.
    if (m_started) {
        auto loading = loadAll();
    }
}

void ProjectKnowledgeModel::setArchived(bool archived)
{
    if (archived == m_archived)
        return;
    m_archived = archived;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::openMaterials() const
{
    if (m_openMaterials)
        m_openMaterials();
}

void ProjectKnowledgeModel::start()
{
    if (m_started)
        return;
    // Set before the load begins, so a second showing during the load does not start another one.
    m_started = true;
    auto loading = loadAll();
}

QCoro::Task<void> ProjectKnowledgeModel::loadAll()
{
    // Tested after each await below. A newer load, a change of project or leave() makes the ticket
    // stale, and the remaining reads are then not begun.
    const LatestWins::Ticket ticket = m_load.begin();
    m_loading = true;
    Q_EMIT changed();
    co_await loadFacts();
    if (!ticket.isCurrent())
        co_return;
    co_await readCompetitors();
    if (!ticket.isCurrent())
        co_return;
    co_await readResearch();
    if (!ticket.isCurrent())
        co_return;
    co_await readNews();
    if (!ticket.isCurrent())
        co_return;
    // Failed reads do not stop the sequence, so this means that all four have ended, not that they
    // succeeded. A superseded load does not get here and leaves the flags to its successor.
    m_loading = false;
    m_everLoaded = true;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::leave()
{
    // Clearing m_started lets start() load again at the next showing. After a finished load it
    // stays set, and showing the tab again reads nothing.
    if (m_load.isRunning()) {
        m_load.cancel();
        m_started = false;
    }
    m_factsRead.cancel();
    m_competitors.cancel();
    m_news.cancel();
    // A deep read or a scan reads its state once started: that read belongs to the write.
    if (!m_busy)
        m_research.cancel();
}

QString ProjectKnowledgeModel::title(Section section)
{
    switch (section) {
    case Section::Facts:
        return QStringLiteral("Facts");
    case Section::Competitors:
        return QStringLiteral("Competitors");
    case Section::News:
        return QStringLiteral("News");
    }
    return {};
}

std::optional<ProjectKnowledgeModel::Section> ProjectKnowledgeModel::sectionFromTitle(QStringView text)
{
    // Looks the text up through title(), so the two cannot disagree on wording. A new section has
    // to be added to this list as well, or its title will not be recognised.
    for (Section s : {Section::Facts, Section::Competitors, Section::News})
        if (text == title(s))
            return s;
    return std::nullopt;
}

void ProjectKnowledgeModel::setSection(Section section)
{
    if (section == m_section)
        return;
    m_section = section;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::setError(std::exception_ptr failure)
{
    // Sends no signal; the callers emit changed() once the rest of their state is settled.
    m_error = ErrorText::message(failure);
}

// --- Facts ---------------------------------------------------------------------------------

QString ProjectKnowledgeModel::countSuffix(const QString& topic) const
{
    // A topic missing from the counts is treated as 0.
    return ProjectKnowledgeTexts::countSuffix(m_countsByTopic.value(topic, 0));
}

void ProjectKnowledgeModel::startFactsRead()
{
    auto reading = loadFacts();
}

void ProjectKnowledgeModel::setTopicFilter(const QString& topic)
{
    if (topic == m_topicFilter)
        return;
    m_topicFilter = topic;
    Q_EMIT changed();
    // The signal above shows the new filter at once, while the old facts stay listed until this
    // read answers.
    startFactsRead();
}

void ProjectKnowledgeModel::setShowDismissed(bool show)
{
    if (show == m_showDismissed)
        return;
    m_showDismissed = show;
    Q_EMIT changed();
    startFactsRead();
}

QCoro::Task<void> ProjectKnowledgeModel::loadFacts()
{
    const LatestWins::Ticket ticket = m_factsRead.begin();
    std::optional<QString> topic;
    // An empty filter stands for all topics and is passed as no topic at all, not as an empty one.
    if (!m_topicFilter.isEmpty())
        topic = m_topicFilter;
    const QString status = m_showDismissed ? QStringLiteral("all") : QStringLiteral("active");
    const Outcome<ProjectKnowledgePage> page =
        co_await attempt(m_service.knowledge(m_slug, topic, status, factLimit, ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    if (page) {
        // A reply without items counts as an empty list, and with m_factsLoaded set the tab may
        // then say that there are no facts.
        m_facts = page->items.value_or(QList<ProjectKnowledgeItem>());
        m_countsByTopic = page->countsByTopic.value_or(QMap<QString, qint64>());
        m_factsLoaded = true;
        // patch() and addFact() rely on this line to clear an earlier error after they succeed.
        m_error.clear();
    } else if (page.failed()) {
        setError(page.failure);
    } else {
        // Neither a result nor a failure: the read was cancelled, so nothing changes and no signal
        // is sent.
        co_return;
    }
    Q_EMIT changed();
}

// Takes the fact by value: the list it came from can be replaced while the request runs, and a
// reference into it would dangle.
QCoro::Task<void> ProjectKnowledgeModel::patch(ProjectKnowledgeItem fact)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    if (m_busy)
        co_return;
    // Taken before the await, so that it records the project the request is sent for.
    const Scope s = scope();
    m_busy = true;
    Q_EMIT changed();
    const QString action = fact.isDismissed() ? QStringLiteral("restore") : QStringLiteral("dismiss");
    const Outcome<QByteArray> changedFact =
        co_await attempt(m_service.changeKnowledge(m_slug, fact.id, action, m_actions.token()));
    // On a stale scope the outcome is only logged. No member may be read past this point, as the
    // model may be gone.
    if (!s.takes(changedFact, u"dismissing or restoring a fact"))
        co_return;
    if (changedFact) {
        // Read again rather than edited in place, because the change affects both the filtered
        // list and the counts by topic.
        co_await loadFacts();
        // loadFacts() is another suspension, so the check made before it no longer holds.
        if (!s.current())
            co_return;
    } else if (changedFact.failed()) {
        setError(changedFact.failure);
    }
    // A cancelled write in the same project also arrives here, so the flag does not stay set.
    m_busy = false;
    Q_EMIT changed();
}

std::optional<QUrl> ProjectKnowledgeModel::sourceAddress(const ProjectKnowledgeItem& fact)
{
    return openable(fact.sourceUrl);
}

void ProjectKnowledgeModel::setFactDraft(const QString& text)
{
    if (text == m_factDraft)
        return;
    m_factDraft = text;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::setFactTopic(const QString& topic)
{
    if (topic == m_factTopic)
        return;
    m_factTopic = topic;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::setFactSource(const QString& text)
{
    if (text == m_factSource)
        return;
    m_factSource = text;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::toggleAddFact()
{
    m_addFactVisible = !m_addFactVisible;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectKnowledgeModel::addFact()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // The untrimmed text is kept for the comparison after the reply. With " Big market " in the
    // field, "Big market" is sent, but the field still holds the spaces and would not match the
    // trimmed form.
    const QString typed = m_factDraft;
    const QString typedSource = m_factSource;
    const QString text = typed.trimmed();
    if (text.isEmpty() || m_busy)
        co_return;
    const Scope s = scope();
    m_busy = true;
    Q_EMIT changed();
    const Outcome<QByteArray> added = co_await attempt(
        m_service.addKnowledge(m_slug, text, m_factTopic, typedSource.trimmed(), m_actions.token()));
    if (!s.takes(added, u"adding a fact"))
        co_return;
    if (added) {
        if (clearSentForm(m_factDraft, typed, m_factSource, typedSource))
            m_addFactVisible = false;
        // Shows the emptied form right away, before the facts are read; m_busy is still set, so
        // another add cannot start yet.
        Q_EMIT changed();
        co_await loadFacts();
        if (!s.current())
            co_return;
    } else if (added.failed()) {
        setError(added.failure);
    }
    m_busy = false;
    Q_EMIT changed();
}

// --- Competitors ---------------------------------------------------------------------------

QCoro::Task<ReadEnding> ProjectKnowledgeModel::readCompetitors()
{
    return m_competitors.load([this](CancellationToken cancel) { return m_service.competitors(m_slug, cancel); });
}

const QList<ProjectCompetitor>& ProjectKnowledgeModel::competitors() const
{
    // The accessor returns a reference, so the empty case needs a list that outlives the call.
    static const QList<ProjectCompetitor> none;
    return m_competitors.value() ? *m_competitors.value() : none;
}

void ProjectKnowledgeModel::retryCompetitors()
{
    auto reading = readCompetitors();
}

void ProjectKnowledgeModel::setCompetitorName(const QString& text)
{
    if (text == m_competitorName)
        return;
    m_competitorName = text;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::setCompetitorSite(const QString& text)
{
    if (text == m_competitorSite)
        return;
    m_competitorSite = text;
    Q_EMIT changed();
}

void ProjectKnowledgeModel::toggleAddCompetitor()
{
    m_addCompetitorVisible = !m_addCompetitorVisible;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectKnowledgeModel::addCompetitor()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // Kept untrimmed, as in addFact(), to recognise fields that were not edited during the
    // request.
    const QString typedName = m_competitorName;
    const QString typedSite = m_competitorSite;
    const QString name = typedName.trimmed();
    if (name.isEmpty() || m_busy)
        co_return;
    const Scope s = scope();
    m_busy = true;
    Q_EMIT changed();
    const QString site = typedSite.trimmed();
    const Outcome<QByteArray> added =
        co_await attempt(m_service.addCompetitor(m_slug, name, site, QString(), QString(), m_actions.token()));
    if (!s.takes(added, u"adding a competitor"))
        co_return;
    if (added) {
        if (clearSentForm(m_competitorName, typedName, m_competitorSite, typedSite))
            m_addCompetitorVisible = false;
        Q_EMIT changed();
        co_await readCompetitors();
        if (!s.current())
            co_return;
        // readCompetitors() reports its own failure in its section and does not touch the shared
        // error line, so an earlier error is cleared here.
        m_error.clear();
    } else if (added.failed()) {
        setError(added.failure);
    }
    m_busy = false;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectKnowledgeModel::removeCompetitor(ProjectCompetitor competitor)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // Neither tests nor sets m_busy, so a removal can run beside another action, or beside another
    // removal.
    const Scope s = scope();
    const Outcome<QByteArray> removed =
        co_await attempt(m_service.removeCompetitor(m_slug, competitor.id, m_actions.token()));
    // The scope is asked first so that an unseen ending is logged. Past this line the outcome is
    // either a success or a failure.
    if (!s.takes(removed, u"removing a competitor") || removed.cancelled())
        co_return;
    if (removed) {
        // The row is taken out of the shown list by id, without reading the competitors again.
        m_competitors.update([&](QList<ProjectCompetitor>& shown) {
            shown.removeIf([&](const ProjectCompetitor& c) { return c.id == competitor.id; });
        });
    } else {
        setError(removed.failure);
        Q_EMIT changed();
    }
}

bool ProjectKnowledgeModel::canFindCompetitors() const
{
    // Asks about a scan only, where canRunDeepRead() asks about the active run; the two can
    // therefore give different answers.
    return !m_busy && researchKnown() && !(research() && research()->scanInProgress());
}

std::optional<ProjectKnowledgeModel::Website> ProjectKnowledgeModel::website(const ProjectCompetitor& competitor)
{
    if (!competitor.websiteUrl || competitor.websiteUrl->isEmpty())
        return std::nullopt;
    const QString& stored = *competitor.websiteUrl;
    const QUrl url(stored, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (const auto address = openable(stored))
        return Website{address->host(), address};
    return Website{url.host().isEmpty() ? stored : url.host(), std::nullopt};
}

// --- The deep read -------------------------------------------------------------------------

QCoro::Task<ReadEnding> ProjectKnowledgeModel::readResearch()
{
    return m_research.load([this](CancellationToken cancel) { return m_service.research(m_slug, cancel); });
}

void ProjectKnowledgeModel::retryResearch()
{
    auto reading = readResearch();
}

bool ProjectKnowledgeModel::researchRunning() const
{
    return research() && research()->activeRun && research()->activeRun->inProgress();
}

std::optional<QString> ProjectKnowledgeModel::researchStatus() const
{
    // A failed read leaves an earlier state in place, and that state is still described below;
    // only a failure with no state at all gives nothing.
    if (!research() && !researchFailure().isEmpty())
        return std::nullopt;
    // A run in progress takes precedence over the last completed one.
    if (researchRunning())
        return research()->activeRun->mode == QLatin1String("competitor_scan") ? scanningText : runningText;
    // A completed run without a completion time falls through to the text for nothing read.
    if (research() && research()->latestCompleted && research()->latestCompleted->completedAt)
        return lastReadText + ProjectKnowledgeTexts::day(*research()->latestCompleted->completedAt);
    return nothingReadText;
}

bool ProjectKnowledgeModel::canRunDeepRead() const
{
    return !m_busy && researchKnown() && !researchRunning();
}

QCoro::Task<void> ProjectKnowledgeModel::startResearch(QString mode)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    if (m_busy)
        co_return;
    const Scope s = scope();
    m_busy = true;
    Q_EMIT changed();
    const Outcome<QByteArray> started =
        co_await attempt(m_service.startResearch(m_slug, mode, QString(), m_actions.token()));
    if (!s.takes(started, u"starting a deep read"))
        co_return;
    if (started) {
        // Read while m_busy is still set, so the start buttons do not come back before the new run
        // shows in the state.
        co_await readResearch();
        if (!s.current())
            co_return;
        m_error.clear();
    } else if (started.failed()) {
        setError(started.failure);
    }
    m_busy = false;
    Q_EMIT changed();
}

// --- News ----------------------------------------------------------------------------------

QCoro::Task<ReadEnding> ProjectKnowledgeModel::readNews()
{
    return m_news.load([this](CancellationToken cancel) { return m_service.news(m_slug, cancel); });
}

void ProjectKnowledgeModel::retryNews()
{
    auto reading = readNews();
}

QList<ProjectNewsItem> ProjectKnowledgeModel::newsItems() const
{
    // Returned by value, since a missing view and a view without items both yield a fresh empty
    // list.
    return news() ? news()->items.value_or(QList<ProjectNewsItem>()) : QList<ProjectNewsItem>();
}

QString ProjectKnowledgeModel::watchLine() const
{
    if (news() && news()->industry)
        return watchingText + *news()->industry;
    return noIndustryText;
}

std::optional<QString> ProjectKnowledgeModel::noNewsLine() const
{
    // Before a first successful read there is nothing to explain, so an empty list alone is not
    // enough for this line.
    if (!m_news.loaded() || !newsItems().isEmpty())
        return std::nullopt;
    return news() && news()->emptyReason == QLatin1String("thin_profile") ? thinProfileText : noNewsText;
}

QCoro::Task<void> ProjectKnowledgeModel::refreshNews()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // Also refuses while the last view says that the service itself is busy, not only while an
    // action runs here.
    if (!canRefreshNews())
        co_return;
    const Scope s = scope();
    m_busy = true;
    Q_EMIT changed();
    const Outcome<ProjectNewsView> refreshed = co_await attempt(m_service.refreshNews(m_slug, m_actions.token()));
    if (!s.takes(refreshed, u"gathering the news"))
        co_return;
    if (refreshed) {
        // Newer than any read still on its way.
        m_error.clear();
        // The reply is the complete view, so unlike the other writes no read follows.
        m_news.adopt(*refreshed);
    } else if (refreshed.failed()) {
        setError(refreshed.failure);
    }
    m_busy = false;
    Q_EMIT changed();
}

std::optional<QUrl> ProjectKnowledgeModel::articleAddress(const ProjectNewsItem& item)
{
    return openable(item.url);
}

bool ProjectKnowledgeModel::open(const QUrl& url)
{
    return AddressOpener::open(url);
}
