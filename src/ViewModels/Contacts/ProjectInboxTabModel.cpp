/*
 * Reads a project's inquiries and clients as one snapshot and derives from it the chips, labels
 * and tones a tab draws. load() hands read() to m_inbox, which holds the snapshot that inbox() and
 * the list accessors look at; inboxChanged follows only when same() finds a difference.
 * setStatus() and setStage() send a change and, once it has succeeded, call load() rather than
 * edit the snapshot. Methods that wait check their watch before they touch a member again.
 */
#include "ViewModels/Contacts/ProjectInboxTabModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Foundation/LocalDay.h"
#include "ViewModels/Foundation/WorkInFlight.h"

namespace {

bool sameCounts(const std::optional<ProjectInquiriesResponse::Counts>& a,
                const std::optional<ProjectInquiriesResponse::Counts>& b)
{
    // Two absent counts are equal. Their fields are compared as they stand, so a missing total
    // differs from a total of 0.
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->total == b->total && a->newInquiries == b->newInquiries && a->orders == b->orders
                  && a->signups == b->signups);
}

} // namespace

ProjectInboxTabModel::ProjectInboxTabModel(QString slug, Services services, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_service(std::move(services.inbox))
{
}

ProjectInboxTabModel::~ProjectInboxTabModel()
{
    // Ended first, so a read() woken by the cancel sees its watch ended and throws instead of
    // reaching inbox().
    m_lifetime.end();
    m_inbox.cancel();
}

const ProjectInboxTabModel::Inbox& ProjectInboxTabModel::inbox() const
{
    // Stands in until m_inbox has a value; being static, it can be returned by reference.
    static const Inbox none;
    return m_inbox.value() ? *m_inbox.value() : none;
}

bool ProjectInboxTabModel::same(const Inbox& a, const Inbox& b)
{
    return a.inquiries == b.inquiries && sameCounts(a.counts, b.counts) && a.clients == b.clients
           && a.stageCounts == b.stageCounts;
}

void ProjectInboxTabModel::setWork(WorkInFlight* work)
{
    m_work = work;
}

QList<ProjectInboxTabModel::Chip> ProjectInboxTabModel::inquiryChips() const
{
    const std::optional<ProjectInquiriesResponse::Counts>& shown = counts();
    // A total of 0 counts as given; only a missing one falls back to the number of rows. Total 7,
    // new 2, orders 0 and no signups give "7 received" and "2 new".
    const qint64 received = shown && shown->total ? *shown->total : inquiries().size();
    QList<Chip> chips{{QString::number(received), QStringLiteral("received"), Tone::Primary}};
    if (!shown)
        return chips;
    auto add = [&chips](const std::optional<qint64>& count, const char* label, Tone tone) {
        if (count && *count >= 1)
            chips.append({QString::number(*count), QString::fromLatin1(label), tone});
    };
    add(shown->newInquiries, "new", Tone::Warning);
    add(shown->orders, "orders", Tone::Success);
    add(shown->signups, "signups", Tone::Primary);
    return chips;
}

QList<ProjectInboxTabModel::Chip> ProjectInboxTabModel::stageChips() const
{
    QList<Chip> chips;
    // Walking the offered stages fixes the order of the chips and leaves out a counted stage that
    // is not offered.
    for (const QString& stage : ProjectClient::offeredStages()) {
        const auto at = stageCounts().constFind(stage);
        if (at != stageCounts().constEnd() && *at >= 1)
            chips.append({QString::number(*at), statusLabel(stage).toLower(), Tone::Primary});
    }
    return chips;
}

QString ProjectInboxTabModel::statusLabel(const QString& value)
{
    // Listed values skip the word-by-word fallback below, which would turn "in_progress" into "In
    // Progress" instead of "In progress".
    static const QMap<QString, QString> labels{
        {QStringLiteral("new"), QStringLiteral("New")},         {QStringLiteral("in_progress"), QStringLiteral("In progress")},
        {QStringLiteral("won"), QStringLiteral("Won")},         {QStringLiteral("lost"), QStringLiteral("Lost")},
        {QStringLiteral("spam"), QStringLiteral("Spam")},       {QStringLiteral("lead"), QStringLiteral("Lead")},
        {QStringLiteral("customer"), QStringLiteral("Customer")}, {QStringLiteral("on_hold"), QStringLiteral("On hold")}};
    const auto at = labels.constFind(value);
    if (at != labels.constEnd())
        return *at;
    QString text = value;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Word by word: the first letter of each run of letters after a blank upper case, the rest
    // lower case.
    bool wordStart = true;
    for (QChar& c : text) {
        if (c == QLatin1Char(' ')) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return text;
}

ProjectInboxTabModel::Tone ProjectInboxTabModel::statusTone(const QString& value)
{
    if (value == QLatin1String("new"))
        return Tone::Warning;
    if (value == QLatin1String("won"))
        return Tone::Success;
    if (value == QLatin1String("lost") || value == QLatin1String("spam"))
        return Tone::Faint;
    return Tone::Secondary;
}

QString ProjectInboxTabModel::day(const QString& timestamp, const QDateTime& now, const QLocale& locale,
                                  const QTimeZone& zone)
{
    return LocalDay::clockOrDay(timestamp, now, locale, zone);
}

QString ProjectInboxTabModel::shownName(const ProjectInquiry& inquiry)
{
    return inquiry.name.isEmpty() ? unnamedText : inquiry.name;
}

void ProjectInboxTabModel::appear()
{
    auto loading = load();
}

void ProjectInboxTabModel::disappear()
{
    // Asks m_inbox rather than the model's own loading(), which is also true before the first
    // load, when there is nothing to cancel.
    if (!m_inbox.loading())
        return;
    m_inbox.cancel();
    Q_EMIT statusChanged();
}

QCoro::Task<ProjectInboxTabModel::Inbox> ProjectInboxTabModel::read(CancellationToken cancel)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // attempt() hands a failure back as a value, so a failed request for the inquiries does not
    // keep the clients from being asked for.
    const Outcome<std::optional<ProjectInquiriesResponse>> inquiries =
        co_await attempt(m_service.inquiries(m_slug, cancel));
    // Superseded, dropped with the tab, or the model gone: the clients are not asked for.
    if (!watch || cancel.isCancelled())
        throw APIError::cancelled();
    const Outcome<std::optional<ProjectClientsResponse>> clients = co_await attempt(m_service.clients(m_slug, cancel));
    if (!watch)
        throw APIError::cancelled();
    // Copied only after both waits, so a list that stays as it was is the one held now, not the
    // one held when the read began.
    Inbox shown = inbox();
    if (inquiries && inquiries->has_value()) {
        const ProjectInquiriesResponse& reply = **inquiries;
        // A reply that arrives without its list empties the list shown, and missing counts clear
        // the old ones; only a failed or null reply keeps them.
        shown.inquiries = reply.inquiries.value_or(QList<ProjectInquiry>());
        shown.counts = reply.counts;
    }
    if (clients && clients->has_value()) {
        const ProjectClientsResponse& reply = **clients;
        shown.clients = reply.contacts.value_or(QList<ProjectClient>());
        shown.stageCounts = reply.counts.value_or(QMap<QString, qint64>());
    }
    co_return shown;
}

QCoro::Task<void> ProjectInboxTabModel::load()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // A copy, because the load may replace what inbox() refers to before the comparison.
    const Inbox before = inbox();
    // Inside this statement `read` already names the new variable, hence `this->read` for the
    // method.
    const ReadEnding read = co_await m_inbox.load([this](CancellationToken cancel) { return this->read(std::move(cancel)); });
    if (watch && read == ReadEnding::Taken && !same(before, inbox()))
        Q_EMIT inboxChanged();
}

