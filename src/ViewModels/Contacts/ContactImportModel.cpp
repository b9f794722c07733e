/*
 * Drives the import sheet as a small state machine: each change lands in one `State` value and is
 * followed by `changed()`. The normal path is picking, parsing, preview, uploading, done; `fail`
 * leads to failed, and `tryAnother` leads from there back to picking. `handlePick`, `upload`,
 * `undo` and `tryAnother` test the stage first, so a call at the wrong moment returns without
 * effect. Requests go through three helpers that choose the project's or the employee's service by
 * the target's kind. The functions at the end derive the sheet's texts from a `State` alone.
 */
#include "ViewModels/Contacts/ContactImportModel.h"

#include "Core/Foundation/Outcome.h"
#include "Services/Contacts/ContactFileReader.h"
#include "ViewModels/Contacts/ContactsViewModel.h"

#include <QFileInfo>
#include <QUuid>

std::shared_ptr<ContactImportModel> ContactImportModel::make(ContactImportTarget target, Services services,
                                                             Finished onFinished)
{
    // The constructor is private, so `std::make_shared` cannot reach it. A `shared_ptr` must own
    // the object from the start, because the steps call `shared_from_this()`, which throws without
    // such an owner.
    return std::shared_ptr<ContactImportModel>(
        new ContactImportModel(std::move(target), std::move(services), std::move(onFinished)));
}

ContactImportModel::ContactImportModel(ContactImportTarget target, Services services, Finished onFinished)
    : m_target(std::move(target))
    , m_services(std::move(services))
    , m_onFinished(std::move(onFinished))
{
}

ContactImportModel::~ContactImportModel() = default;

void ContactImportModel::fail(const QString& text)
{
    // Text and stage are both set before the one signal, so a listener never sees the failed stage
    // with an old text.
    m_state.errorText = text;
    m_state.stage = Stage::failed;
    Q_EMIT changed();
}

QCoro::Task<void> ContactImportModel::handlePick(QList<QUrl> files)
{
    if (m_state.stage != Stage::picking || files.isEmpty())
        co_return;
    // The model stays while its step runs, whatever becomes of the sheet.
    const std::shared_ptr<ContactImportModel> self = shared_from_this();
    const QUrl file = files.first();
    m_state.fileName = QFileInfo(file.path()).fileName();
    // Leaving the picking stage before the first wait makes the guard above turn away a second
    // pick while this one is read.
    m_state.stage = Stage::parsing;
    Q_EMIT changed();
    // A URL that is not a local file yields an empty path and ends as unreadable.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    if (path.isEmpty()) {
        fail(unreadableText);
        co_return;
    }
    const ContactFileReader::Read read = co_await ContactFileReader::readInBackground(path);
    switch (read.outcome) {
    case ContactFileReader::Read::Outcome::tooLarge:
        fail(tooLargeText);
        co_return;
    case ContactFileReader::Read::Outcome::unreadable:
        fail(unreadableText);
        co_return;
    case ContactFileReader::Read::Outcome::notText:
        fail(notTextText);
        co_return;
    case ContactFileReader::Read::Outcome::text:
        break;
    }
    const Outcome<ContactImportPreview> preview = co_await attempt(dryRun(read.text));
    if (preview.cancelled())
        co_return;
    if (!preview) {
        fail(ContactsViewModel::message(preview.failure, unreadableText).value_or(unreadableText));
        co_return;
    }
    m_state.preview = *preview;
    // Counts the rows that came back to be sent, not the service's own `total`, which
    // `truncatedLine` shows. With no rows the stage becomes failed, so `upload` cannot start.
    m_state.totalRows = preview->rows.size();
    if (m_state.totalRows < 1) {
        fail(noRowsText);
        co_return;
    }
    m_state.stage = Stage::preview;
    Q_EMIT changed();
}

QCoro::Task<ContactImportPreview> ContactImportModel::dryRun(QString text) const
{
    // Not a coroutine itself: it hands on the service's task. A kind other than project goes to
    // the employees' service, as in `sendChunk` and `undoBatch`.
    if (m_target.kind == ContactImportTarget::Kind::project)
        return m_services.projects.importDryRun(m_target.id, std::move(text));
    return m_services.agents.importDryRun(m_target.id, std::move(text));
}

QCoro::Task<ContactImportResult> ContactImportModel::sendChunk(QList<JSONValue> rows, QString batchID) const
{
    if (m_target.kind == ContactImportTarget::Kind::project)
        return m_services.projects.importRows(m_target.id, std::move(rows), std::move(batchID));
    return m_services.agents.importRows(m_target.id, std::move(rows), std::move(batchID));
}

QCoro::Task<ContactImportUndoResult> ContactImportModel::undoBatch(QString batchID) const
{
    if (m_target.kind == ContactImportTarget::Kind::project)
        return m_services.projects.undoImport(m_target.id, std::move(batchID));
    return m_services.agents.undoImport(m_target.id, std::move(batchID));
}

