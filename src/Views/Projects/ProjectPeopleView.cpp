#include "Views/Projects/ProjectPeopleView.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "Views/Projects/ProjectMemberRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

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
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(0);
    column->addLayout(m_rowsColumn);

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
    for (ThemedLabel* label : std::as_const(m_warnings)) {
        label->hide();
        label->deleteLater();
    }
    m_warnings.clear();
    for (ProjectMemberRow* row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();

    m_empty->setVisible(m_people.members().isEmpty());
    for (const QString& warning : m_people.warnings()) {
        auto* label = new ThemedLabel(warning, AppFonts::inter(11.5), Theme::warning);
        label->setWordWrap(true);
        label->setContentsMargins(0, 2, 0, 2);
        m_warningsColumn->addWidget(label);
        m_warnings.append(label);
    }
    for (const ProjectMember& member : m_people.members()) {
        auto* row = new ProjectMemberRow(member, m_people);
        m_rowsColumn->addWidget(row);
        m_rows.append(row);
    }
    syncConfirmation();
}

void ProjectPeopleView::syncConfirmation()
{
    const bool pending = m_people.pendingRemoval().has_value();
    if (!pending) {
        if (m_box) {
            disconnect(m_box, nullptr, this, nullptr);
            m_box->close();
        }
        return;
    }
    if (m_box)
        return;
    auto* box = new AlertBox(QMessageBox::Warning, m_people.removalTitle(), ProjectPeopleModel::removalMessage, window());
    box->addAction(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_box = box;
    connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            m_people.confirmRemoval();
    });
    // Any other answer (Cancel, Escape, closing the box) leaves the participant.
    connect(box, &QDialog::finished, this, [this] {
        m_box = nullptr; // a later question gets a box of its own
        m_people.dismissRemoval();
    });
    box->open();
}
