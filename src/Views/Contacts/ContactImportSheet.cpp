/*
 * Draws the import sheet from the state of a ContactImportModel and turns clicks back into calls
 * on that model. The constructor builds a fixed header, a scrolling body and a footer once; after
 * that only the page inside the body is replaced. The model's changed signal leads to sync, which
 * asks bodyFor for a list of pieces and calls rebuildBody when that list or the spacing differs
 * from what is shown. Clicks start model tasks whose handles are dropped at once, since the
 * outcome comes back through the model's state and not through a return value. The sheet may be
 * closed while such a task runs, so code that resumes afterwards must not touch the sheet
 * unchecked.
 */
#include "Views/Contacts/ContactImportSheet.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using Kind = ContactImportSheet::Piece::Kind;

namespace {

// The rounded green square behind the header's symbol.
class ImportTile : public QWidget {
public:
    explicit ImportTile(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(34, 34); }

protected:
    // The symbol is centred by halving the space left over: in the 34 pixel tile, (34 - 14) / 2
    // puts the 14 point glyph at 10, 10. Both colours are looked up at paint time, so a repaint is
    // enough to follow a theme change.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor wash = Theme::green.on(this);
        wash.setAlphaF(0.14f);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 9, 9);
        p.fillPath(tile, wash);
        constexpr qreal points = 14;
        const QRectF glyph((width() - points) / 2, (height() - points) / 2, points, points);
        Symbols::paint(p, glyph, u"square.and.arrow.down", Theme::green.on(this));
    }
};

// Word wrap is what keeps long text inside the body, because the scroll area has its horizontal
// bar switched off.
ThemedLabel* wrapped(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new ThemedLabel(text, font, token, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* bodyPushButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(AppFonts::inter(12, QFont::Medium));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Return away from the import button.
    button->setAutoDefault(false);
    // Only the symbol's name is stored here. applyTheme reads this property and makes the icon,
    // because the icon's colour depends on the theme in force.
    if (!symbol.isEmpty())
        button->setProperty("symbol", symbol);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Used for both the page's layout and the column around it. sync compares the column's spacing
// with this value, so the two have to be set together, as rebuildBody does.
int spacingFor(ContactImportModel::Stage stage)
{
    return stage == ContactImportModel::Stage::failed ? 8 : 10;
}

} // namespace

// Depends on the given state alone and touches no widget, so its result can be compared with the
// list already shown. The order of the pieces is their order on screen.
QList<ContactImportSheet::Piece> ContactImportSheet::bodyFor(const ContactImportModel::State& state)
{
    using Stage = ContactImportModel::Stage;
    QList<Piece> pieces;
    switch (state.stage) {
    case Stage::picking:
        pieces << Piece{Kind::intro, pickingText} << Piece{Kind::hint, columnsHint}
               << Piece{Kind::choose, QStringLiteral("Choose file\u2026")};
        break;
    case Stage::parsing:
        pieces << Piece{Kind::busy, readingText};
        break;
    case Stage::preview:
        // A preview stage without preview data gives an empty list, and so an empty body, instead
        // of reading a missing value.
        if (!state.preview)
            break;
        pieces << Piece{Kind::headline, ContactImportModel::previewHeadline(state)};
        // Each helper returns an empty string when it has nothing to report, and then no piece is
        // added, so the layout gets no blank row with spacing around it.
        if (const QString skipped = ContactImportModel::skippedLine(state); !skipped.isEmpty())
            pieces << Piece{Kind::warning, skipped};
        if (const QString truncated = ContactImportModel::truncatedLine(state); !truncated.isEmpty())
            pieces << Piece{Kind::warning, truncated};
        for (const QString& warning : ContactImportModel::warningLines(state))
            pieces << Piece{Kind::note, warning};
        if (const QString columns = ContactImportModel::columnsLine(state); !columns.isEmpty())
            pieces << Piece{Kind::mono, columns};
        break;
    case Stage::uploading:
        pieces << Piece{Kind::busy, ContactImportModel::uploadingText(state)};
        break;
    case Stage::done:
        pieces << Piece{Kind::headline, ContactImportModel::doneTitle(state)};
        // After an undo the note takes the place of the rejected rows. Otherwise the rows appear
        // only under a non-empty count line; with an empty count, rejectedLines is not even asked.
        if (state.undone) {
            pieces << Piece{Kind::note, undoneNote};
        } else if (const QString count = ContactImportModel::rejectedCountLine(state); !count.isEmpty()) {
            pieces << Piece{Kind::warning, count};
            for (const QString& line : ContactImportModel::rejectedLines(state))
                pieces << Piece{Kind::mono, line};
        }
        // Undo needs a batch to name and is offered once. A finished import with an empty batchID
        // shows its headline and any rejected rows but no button, and so does one already undone,
        // with its note.
        if (!state.undone && !state.batchID.isEmpty())
            pieces << Piece{Kind::undo, QStringLiteral("Undo this import")};
        break;
    case Stage::failed:
        pieces << Piece{Kind::headline, failedTitle} << Piece{Kind::error, state.errorText}
               << Piece{Kind::tryAnother, QStringLiteral("Try another file")};
        break;
    }
    return pieces;
}

// Shares ownership of the model. The default picker set here can be replaced through setFilePicker
// before the owner presses the choose button.
ContactImportSheet::ContactImportSheet(std::shared_ptr<ContactImportModel> model, QWidget* parent)
    : ThemedDialog(parent)
    , m_model(std::move(model))
    , m_picker(FilePickers::oneFile(QStringLiteral("Import contacts"), QStringLiteral("Choose"), pickerFilters))
{
    setObjectName(QStringLiteral("contactImportSheet"));
    setModal(true);
    setWindowTitle(title);
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 13, 16, 13);
    header->setSpacing(11);
    header->addWidget(new ImportTile(this), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new ThemedLabel(title, AppFonts::inter(14.5, QFont::DemiBold), Theme::textPrimary, this));
    // A long name is cut short: it never widens the sheet.
    m_file = new ClampedLabel(noFileText, AppFonts::mono(10), Theme::textFaint, 1, this);
    m_file->setObjectName(QStringLiteral("importFileName"));
    titles->addWidget(m_file);
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addWidget(new OrvDivider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bodyHost = new QWidget(scroll);
    m_bodyColumn = new QVBoxLayout(m_bodyHost);
    m_bodyColumn->setContentsMargins(16, 16, 16, 16);
    m_bodyColumn->setSpacing(12);
    // This stretch stays last: rebuildBody inserts its page at index 0, above it, so a short body
    // sits at the top instead of spreading over the height.
    m_bodyColumn->addStretch(1);
    scroll->setWidget(m_bodyHost);
    // Neither the viewport nor the host paints a background, which lets the window colour set in
    // applyTheme show through.
    scroll->viewport()->setAutoFillBackground(false);
    m_bodyHost->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    column->addWidget(new OrvDivider(this));
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 11, 16, 11);
    footer->addStretch(1);
    m_close = new QPushButton(QStringLiteral("Cancel"), this);
    m_close->setObjectName(QStringLiteral("importClose"));
    m_close->setAutoDefault(false);
    m_import = new QPushButton(title, this);
    m_import->setObjectName(QStringLiteral("importConfirm"));
    // Return presses this button. sync hides it outside the preview stage, and QDialog passes
    // Return on to a default button only while that button is visible.
    m_import->setDefault(true);
    footer->addWidget(m_close);
    footer->addWidget(m_import);
    column->addLayout(footer);

    connect(m_close, &QPushButton::clicked, this, [this] {
        // A finished import has to be reported through finish before the sheet goes. At any other
        // stage, an upload in progress included, the sheet is simply rejected and the model
        // carries on.
        if (m_model->state().stage == Stage::done) {
            auto closing = finishAndClose();
        } else {
            reject();
        }
    });
    // The upload belongs to the model: it runs to its end whatever becomes of the sheet.
    connect(m_import, &QPushButton::clicked, this, [model = m_model] { auto running = model->upload(); });
    connect(m_model.get(), &ContactImportModel::changed, this, &ContactImportSheet::sync);
    // Must follow the creation of the header label, both footer buttons and the body column, since
    // sync uses them all. It also builds the first page.
    sync();
    retheme();
}