QCoro::Task<void> ContactImportModel::upload()
{
    if (m_state.stage != Stage::preview || !m_state.preview || m_state.preview->rows.isEmpty())
        co_return;
    const std::shared_ptr<ContactImportModel> self = shared_from_this();
    // A copy of the list, so the loop does not depend on the state across its waits; Qt shares the
    // data, so the copy is cheap.
    const QList<JSONValue> rows = m_state.preview->rows;
    m_state.stage = Stage::uploading;
    // `tryAnother` clears only the error text, so the counts of an earlier upload that failed
    // part-way are still here and would be added to the new ones.
    m_state.uploaded = 0;
    m_state.created = 0;
    m_state.updated = 0;
    m_state.rejected.clear();
    // Every chunk carries this one identifier, and `undo` later names the whole import by it.
    m_state.batchID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    Q_EMIT changed();
    const QString batch = m_state.batchID;
    // With 2500 rows the ranges are 0 to 1000, 1000 to 2000 and 2000 to 2500, the end excluded;
    // `min` shortens the last one.
    for (qsizetype start = 0; start < rows.size(); start += chunkSize) {
        const qsizetype end = std::min(rows.size(), start + chunkSize);
        const Outcome<ContactImportResult> answer = co_await attempt(sendChunk(rows.mid(start, end - start), batch));
        // A cancelled chunk ends here too, unlike a cancelled dry run or undo: `message` gives no
        // text for it, and `value_or` puts in the part-way text.
        if (!answer) {
            // What the chunks before stored stays stored; the counts say what they did.
            fail(ContactsViewModel::message(answer.failure, partWayText).value_or(partWayText));
            co_return;
        }
        m_state.created += answer->created;
        m_state.updated += answer->updated;
        if (answer->rejected)
            m_state.rejected.append(*answer->rejected);
        // Taken from the range, not from the answer's counts, so refused rows count as sent: a
        // full chunk with 3 rejected still adds 1000.
        m_state.uploaded = end;
        Q_EMIT changed();
    }
    // Done is shown before the host's callback is awaited, so the result does not wait for the
    // book to reload.
    m_state.stage = Stage::done;
    Q_EMIT changed();
    if (m_onFinished)
        co_await m_onFinished();
}

QCoro::Task<void> ContactImportModel::undo()
{
    if (m_state.stage != Stage::done || m_state.undone || m_state.batchID.isEmpty())
        co_return;
    const std::shared_ptr<ContactImportModel> self = shared_from_this();
    const Outcome<ContactImportUndoResult> answer = co_await attempt(undoBatch(m_state.batchID));
    if (answer.cancelled())
        co_return;
    if (!answer) {
        fail(ContactsViewModel::message(answer.failure, undoFailedText).value_or(undoFailedText));
        co_return;
    }
    // Set only after the service has answered, so `doneTitle` keeps showing the counts until then.
    m_state.undone = true;
    Q_EMIT changed();
    if (m_onFinished)
        co_await m_onFinished();
}

QCoro::Task<void> ContactImportModel::finish()
{
    // The callback is a member, so the model must stay while it runs, even if the sheet drops its
    // own reference at once.
    const std::shared_ptr<ContactImportModel> self = shared_from_this();
    if (m_onFinished)
        co_await m_onFinished();
}

void ContactImportModel::tryAnother()
{
    if (m_state.stage != Stage::failed)
        return;
    m_state.errorText.clear();
    m_state.stage = Stage::picking;
    Q_EMIT changed();
}

QString ContactImportModel::uploadingText(const State& state)
{
    return QStringLiteral("Importing %1 of %2\u2026").arg(state.uploaded).arg(state.totalRows);
}

QString ContactImportModel::rejectedLine(const ContactImportResult::Rejected& row)
{
    return QStringLiteral("line %1: %2").arg(row.line.value_or(0)).arg(row.reason.value_or(QStringLiteral("rejected")));
}

QString ContactImportModel::previewHeadline(const State& state)
{
    const qsizetype rows = state.preview ? state.preview->rows.size() : 0;
    return QString::number(rows) + QStringLiteral(" contacts ready to import");
}

QString ContactImportModel::skippedLine(const State& state)
{
    if (!state.preview || !state.preview->skipped || *state.preview->skipped < 1)
        return {};
    return QString::number(*state.preview->skipped) + QStringLiteral(" rows the CRM refused");
}

QString ContactImportModel::truncatedLine(const State& state)
{
    // Both numbers are needed for the sentence, so one missing means no line. With `maxRows` 5000
    // and `total` 12000 it reads "Only the first 5000 rows of 12000 will be imported."
    if (!state.preview || state.preview->truncated != true || !state.preview->maxRows || !state.preview->total)
        return {};
    return QStringLiteral("Only the first %1 rows of %2 will be imported.").arg(*state.preview->maxRows).arg(*state.preview->total);
}

QStringList ContactImportModel::warningLines(const State& state)
{
    if (!state.preview || !state.preview->warnings)
        return {};
    return state.preview->warnings->mid(0, shownWarnings);
}

QString ContactImportModel::columnsLine(const State& state)
{
    if (!state.preview || !state.preview->columns || state.preview->columns->isEmpty())
        return {};
    return QStringLiteral("Columns: ") + state.preview->columns->join(QStringLiteral(", "));
}

QString ContactImportModel::doneTitle(const State& state)
{
    if (state.undone)
        return QStringLiteral("Import undone");
    return QStringLiteral("Added %1, updated %2").arg(state.created).arg(state.updated);
}

QString ContactImportModel::rejectedCountLine(const State& state)
{
    if (state.rejected.isEmpty())
        return {};
    return QString::number(state.rejected.size()) + QStringLiteral(" rows the CRM refused");
}

QStringList ContactImportModel::rejectedLines(const State& state)
{
    QStringList lines;
    // Only the lines are capped: with 12 refused rows `rejectedCountLine` says 12 and five are
    // listed here.
    for (qsizetype i = 0; i < state.rejected.size() && i < shownRejected; ++i)
        lines << rejectedLine(state.rejected.at(i));
    return lines;
}
