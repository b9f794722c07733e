/*
 * Runs the sheet that adds an employee or team to a project: search, one selection, an optional
 * note, then the request. A free candidate is sent straight away; one that already works in
 * another project is first parked as a pending move and sent only after confirmation. Both paths
 * end in the same coroutine, which allows one request at a time and reports to the host through
 * callbacks that still work once the sheet is gone.
 */
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Projects/ProjectMemberErrorCopy.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/OutsideName.h"
#include "ViewModels/Projects/ProjectFailure.h"

ProjectAddMemberSheetModel::ProjectAddMemberSheetModel(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{
}

ProjectAddMemberSheetModel::~ProjectAddMemberSheetModel()
{
    // Makes the watch held by a running add read false, so that add stops using members. The
    // request itself goes on.
    m_lifetime.end();
}

QString ProjectAddMemberSheetModel::title() const
{
    return QStringLiteral("Add to ") + OutsideName::inText(m_setup.projectLabel);
}

QString ProjectAddMemberSheetModel::countLine() const
{
    return QString::number(m_setup.memberCount) + QStringLiteral(" of ")
        + QString::number(ProjectMemberErrorCopy::participantLimit) + QStringLiteral(" participants");
}

void ProjectAddMemberSheetModel::setQuery(const QString& text)
{
    if (text == m_query)
        return;
    m_query = text;
    Q_EMIT changed();
}

ProjectMemberCandidates::Result ProjectAddMemberSheetModel::filter(const ProjectMemberCandidates::Result& candidates,
                                                                   const QString& query)
{
    // Matching ignores case and outer spaces and looks anywhere in the title or subtitle: " Ann "
    // becomes "ann" and finds "Joanna". A blank query returns both lists whole.
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return candidates;
    auto keep = [&needle](const QList<Candidate>& list) {
        QList<Candidate> kept;
        for (const Candidate& c : list)
            if (c.title.toLower().contains(needle) || c.subtitle.toLower().contains(needle))
                kept.append(c);
        return kept;
    };
    return {keep(candidates.teams), keep(candidates.agents)};
}

void ProjectAddMemberSheetModel::select(const Candidate& candidate)
{
    if (isSelected(candidate))
        return;
    m_selected = candidate;
    Q_EMIT changed();
}

bool ProjectAddMemberSheetModel::isSelected(const Candidate& candidate) const
{
    // Compared by identifier, so the selection survives a rebuilt candidate list whose titles or
    // subtitles have changed.
    return m_selected && m_selected->id() == candidate.id();
}

void ProjectAddMemberSheetModel::setNote(const QString& text)
{
    // The limit counts graphemes, not UTF-16 units, so an emoji built from several code points
    // counts once and is never cut in half.
    const QString kept = Graphemes::count(text) > noteLength ? Graphemes::left(text, noteLength) : text;
    if (kept == m_note)
        return;
    m_note = kept;
    Q_EMIT changed();
}

bool ProjectAddMemberSheetModel::canAdd() const
{
    return m_selected && !m_busy && m_setup.memberCount < ProjectMemberErrorCopy::participantLimit;
}

QString ProjectAddMemberSheetModel::addLabel() const
{
    return m_busy ? QStringLiteral("Adding…") : QStringLiteral("Add");
}

void ProjectAddMemberSheetModel::pressAdd()
{
    if (!canAdd())
        return;
    if (m_selected->occupiedBy) {
        // The candidate is copied, so a later change of selection does not alter whom the open
        // question would move.
        m_pendingMove = m_selected;
        Q_EMIT changed();
        return;
    }
    auto adding = add(*m_selected, false);
}

QString ProjectAddMemberSheetModel::moveTitle() const
{
    if (!m_pendingMove)
        return QString();
    return QStringLiteral("Move ") + OutsideName::inText(m_pendingMove->title) + QStringLiteral(" to ")
        + OutsideName::inText(m_setup.projectLabel) + QLatin1Char('?');
}

QString ProjectAddMemberSheetModel::moveMessage() const
{
    if (!m_pendingMove || !m_pendingMove->occupiedBy)
        return QString();
    const QString other = OutsideName::inText(*m_pendingMove->occupiedBy);
    return OutsideName::inText(m_pendingMove->title) + QStringLiteral(" works in ") + other
        + QStringLiteral(" now. Moving ends that membership: work already done stays with ") + other
        + QStringLiteral(", everything new goes to ") + OutsideName::inText(m_setup.projectLabel) + QLatin1Char('.');
}

void ProjectAddMemberSheetModel::confirmMove()
{
    if (!m_pendingMove)
        return;
    // Copied out before the reset destroys it. Clearing the question before sending also makes a
    // second confirmation find nothing to do.
    const Candidate candidate = *m_pendingMove;
    m_pendingMove.reset();
    Q_EMIT changed();
    // The owner may have pressed twice, or the project filled up meanwhile.
    if (m_busy || m_setup.memberCount >= ProjectMemberErrorCopy::participantLimit)
        return;
    auto adding = add(candidate, true);
}

void ProjectAddMemberSheetModel::dismissMove()
{
    if (!m_pendingMove)
        return;
    m_pendingMove.reset();
    Q_EMIT changed();
}

QCoro::Task<void> ProjectAddMemberSheetModel::add(Candidate candidate, bool move)
{
    // The callables are copied into the coroutine because the setup dies with the sheet, while the
    // reply may arrive later.
    const auto send = m_setup.addMember;
    if (m_busy || !send)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // The request and what it hands on outlive the sheet.
    const auto onAdded = m_setup.onAdded;
    const auto onUnreadable = m_setup.onUnreadable;
    const auto onUnauthorized = m_setup.onUnauthorized;
    m_busy = true;
    m_error.reset();
    Q_EMIT changed();

    // The token is a fresh one that nothing in the sheet cancels, so closing the sheet does not
    // withdraw an add already sent.
    const Outcome<ProjectMembersMutationResponse> answer =
        co_await attempt(send(m_setup.slug, candidate.ref, m_note, move, CancellationToken()));
    const bool unreadable = !answer && ProjectFailure::isUnreadableReply(answer.failure);
    const bool refusedSession = !answer && ProjectFailure::isUnauthorized(answer.failure);
    // The host is told before the watch is checked, so an add that completes after closing still
    // reaches it. The check then also covers a callback that closes the sheet.
    if (answer && onAdded)
        onAdded(*answer);
    else if (unreadable && onUnreadable)
        onUnreadable(ErrorText::message(answer.failure));
    if (!watch) {
        // The sheet closed while its add ran; a refused session still signs out.
        if (refusedSession && onUnauthorized)
            onUnauthorized();
        co_return;
    }
    m_busy = false;
    // An unreadable reply ends the sheet just as a success does; its text has gone to the host
    // instead of the sheet's error line.
    if (answer || unreadable) {
        Q_EMIT changed();
        Q_EMIT finished();
        co_return;
    }
    // A cancelled request is neither an answer nor a failure, so it leaves the error cleared. For
    // a failure, the specific roster refusal is preferred and the general description is the
    // fallback.
    if (answer.failed())
        m_error = ProjectFailure::rosterRefusal(answer.failure).value_or(ProjectFailure::describe(answer.failure, failedText));
    Q_EMIT changed();
    if (refusedSession && onUnauthorized)
        onUnauthorized(); // may end this sheet
}
