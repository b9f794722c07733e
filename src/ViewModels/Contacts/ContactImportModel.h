#pragma once

#include "Models/Contacts/ContactImportPreview.h"
#include "Models/Contacts/ContactImportResult.h"
#include "Models/Contacts/ContactImportTarget.h"
#include "Services/Contacts/ContactsService.h"
#include "Services/Contacts/ProjectContactsService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

// The import of a file of contacts into an employee's or a project's book, as its sheet shows
// it: the file is read here (off the main thread, refused above 8 MiB or when it is no text),
// the service reads the whole text in a dry run and answers with a preview, and after the
// owner confirms, the preview's rows go back unchanged in chunks of 1000, one at a time and in
// order, all under one batch identifier; the answers are summed. A finished import can be
// undone as a whole. The host's `onFinished` runs after the last chunk is answered, after an
// undo, and when the owner leaves with "Done".
//
// The model outlives its sheet: a closed sheet (Cancel) cancels nothing; a dry run, an upload
// or an undo under way keeps the model alive until it ends, and a finished upload still runs
// `onFinished`. A chunk that fails stops the upload: the chunks answered before stay stored,
// nothing is retried or undone, and `onFinished` does not run. Main thread only.
class ContactImportModel : public QObject, public std::enable_shared_from_this<ContactImportModel> {
    Q_OBJECT
public:
    enum class Stage { picking, parsing, preview, uploading, done, failed };
    using Finished = std::function<QCoro::Task<void>()>;

    struct Services {
        ContactsService agents;
        ProjectContactsService projects;
    };

    static constexpr qsizetype chunkSize = 1000;
    static constexpr int shownWarnings = 6;
    static constexpr int shownRejected = 5;
    static inline const QString unreadableText = QStringLiteral("Could not read this file.");
    static inline const QString notTextText = QStringLiteral("This file is not text we can read.");
    static inline const QString tooLargeText = QStringLiteral("This file is too large to import (over 8 MiB).");
    static inline const QString noRowsText = QStringLiteral("This file has no rows.");
    static inline const QString partWayText = QStringLiteral("Import failed part-way through.");
    static inline const QString undoFailedText = QStringLiteral("Could not undo the import.");

    // Made shared: a running step holds the model while it runs.
    static std::shared_ptr<ContactImportModel> make(ContactImportTarget target, Services services, Finished onFinished);
    // The finish that reads `book` again (its `reload()`), while it is there.
    template <class Book>
    static Finished reloading(Book* book)
    {
        return [book = QPointer<Book>(book)] { return reloadIn(book); };
    }
    ~ContactImportModel() override;

    // What the sheet shows.
    struct State {
        Stage stage = Stage::picking;
        QString fileName; // the chosen file's last path component
        std::optional<ContactImportPreview> preview;
        QString errorText; // the failed stage's text
        qint64 uploaded = 0; // rows sent and answered so far
        qint64 totalRows = 0; // rows of the preview
        qint64 created = 0;
        qint64 updated = 0;
        QList<ContactImportResult::Rejected> rejected; // of every answered chunk, in answer order
        QString batchID;
        bool undone = false;

        bool operator==(const State&) const = default;
    };

    const ContactImportTarget& target() const { return m_target; }
    const State& state() const { return m_state; }

    // The picker's choice: nothing for none; the first file is read and sent to the dry run.
    // Only while picking.
    QCoro::Task<void> handlePick(QList<QUrl> files);
    // The dry run alone: the service's preview of the text.
    QCoro::Task<ContactImportPreview> dryRun(QString text) const;
    // Sends the preview's rows under a new batch. Only from the preview.
    QCoro::Task<void> upload();
    // Undoes the finished batch. Only when done and not yet undone.
    QCoro::Task<void> undo();
    // "Done": awaits `onFinished`.
    QCoro::Task<void> finish();
    // "Try another file": back to picking; only the error text is cleared.
    void tryAnother();

    // The texts of the stage bodies.
    static QString uploadingText(const State& state); // "Importing N of M…"
    static QString rejectedLine(const ContactImportResult::Rejected& row); // "line N: reason"
    static QString previewHeadline(const State& state); // "N contacts ready to import"
    static QString skippedLine(const State& state);     // empty unless rows were skipped
    static QString truncatedLine(const State& state);   // empty unless the preview is cut short
    static QStringList warningLines(const State& state); // the first six
    static QString columnsLine(const State& state);     // empty without columns
    static QString doneTitle(const State& state);
    static QString rejectedCountLine(const State& state); // empty without refused rows
    static QStringList rejectedLines(const State& state); // the first five

Q_SIGNALS:
    void changed();

private:
    template <class Book>
    static QCoro::Task<void> reloadIn(QPointer<Book> book)
    {
        if (book)
            co_await book->reload();
    }

    ContactImportModel(ContactImportTarget target, Services services, Finished onFinished);
    void fail(const QString& text);
    QCoro::Task<ContactImportResult> sendChunk(QList<JSONValue> rows, QString batchID) const;
    QCoro::Task<ContactImportUndoResult> undoBatch(QString batchID) const;

    ContactImportTarget m_target;
    Services m_services;
    Finished m_onFinished;
    State m_state;
};
