#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Contacts/ContactImportTarget.h"
#include "ViewModels/Contacts/ContactImportModel.h"
#include "Views/Widgets/FilePicker.h"
#include "Views/Widgets/ThemedDialog.h"

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class CardButton;
class QAbstractButton;
class QPushButton;
class QVBoxLayout;
class ThemedLabel;

// The sheet in which the owner imports a file of contacts into an employee's or a project's
// book: a header with the file's name, the body of the import's stage (choosing a file,
// reading it, the service's preview, the upload's progress, the result with its undo, or the
// failure), and Cancel (Done once the import is finished) beside "Import contacts", which Return
// presses and which exists only while the preview is shown. It shows its model and calls it;
// the model outlives the sheet, so closing it cancels nothing.
class ContactImportSheet : public ThemedDialog {
    Q_OBJECT
public:
    using Target = ContactImportTarget;
    using Stage = ContactImportModel::Stage;

    static constexpr QSize sheetSize{480, 520};
    static inline const QString title = QStringLiteral("Import contacts");
    static inline const QString noFileText = QStringLiteral("CSV or TSV from your CRM or spreadsheet");
    static inline const QString pickingText = QStringLiteral(
        "Pick a file with your people. We read it here on this computer first and show you what we found "
        "\u2014 nothing is saved until you confirm.");
    static inline const QString columnsHint = QStringLiteral(
        "Columns we recognise: name, email, phone, company, title, stage, next action \u2014 plus profile "
        "links (Telegram, LinkedIn and the rest).");
    static inline const QString readingText = QStringLiteral("Reading the file\u2026");
    static inline const QString failedTitle = QStringLiteral("Could not read this file");
    static inline const QString undoneNote = QStringLiteral(
        "Contacts this file created are archived. Edits it made to people you already had stay as they are.");
    // What the picker offers: comma- and tab-separated, plain and any text, one file.
    static inline const QString pickerFilters = QStringLiteral(
        "Contact lists (*.csv *.tsv *.txt *.tab);;Comma-separated text (*.csv);;Tab-separated text (*.tsv *.tab);;"
        "Plain text (*.txt *.text);;Any file (*)");

    // One element of a stage's body, top to bottom.
    struct Piece {
        enum class Kind {
            busy,       // a small spinner and the text
            intro,      // 12.5, secondary
            hint,       // 11.5, faint
            headline,   // 14 semibold
            warning,    // 11.5, warning
            note,       // 11.5, secondary
            mono,       // 9.5 mono, faint
            error,      // 12, danger
            choose,     // "Choose file…"
            undo,       // "Undo this import"
            tryAnother, // "Try another file"
        };
        Kind kind;
        QString text;
        bool operator==(const Piece&) const = default;
    };
    static QList<Piece> bodyFor(const ContactImportModel::State& state);

    // The sheet keeps the model for its life.
    explicit ContactImportSheet(std::shared_ptr<ContactImportModel> model, QWidget* parent = nullptr);
    ~ContactImportSheet() override;

    // Opens a sheet for the model over the main window of `near` (DialogHost); it goes when closed.
    static ContactImportSheet* open(std::shared_ptr<ContactImportModel> model, QWidget* near);

    ContactImportModel& model() const { return *m_model; }
    // Stands in for the desktop's file dialog.
    void setFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    ThemedLabel* fileLine() const { return m_file; }
    // The body's pieces as shown now.
    const QList<Piece>& body() const { return m_shown; }
    // The body's button of this kind, when it shows one.
    QAbstractButton* bodyButton(Piece::Kind kind) const;
    QPushButton* closeButton() const { return m_close; }
    QPushButton* importButton() const { return m_import; }

protected:
    void applyTheme() override;

private:
    void sync();
    void rebuildBody(const QList<Piece>& pieces);
    void choose();
    QCoro::Task<void> finishAndClose();

    std::shared_ptr<ContactImportModel> m_model;
    FilePicker m_picker;
    ThemedLabel* m_file;
    QWidget* m_bodyHost;
    QVBoxLayout* m_bodyColumn;
    QWidget* m_bodyPage = nullptr;
    QList<Piece> m_shown;
    bool m_built = false;
    QList<std::pair<Piece::Kind, QAbstractButton*>> m_buttons;
    QPushButton* m_close;
    QPushButton* m_import;
    Lifetime m_lifetime;
};
