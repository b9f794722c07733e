/*
 * Builds a fixed-size modal form and keeps it in step with the model it owns. Typing, picking a
 * candidate and pressing "Add" become calls on the model; its changed signal then runs three syncs
 * in turn, for the candidate list, for the note, error and button, and for the question about a
 * move. The model's finished signal accepts the dialog, while the close and "Cancel" buttons
 * reject it. Two small painted frames at the top serve only this form.
 */
#include "Views/Projects/ProjectAddMemberSheet.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "Views/Projects/ProjectCandidateRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// What joining a project means, on a faint warning wash.
class CostNotice : public QWidget {
public:
    CostNotice()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(6);
        for (const QString& text : {ProjectAddMemberSheetModel::costNoticeJoin, ProjectAddMemberSheetModel::costNoticeProfile}) {
            auto* paragraph = new ThemedLabel(text, AppFonts::inter(11.5), Theme::textSecondary);
            paragraph->setWordWrap(true);
            column->addWidget(paragraph);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        // The theme colour is looked up for this widget at each paint, and the transparency goes
        // on a local copy, so the theme's own colour is untouched.
        QColor wash = Theme::warning.on(this);
        wash.setAlphaF(0.08);
        painter.fillPath(path, wash);
    }
};

// A text field in a rounded 1-point outline.
class FieldFrame : public QWidget {
public:
    explicit FieldFrame(QWidget* field)
    {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(8, 6, 8, 6);
        box->addWidget(field);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::border.on(this), 1));
        // A 1-wide pen is centred on its path, so the outline is drawn half a unit inside the
        // edge: at 0.5 it covers 0 to 1, where at 0 its outer half would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

ThemedLabel* caption(const QString& text)
{
    return new ThemedLabel(text, AppFonts::mono(10), Theme::textFaint);
}

} // namespace

// Takes over the model, which must not be null: its title, count line and button label are read
// while the widgets are being made.
ProjectAddMemberSheet::ProjectAddMemberSheet(std::unique_ptr<ProjectAddMemberSheetModel> model, QWidget* parent)
    : QDialog(parent), m_model(std::move(model))
{
    setModal(true);
    setFixedSize(sheetWidth, sheetHeight);
    setWindowTitle(ShownText::line(m_model->title()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 16, 16, 14);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    m_title = new ThemedLabel(m_model->title(), AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    titles->addWidget(m_title);
    m_count = new ThemedLabel(m_model->countLine(), AppFonts::mono(10), Theme::textFaint);
    titles->addWidget(m_count);
    header->addLayout(titles, 1);
    m_close = new SymbolButton(QStringLiteral("xmark"), 13, QSize(24, 24));
    m_close->setColor(Theme::textFaint);
    PlainToolTip::set(*m_close, QStringLiteral("Close"));
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so long texts wrap instead of running out sideways,
    // where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(20, 16, 20, 16);
    content->setSpacing(12);
    content->addWidget(new CostNotice);
    m_search = new ThemedLineEdit(QStringLiteral("Search employees and teams"), AppFonts::inter(12.5));
    content->addWidget(new FieldFrame(m_search));
    m_empty = new ThemedLabel(ProjectAddMemberSheetModel::emptyText, AppFonts::inter(12.5), Theme::textFaint);
    m_empty->setWordWrap(true);
    content->addWidget(m_empty);
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(6);
    content->addLayout(m_sections);
    // Caption and field share one parent, so syncState can show or hide both with a single call.
    m_noteBlock = new QWidget;
    auto* note = new QVBoxLayout(m_noteBlock);
    note->setContentsMargins(0, 4, 0, 0);
    note->setSpacing(6);
    note->addWidget(caption(QStringLiteral("Why they're here (optional)")));
    m_note = new ThemedLineEdit(QString(), AppFonts::inter(12.5));
    note->addWidget(new FieldFrame(m_note));
    content->addWidget(m_noteBlock);
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Sits below the scroll area and not inside it, so a failure stays in sight however far the
    // list is scrolled.
    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(20, 8, 20, 8);
    column->addWidget(m_error);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 12, 20, 14);
    footer->setSpacing(10);
    footer->addStretch(1);
    m_cancel = new OrvOutlineButton(QStringLiteral("Cancel"));
    footer->addWidget(m_cancel);
    m_add = new OrvPrimaryButton(m_model->addLabel());
    m_add->setDefault(true);
    footer->addWidget(m_add);
    column->addLayout(footer);

    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_add, &QAbstractButton::clicked, m_model.get(), &ProjectAddMemberSheetModel::pressAdd);
    // textEdited fires for the user's typing but not for setText, so the text syncState writes
    // into the note field is not sent back to the model as an edit.
    connect(m_search, &QLineEdit::textEdited, m_model.get(), &ProjectAddMemberSheetModel::setQuery);
    connect(m_note, &QLineEdit::textEdited, m_model.get(), &ProjectAddMemberSheetModel::setNote);
    connect(m_model.get(), &ProjectAddMemberSheetModel::changed, this, [this] {
        syncList();
        syncState();
        syncMoveQuestion();
    });
    connect(m_model.get(), &ProjectAddMemberSheetModel::finished, this, &QDialog::accept);
    syncList();
    syncState();
    // The search has the keyboard when the sheet comes up.
    m_search->setFocus();
}

ProjectAddMemberSheet::~ProjectAddMemberSheet()
{
    // The box is a child of the sheet and outlives the sheet's members, the model among them. Its
    // handlers are cut off first, so a late finish cannot call dismissMove on a model that is
    // gone.
    if (m_moveBox) {
        disconnect(m_moveBox, nullptr, this, nullptr);
        m_moveBox->deleteLater();
    }
    // The model goes with the sheet; its request does not.
    disconnect(m_model.get(), nullptr, this, nullptr);
}