// Ends the lifetime before the members and child widgets are destroyed, so a finishAndClose still
// waiting finds its watch false and leaves the sheet alone.
ContactImportSheet::~ContactImportSheet()
{
    m_lifetime.end();
}

// Returns at once without waiting for an answer. The sheet deletes itself on closing, so a caller
// must not rely on the returned pointer after that.
ContactImportSheet* ContactImportSheet::open(std::shared_ptr<ContactImportModel> model, QWidget* near)
{
    auto* sheet = new ContactImportSheet(std::move(model), DialogHost::of(near));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Narrows the modality the constructor asked for: only the window the sheet belongs to is
    // blocked, not the whole application.
    sheet->setWindowModality(Qt::WindowModal);
    // The base class has to be named, because the static open of this class hides QDialog::open.
    sheet->QDialog::open();
    return sheet;
}

// Null when the current stage has no such button. A button found here lasts only until the next
// rebuildBody, so look it up again after a state change.
QAbstractButton* ContactImportSheet::bodyButton(Piece::Kind kind) const
{
    for (const auto& [shown, button] : m_buttons)
        if (shown == kind)
            return button;
    return nullptr;
}

void ContactImportSheet::sync()
{
    const ContactImportModel::State& state = m_model->state();
    m_file->setText(state.fileName.isEmpty() ? noFileText : state.fileName);
    m_close->setText(state.stage == Stage::done ? QStringLiteral("Done") : QStringLiteral("Cancel"));
    m_import->setVisible(state.stage == Stage::preview);
    const QList<Piece> pieces = bodyFor(state);
    // Skipping equal bodies keeps the scroll position, focus and a turning spinner through changes
    // that don't alter the text. m_built forces the first build even if the list is empty, as
    // m_shown starts empty too. The spacing is compared as well because it comes from the stage,
    // not from the pieces.
    if (!m_built || pieces != m_shown || m_bodyColumn->spacing() != spacingFor(state.stage))
        rebuildBody(pieces);
}