QCoro::Task<void> ProjectInboxTabModel::setStatus(ProjectInquiry inquiry, QString status)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busyId = inquiry.id;
    Q_EMIT statusChanged();
    // Not tied to the tab: the change reaches the service whatever is shown meanwhile.
    const Outcome<void> sent = co_await attempt(m_service.setStatus(m_slug, inquiry.id, std::move(status)));
    if (!FeatureLogging::stillThere(watch, sent, orvaneContacts(), u"changing an inquiry's status"))
        co_return;
    if (sent) {
        co_await load();
        if (!watch)
            co_return;
        // An earlier error line stays up while a change is on its way; it goes once a change has
        // succeeded and the reload has ended, or is replaced by the next failure's text.
        m_error.clear();
    } else if (const std::optional<QString> text = userFacingMessage(sent.failure, statusFailedText)) {
        // An empty message would leave the failure without a visible line, so the fixed text takes
        // its place.
        m_error = text->isEmpty() ? statusFailedText : *text;
    }
    m_busyId.clear();
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectInboxTabModel::setStage(ProjectClient client, QString stage)
{
    if (stage == client.stage)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Outcome<void> sent = co_await attempt(m_service.setStage(m_slug, client.id, std::move(stage)));
    // Sets neither a busy mark nor an error line; a successful change shows through the load()
    // that follows.
    if (!FeatureLogging::stillThere(watch, sent, orvaneContacts(), u"changing a client's stage") || !sent)
        co_return;
    co_await load();
}
