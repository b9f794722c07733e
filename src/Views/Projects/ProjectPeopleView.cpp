/*
 * Keeps the list of participants in step with the people model. sync() runs once at construction
 * and again on a change signal from either model; it copies the members, then brings the empty
 * text, warnings, rows and removal question up to date. A click in a row goes to the model, whose
 * pending removal opens the question here. The answer returns to the model as confirmRemoval() or
 * dismissRemoval().
 */
#include "Views/Projects/ProjectPeopleView.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "Views/Projects/ProjectMemberRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/RowIdentities.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractButton>
#include <QVBoxLayout>

ProjectPeopleView::ProjectPeopleView(ProjectDetailModel& screen, QWidget* parent)
    : QWidget(parent), m_people(screen.people())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_empty = new ThemedLabel(ProjectPeopleModel::emptyText, AppFonts::inter(12), Theme::textFaint);
    m_empty->setWordWrap(true);
    column->addWidget(m_empty);
    m_warningsColumn = new QVBoxLayout;
    m_warningsColumn->setSpacing(0);
    column->addLayout(m_warningsColumn);
    WindowedColumn::Source rows;
    // Both callbacks index into m_members, so that list has to be in place before the column is
    // given its rows.
    rows.make = [this](qsizetype index) -> QWidget* { return new ProjectMemberRow(m_members.at(index), m_people); };
    // A row still holds only if the member and its removing state are both as drawn; the row
    // cannot update itself. The cast is sound because make creates nothing but ProjectMemberRow.
    rows.current = [this](const QWidget* widget, qsizetype index) {
        const auto* row = static_cast<const ProjectMemberRow*>(widget);
        const ProjectMember& member = m_members.at(index);
        return row->member() == member && row->drawnRemoving() == m_people.isRemoving(member.id);
    };
    m_rowsColumn = new WindowedColumn(std::move(rows));
    column->addWidget(m_rowsColumn);

    connect(&m_people, &ProjectPeopleModel::changed, this, &ProjectPeopleView::sync);
    connect(&screen, &ProjectDetailModel::projectChanged, this, &ProjectPeopleView::sync);
    sync();
}

ProjectPeopleView::~ProjectPeopleView()
{
    // A question left open answers nothing once its list is gone.
    if (m_box) {
        disconnect(m_box, nullptr, this, nullptr);
        m_box->deleteLater();
    }
}

void ProjectPeopleView::sync()
{
    // Copied first, since everything below reads it, the row callbacks included.
    m_members = m_people.members();
    m_empty->setVisible(m_members.isEmpty());
    syncWarnings();
    m_rowsColumn->setVisible(!m_members.isEmpty());
    // Rows are identified by member id, not by position, so a participant can be recognised after
    // the roster has shifted.
    m_rowsColumn->setRows(RowIdentities::of(m_members, [](const ProjectMember& member) { return member.id; }));
    syncConfirmation();
}

void ProjectPeopleView::syncWarnings()
{
    // Unchanged texts keep their labels, so a refresh that brings the same warnings does not
    // rebuild them.
    if (m_warningTexts == m_people.warnings())
        return;
    m_warningTexts = m_people.warnings();
    for (ThemedLabel* label : std::as_const(m_warnings)) {
        // deleteLater() waits for the event loop; hiding at once keeps the old labels from showing
        // together with the new ones.
        label->hide();
        label->deleteLater();
    }
    m_warnings.clear();
    for (const QString& warning : std::as_const(m_warningTexts)) {
        auto* label = new ThemedLabel(warning, AppFonts::inter(11.5), Theme::warning);
        label->setWordWrap(true);
        label->setContentsMargins(0, 2, 0, 2);
        m_warningsColumn->addWidget(label);
        m_warnings.append(label);
    }
}

QList<ProjectMemberRow*> ProjectPeopleView::rows() const
{
    QList<ProjectMemberRow*> out;
    for (QWidget* row : m_rowsColumn->liveWidgets())
        out.append(static_cast<ProjectMemberRow*>(row));
    return out;
}

// Makes the box follow the model: no pending removal closes it, a pending one opens it, and one
// already open is left alone however often sync() runs.
void ProjectPeopleView::syncConfirmation()
{
    const bool pending = m_people.pendingRemoval().has_value();
    if (!pending) {
        if (m_box) {
            // Disconnected before closing, because close() makes the dialog finish, and that would
            // send a dismissal nobody chose. m_box empties itself when the box is deleted.
            disconnect(m_box, nullptr, this, nullptr);
            m_box->close();
        }
        return;
    }
    if (m_box)
        return;
    // The box gets the window and not this view, so the destructor has to take it down itself.
    auto* box = new AlertBox(QMessageBox::Warning, m_people.removalTitle(), ProjectPeopleModel::removalMessage, window());
    box->addAction(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_box = box;
    // buttonClicked comes before finished, so Remove reaches the model as a confirmation ahead of
    // any dismissal.
    connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            m_people.confirmRemoval();
    });
    // Any other answer (Cancel, Escape, closing the box) leaves the participant.
    connect(box, &QDialog::finished, this, [this] {
        m_box = nullptr; // a later question gets a box of its own
        m_people.dismissRemoval();
    });
    // open() returns at once, unlike exec(), so the model can go on changing and sync() can close
    // the box meanwhile.
    box->open();
}