void ContactImportSheet::rebuildBody(const QList<Piece>& pieces)
{
    // The page goes once the event that changed it is handled: its own button may be the one
    // being clicked.
    if (m_bodyPage) {
        // Deletion waits for the event loop, so the old page is hidden and taken out of the layout
        // now; otherwise it would share the body with the new one for a moment.
        m_bodyPage->hide();
        m_bodyColumn->removeWidget(m_bodyPage);
        m_bodyPage->deleteLater();
    }
    // The old buttons are about to be deleted, and both bodyButton and applyTheme read this list,
    // so it is emptied before the new page fills it.
    m_buttons.clear();
    auto* page = new QWidget(m_bodyHost);
    auto* items = new QVBoxLayout(page);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(spacingFor(m_model->state().stage));
    m_bodyColumn->setSpacing(spacingFor(m_model->state().stage));
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Kind::busy: {
            auto* row = new QHBoxLayout;
            row->setSpacing(9);
            row->addWidget(new ThemedSpinner(Theme::textSecondary, 12, page));
            auto* text = new ThemedLabel(piece.text, AppFonts::inter(12.5), Theme::textSecondary, page);
            text->setObjectName(QStringLiteral("importBusyText"));
            row->addWidget(text, 1);
            items->addLayout(row);
            break;
        }
        case Kind::intro:
            items->addWidget(wrapped(piece.text, AppFonts::inter(12.5), Theme::textSecondary, page));
            break;
        case Kind::hint:
            items->addWidget(wrapped(piece.text, AppFonts::inter(11.5), Theme::textFaint, page));
            break;
        case Kind::headline:
            items->addWidget(wrapped(piece.text, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary, page));
            break;
        case Kind::warning:
            items->addWidget(wrapped(piece.text, AppFonts::inter(11.5), Theme::warning, page));
            break;
        case Kind::note:
            items->addWidget(wrapped(piece.text, AppFonts::inter(11.5), Theme::textSecondary, page));
            break;
        case Kind::mono:
            items->addWidget(wrapped(piece.text, AppFonts::mono(9.5), Theme::textFaint, page));
            break;
        case Kind::error:
            items->addWidget(wrapped(piece.text, AppFonts::inter(12), Theme::danger, page));
            break;
        case Kind::choose: {
            QPushButton* button = bodyPushButton(piece.text, QStringLiteral("folder"), page);
            connect(button, &QPushButton::clicked, this, &ContactImportSheet::choose);
            items->addWidget(button);
            m_buttons.append({piece.kind, button});
            break;
        }
        case Kind::tryAnother: {
            QPushButton* button = bodyPushButton(piece.text, QString(), page);
            // Connected straight to the model: its next changed signal brings the sheet back
            // through sync, with no step of the sheet's own in between.
            connect(button, &QPushButton::clicked, m_model.get(), &ContactImportModel::tryAnother);
            items->addWidget(button);
            m_buttons.append({piece.kind, button});
            break;
        }
        case Kind::undo: {
            auto* button = new CardButton(piece.text, CardButton::Look::borderless, Theme::danger, page);
            button->setSymbol(QStringLiteral("arrow.uturn.backward"));
            button->setFont(AppFonts::inter(11.5, QFont::Medium));
            button->setCursor(Qt::PointingHandCursor);
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            connect(button, &QAbstractButton::clicked, this, [model = m_model] { auto undoing = model->undo(); });
            items->addWidget(button);
            m_buttons.append({piece.kind, button});
            break;
        }
        }
    }
    m_bodyColumn->insertWidget(0, page);
    m_bodyPage = page;
    m_shown = pieces;
    m_built = true;
    // The new buttons have no icons until the theme is applied, so this comes after m_buttons is
    // filled.
    retheme();
}

void ContactImportSheet::choose()
{
    if (!m_picker)
        return;
    // The dialog may outlive this sheet (it closes meanwhile); the choice still reaches the model.
    const std::shared_ptr<ContactImportModel> model = m_model;
    // Copied for the same reason as the model: the sheet, and m_picker with it, may be destroyed
    // while the call is still running. Nothing after the call reads a member. An empty choice is
    // passed on too, and the model decides what it means.
    const FilePicker picker = m_picker;
    const QList<QUrl> chosen = picker(this);
    auto reading = model->handlePick(chosen);
}

// The watch is taken before the wait and tested after it. If the sheet was closed and deleted in
// the meantime, the coroutine ends without calling accept on it.
QCoro::Task<void> ContactImportSheet::finishAndClose()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    co_await m_model->finish();
    if (watch)
        accept();
}

void ContactImportSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    setAutoFillBackground(true);
    // Icons are pictures in a fixed colour, so they are drawn again from the button's present text
    // colour. Buttons without a symbol name, such as the one for trying another file, are passed
    // over.
    for (const auto& [kind, button] : std::as_const(m_buttons)) {
        const QString symbol = button->property("symbol").toString();
        if (!symbol.isEmpty())
            button->setIcon(Symbols::icon(symbol, button->palette().color(QPalette::ButtonText), 12));
    }
}
