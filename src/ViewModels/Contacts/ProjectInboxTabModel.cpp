#include "ViewModels/Contacts/ProjectInboxTabModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Projects/ProjectEventPresentation.h"
#include "ViewModels/Foundation/WorkInFlight.h"

namespace {

bool sameCounts(const std::optional<ProjectInquiriesResponse::Counts>& a,
                const std::optional<ProjectInquiriesResponse::Counts>& b)
{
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
    m_lifetime.end();
    m_load.cancel();
}

void ProjectInboxTabModel::setWork(WorkInFlight* work)
{
    m_work = work;
}

QList<ProjectInboxTabModel::Chip> ProjectInboxTabModel::inquiryChips() const
{
    const qint64 received = m_counts && m_counts->total ? *m_counts->total : m_inquiries.size();
    QList<Chip> chips{{QString::number(received), QStringLiteral("received"), Tone::Primary}};
    if (!m_counts)
        return chips;
    auto add = [&chips](const std::optional<qint64>& count, const char* label, Tone tone) {
        if (count && *count >= 1)
            chips.append({QString::number(*count), QString::fromLatin1(label), tone});
    };
    add(m_counts->newInquiries, "new", Tone::Warning);
    add(m_counts->orders, "orders", Tone::Success);
    add(m_counts->signups, "signups", Tone::Primary);
    return chips;
}

QList<ProjectInboxTabModel::Chip> ProjectInboxTabModel::stageChips() const
{
    QList<Chip> chips;
    for (const QString& stage : ProjectClient::offeredStages()) {
        const auto at = m_stageCounts.constFind(stage);
        if (at != m_stageCounts.constEnd() && *at >= 1)
            chips.append({QString::number(*at), statusLabel(stage).toLower(), Tone::Primary});
    }
    return chips;
}

QString ProjectInboxTabModel::statusLabel(const QString& value)
{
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
    return ProjectEventPresentation::timeText(timestamp, now, locale, zone);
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
    if (!m_load.isRunning())
        return;
    m_load.cancel();
    m_loading = false;
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectInboxTabModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    if (!m_loading) {
        m_loading = true;
        Q_EMIT statusChanged();
    }
    bool changed = false;
    const Outcome<std::optional<ProjectInquiriesResponse>> inquiries =
        co_await attempt(m_service.inquiries(m_slug, ticket.token()));
    // Superseded, dropped with the tab, or the model gone: neither list is touched.
    if (!ticket.isCurrent())
        co_return;
    if (inquiries && inquiries->has_value()) {
        const ProjectInquiriesResponse& reply = **inquiries;
        QList<ProjectInquiry> list = reply.inquiries.value_or(QList<ProjectInquiry>());
        if (list != m_inquiries || !sameCounts(reply.counts, m_counts)) {
            m_inquiries = std::move(list);
            m_counts = reply.counts;
            changed = true;
        }
    }
    const Outcome<std::optional<ProjectClientsResponse>> clients =
        co_await attempt(m_service.clients(m_slug, ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    m_load.cancel();
    if (clients && clients->has_value()) {
        const ProjectClientsResponse& reply = **clients;
        QList<ProjectClient> list = reply.contacts.value_or(QList<ProjectClient>());
        QMap<QString, qint64> counts = reply.counts.value_or(QMap<QString, qint64>());
        if (list != m_clients || counts != m_stageCounts) {
            m_clients = std::move(list);
            m_stageCounts = std::move(counts);
            changed = true;
        }
    }
    m_loading = false;
    if (changed)
        Q_EMIT inboxChanged();
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectInboxTabModel::setStatus(ProjectInquiry inquiry, QString status)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busyId = inquiry.id;
    Q_EMIT statusChanged();
    // Not tied to the tab: the change reaches the service whatever is shown meanwhile.
    const Outcome<void> sent = co_await attempt(m_service.setStatus(m_slug, inquiry.id, std::move(status)));
    if (!watch)
        co_return;
    if (sent) {
        co_await load();
        if (!watch)
            co_return;
        m_error.clear();
    } else if (const std::optional<QString> text = userFacingMessage(sent.failure, statusFailedText)) {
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
    if (!watch || !sent)
        co_return;
    co_await load();
}
