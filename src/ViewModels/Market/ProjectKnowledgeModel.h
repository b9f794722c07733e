#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Market/ProjectCompetitor.h"
#include "Models/Market/ProjectKnowledgeItem.h"
#include "Models/Market/ProjectNewsView.h"
#include "Models/Market/ProjectResearchState.h"
#include "Services/Market/ProjectKnowledgeService.h"
#include "ViewModels/Foundation/RemoteSection.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The Knowledge tab of a project: the facts the service keeps about its market, its
// competitors, the market news and the deep read that fills them. Main thread only.
//
// Loading. The tab reads the facts, the competitors, the deep-read state and the news one
// after another when it is first shown and again for another project; after that only the
// owner's actions read anything. Each read is latest-wins: a newer read of the same kind (a
// facts read for the filter chosen since, a Retry) drops the older one's reply, and a change
// of project cancels everything the old project had running and drops all of its writes, its
// actions' included. A cancelled read or action shows nothing and changes nothing.
//
// Failures. The facts read and every action write their failure's own description into the
// tab's one error line; a successful facts read or action clears it. A failed read of the
// competitors, the deep-read state or the news keeps what its section showed before (nothing
// on the first load) and puts "Could not load …: " and the description into that section, with
// a Retry that repeats only that read. While the deep-read state is not known (its last read
// failed) neither a deep read nor a competitor scan can be started: one may be running.
//
// Actions share one busy flag: while a dismiss, restore, add, start or refresh runs, no other
// of them starts. Removing a competitor runs on its own.
class ProjectKnowledgeModel : public QObject {
    Q_OBJECT
public:
    enum class Section { Facts, Competitors, News };

    static constexpr int factLimit = 60;
    static inline const QString competitorsFailedText = QStringLiteral("Could not load competitors: ");
    static inline const QString newsFailedText = QStringLiteral("Could not load the news: ");
    static inline const QString researchFailedText = QStringLiteral("Could not load the deep-read state: ");
    static inline const QString runningText = QStringLiteral("Reading the market and your sources\u2026");
    static inline const QString scanningText = QStringLiteral("Looking for competitors\u2026");
    static inline const QString lastReadText = QStringLiteral("Last deep read ");
    static inline const QString nothingReadText =
        QStringLiteral("Nothing read yet \u2014 a deep read fills these facts from public sources.");
    static inline const QString noFactsText = QStringLiteral(
        "Nothing recorded yet. Facts come from a deep read of your sources \u2014 or you can write one down yourself.");
    static inline const QString noCompetitorsText =
        QStringLiteral("None recorded. Without them a positioning claim has nothing to stand against.");
    static inline const QString watchingText = QStringLiteral("Watching: ");
    static inline const QString noIndustryText = QStringLiteral("What moved in your market lately.");
    static inline const QString thinProfileText =
        QStringLiteral("Too little is known about this project to search well \u2014 fill the Overview first.");
    static inline const QString noNewsText = QStringLiteral("Nothing found yet.");

    ProjectKnowledgeModel(QString slug, bool archived, ProjectKnowledgeService service = ProjectKnowledgeService(),
                          QObject* parent = nullptr);
    ~ProjectKnowledgeModel() override;

    // --- The project ----------------------------------------------------------------------

    const QString& slug() const { return m_slug; }
    // Another project: what the last one loaded and ran is dropped, and once started the
    // tab loads again.
    void setSlug(QString slug);
    bool isArchived() const { return m_archived; }
    void setArchived(bool archived);
    void setOpenMaterials(std::function<void()> open) { m_openMaterials = std::move(open); }
    // What the tab's writes hold while they run (the project screen's); none by default.
    void setWork(WorkInFlight* work) { m_work = work; }
    void openMaterials() const;

    // The first showing: loads once; later calls do nothing.
    void start();
    // The four reads, one after another.
    QCoro::Task<void> loadAll();
    // The tab went: the reads still on their way end (a first load left unfinished runs again
    // at the next showing); the writes on their way run on.
    void leave();

    static QString title(Section section);
    static std::optional<Section> sectionFromTitle(QStringView title);
    Section section() const { return m_section; }
    void setSection(Section section);

    bool loading() const { return m_loading; }
    // A load of this project has ended: the loads after it leave what the tab shows in place.
    bool everLoaded() const { return m_everLoaded; }
    bool busy() const { return m_busy; }
    const QString& error() const { return m_error; }

    // --- Facts ----------------------------------------------------------------------------

    const QList<ProjectKnowledgeItem>& facts() const { return m_facts; }
    // The empty line shows only once a read has said there are none.
    bool showsNoFacts() const { return m_factsLoaded && m_facts.isEmpty(); }
    QString countSuffix(const QString& topic) const;
    const QString& topicFilter() const { return m_topicFilter; }
    // Each change reads the facts again.
    void setTopicFilter(const QString& topic);
    bool showDismissed() const { return m_showDismissed; }
    void setShowDismissed(bool show);
    QCoro::Task<void> loadFacts();
    // "restore" for a dismissed fact, "dismiss" for any other; then the facts are read again.
    QCoro::Task<void> patch(ProjectKnowledgeItem fact);
    // Where a fact's source opens: an http or https address only.
    static std::optional<QUrl> sourceAddress(const ProjectKnowledgeItem& fact);

    const QString& factDraft() const { return m_factDraft; }
    void setFactDraft(const QString& text);
    const QString& factTopic() const { return m_factTopic; }
    void setFactTopic(const QString& topic);
    const QString& factSource() const { return m_factSource; }
    void setFactSource(const QString& text);
    bool addFactVisible() const { return m_addFactVisible; }
    void toggleAddFact();
    bool canAddFact() const { return !m_busy && !m_factDraft.trimmed().isEmpty(); }
    QCoro::Task<void> addFact();