QStringList ProjectAddMemberSheet::sectionTitles() const
{
    QStringList titles;
    for (ThemedLabel* label : m_sectionLabels)
        titles.append(label->text());
    return titles;
}

void ProjectAddMemberSheet::syncList()
{
    // The rows on screen and the rows wanted are each written as a list of ids, with "*" after the
    // picked one, and compared. With teams T1 and T2 and employee A7, T2 picked, the list is "T1",
    // "T2*", "A7"; picking A7 makes it "T1", "T2", "A7*" and the rows are rebuilt. A query that
    // finds the same candidates in the same order leaves them alone.
    const ProjectMemberCandidates::Result found = m_model->filtered();
    const std::optional<QString> picked = m_model->selected() ? std::optional(m_model->selected()->id()) : std::nullopt;
    QStringList shown;
    for (ProjectCandidateRow* row : std::as_const(m_rows))
        shown.append(row->candidate().id() + (row->isPicked() ? QStringLiteral("*") : QString()));
    QStringList wanted;
    for (const auto* list : {&found.teams, &found.agents})
        for (const auto& candidate : *list)
            wanted.append(candidate.id() + (picked == candidate.id() ? QStringLiteral("*") : QString()));
    // Two empty lists do not count as unchanged: the first sync with nothing found still has to
    // reach the code below that shows the empty text and sets the tab order.
    if (shown == wanted && !m_rows.isEmpty())
        return;
    // A row made again for a pick keeps the keyboard where it was.
    std::optional<QString> focused;
    // Read before the old rows are hidden, because hiding a widget that has the focus takes the
    // focus away from it.
    for (ProjectCandidateRow* row : std::as_const(m_rows))
        if (row->hasFocus())
            focused = row->candidate().id();

    for (ThemedLabel* label : std::as_const(m_sectionLabels)) {
        label->hide();
        label->deleteLater();
    }
    m_sectionLabels.clear();
    // A click on a row can lead here through the model's change, while that row is still emitting
    // its signal, so it is deleted later and not at once. Hiding it right away keeps it from
    // showing beside its replacement.
    for (ProjectCandidateRow* row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    m_empty->setVisible(found.teams.isEmpty() && found.agents.isEmpty());
    auto section = [this](const QString& title, const QList<ProjectMemberCandidates::Candidate>& list) {
        if (list.isEmpty())
            return;
        auto* label = caption(title);
        label->setContentsMargins(0, 6, 0, 0);
        m_sections->addWidget(label);
        m_sectionLabels.append(label);
        for (const auto& candidate : list) {
            auto* row = new ProjectCandidateRow(candidate, m_model->isSelected(candidate));
            // The candidate is captured by value, since the lists it comes from are local to this
            // sync and gone by the time of a click.
            connect(row, &QAbstractButton::clicked, m_model.get(), [model = m_model.get(), candidate] { model->select(candidate); });
            m_sections->addWidget(row);
            m_rows.append(row);
        }
    };
    // Teams come before employees here as in `wanted`. If the two orders differed, the next
    // comparison would find a change where there is none and rebuild the rows.
    section(QStringLiteral("Teams"), found.teams);
    section(QStringLiteral("Employees"), found.agents);
    // Tab goes from the search through the rows, in the order shown, to the note.
    QWidget* previous = m_search;
    for (ProjectCandidateRow* row : std::as_const(m_rows)) {
        setTabOrder(previous, row);
        previous = row;
        // A candidate that the new query filtered out matches no row and gets no focus back; with
        // nothing recorded, the empty optional equals no id.
        if (focused == row->candidate().id())
            row->setFocus();
    }
    setTabOrder(previous, m_note);
}

void ProjectAddMemberSheet::syncState()
{
    m_noteBlock->setVisible(m_model->selected().has_value());
    // Written only when the texts differ, because setText moves the cursor to the end, which would
    // disturb someone typing in the middle of the note.
    if (m_note->text() != m_model->note())
        m_note->setText(m_model->note());
    const std::optional<QString>& error = m_model->error();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_add->setText(m_model->addLabel());
    m_add->setEnabled(m_model->canAdd());
}

void ProjectAddMemberSheet::syncMoveQuestion()
{
    // With no move pending, a box still open is out of date. It is disconnected before it closes,
    // so that closing it does not count as an answer and call dismissMove.
    if (!m_model->pendingMove()) {
        if (m_moveBox) {
            disconnect(m_moveBox, nullptr, this, nullptr);
            m_moveBox->close();
        }
        return;
    }
    // Further changes while the question stands keep the same box, so it is not asked twice.
    if (m_moveBox)
        return;
    AlertBox* box = moveQuestion(*m_model, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_moveBox = box;
    // The message box reports the button before it finishes, so confirmMove runs while the move is
    // still pending and dismissMove comes after it. Only the destructive role confirms; "Cancel"
    // and Escape go straight to the finish.
    connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            m_model->confirmMove();
    });
    // Any other answer only clears the question.
    connect(box, &QDialog::finished, this, [this] {
        m_moveBox = nullptr; // a later question gets a box of its own
        m_model->dismissMove();
    });
    // open() returns at once instead of waiting in an event loop of its own, so the sync ends
    // normally and the answer arrives through the signals above.
    box->open();
}

AlertBox* ProjectAddMemberSheet::moveQuestion(const ProjectAddMemberSheetModel& model, QWidget* parent)
{
    auto* box = new AlertBox(QMessageBox::Question, model.moveTitle(), model.moveMessage(), parent);
    box->addAction(QStringLiteral("Move here"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    return box;
}

void ProjectAddMemberSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