    // --- Competitors ----------------------------------------------------------------------

    const QList<ProjectCompetitor>& competitors() const;
    bool showsNoCompetitors() const { return m_competitors.loaded() && competitors().isEmpty(); }
    // "Could not load competitors: " and why; empty when the last read succeeded.
    const QString& competitorsFailure() const { return m_competitors.failure(); }
    void retryCompetitors();

    const QString& competitorName() const { return m_competitorName; }
    void setCompetitorName(const QString& text);
    const QString& competitorSite() const { return m_competitorSite; }
    void setCompetitorSite(const QString& text);
    bool addCompetitorVisible() const { return m_addCompetitorVisible; }
    void toggleAddCompetitor();
    bool canAddCompetitor() const { return !m_busy && !m_competitorName.trimmed().isEmpty(); }
    QCoro::Task<void> addCompetitor();
    QCoro::Task<void> removeCompetitor(ProjectCompetitor competitor);
    bool canFindCompetitors() const;
    QCoro::Task<void> findCompetitors() { return startResearch(QStringLiteral("competitor_scan")); }

    // A competitor's website as its row shows it: an http or https address opens and reads
    // as its host; a stored text without a scheme (or of another kind) shows as it is, inert.
    struct Website {
        QString label;
        std::optional<QUrl> address;
    };
    static std::optional<Website> website(const ProjectCompetitor& competitor);

    // --- The deep read --------------------------------------------------------------------

    const std::optional<ProjectResearchState>& research() const { return m_research.value(); }
    const QString& researchFailure() const { return m_research.failure(); }
    void retryResearch();
    // A run of the deep read is pending or running.
    bool researchRunning() const;
    // What the line says of the deep read; nothing while there is no state to tell of and
    // its read failed (the failure says it then).
    std::optional<QString> researchStatus() const;
    bool canRunDeepRead() const;
    QCoro::Task<void> runDeepRead() { return startResearch(QStringLiteral("full")); }
    // Starts a run of `mode` and reads the deep-read state again.
    QCoro::Task<void> startResearch(QString mode);

    // --- News -----------------------------------------------------------------------------

    const std::optional<ProjectNewsView>& news() const { return m_news.value(); }
    QList<ProjectNewsItem> newsItems() const;
    const QString& newsFailure() const { return m_news.failure(); }
    void retryNews();
    QString watchLine() const;
    // Why there are no articles; nothing when there are, or when none were ever read.
    std::optional<QString> noNewsLine() const;
    bool canRefreshNews() const { return !m_busy && !(news() && news()->busy.value_or(false)); }
    // Gathers the news again; its answer replaces the whole view.
    QCoro::Task<void> refreshNews();
    static std::optional<QUrl> articleAddress(const ProjectNewsItem& item);

    // Hands an address to the desktop's opener; whether it went.
    static bool open(const QUrl& url);

Q_SIGNALS:
    void changed();

private:
    // What an action holds across its await: the model alive, and the same project. Asked of
    // the scope, not the model: the model may be gone when the await returns.
    struct Scope {
        Lifetime::Watch watch;
        quint64 project = 0;
        const quint64* shownProject = nullptr;
        bool current() const { return watch && *shownProject == project; }
        // Whether the outcome of the action `what` may still be shown; when not, the log
        // names how it ended.
        template <class T>
        bool takes(const Outcome<T>& outcome, QStringView what) const
        {
            if (current())
                return true;
            FeatureLogging::endedUnseen(orvaneMarket(), what, outcome.failure);
            return false;
        }
    };
    Scope scope() const { return {m_lifetime.watch(), m_project, &m_project}; }
    void setError(std::exception_ptr failure);
    void startFactsRead();
    QCoro::Task<ReadEnding> readCompetitors();
    QCoro::Task<ReadEnding> readResearch();
    QCoro::Task<ReadEnding> readNews();
    // The deep-read state is known: its last read succeeded.
    bool researchKnown() const { return m_research.loaded() && !m_research.failed(); }
    void resetProject();

    ProjectKnowledgeService m_service;
    QString m_slug;
    bool m_archived = false;
    std::function<void()> m_openMaterials;
    bool m_started = false;
    quint64 m_project = 0;
    CancellationSource m_actions;

    Section m_section = Section::Facts;
    bool m_loading = true;
    bool m_busy = false;
    QString m_error;

    QList<ProjectKnowledgeItem> m_facts;
    QMap<QString, qint64> m_countsByTopic;
    bool m_factsLoaded = false;
    bool m_everLoaded = false;
    QString m_topicFilter;
    bool m_showDismissed = false;
    QString m_factDraft;
    QString m_factTopic = QStringLiteral("other");
    QString m_factSource;
    bool m_addFactVisible = false;

    RemoteSection<QList<ProjectCompetitor>> m_competitors{
        QStringLiteral("project competitors"), [this] { Q_EMIT changed(); },
        [](std::exception_ptr failure) { return competitorsFailedText + ErrorText::message(failure); }};
    QString m_competitorName;
    QString m_competitorSite;
    bool m_addCompetitorVisible = false;

    RemoteSection<ProjectResearchState> m_research{
        QStringLiteral("project deep-read state"), [this] { Q_EMIT changed(); },
        [](std::exception_ptr failure) { return researchFailedText + ErrorText::message(failure); }};

    RemoteSection<ProjectNewsView> m_news{
        QStringLiteral("project news"), [this] { Q_EMIT changed(); },
        [](std::exception_ptr failure) { return newsFailedText + ErrorText::message(failure); }};

    LatestWins m_load{QStringLiteral("project knowledge")};
    LatestWins m_factsRead{QStringLiteral("project facts")};
    Lifetime m_lifetime;
    QPointer<WorkInFlight> m_work;
};
