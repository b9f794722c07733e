#include "Views/Projects/ProjectActionsRow.h"

#include "ViewModels/Projects/ProjectActionsModel.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>

namespace {

constexpr qreal menuSymbolPoints = 14;

QAction* addEntry(QMenu* menu, const QString& title, const char* symbol)
{
    QAction* action = menu->addAction(title);
    action->setData(QString::fromLatin1(symbol));
    return action;
}

} // namespace

ProjectActionsRow::ProjectActionsRow(ProjectActionsModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_add = new HeaderPillButton;
    m_add->setSymbol(QStringLiteral("person.badge.plus"));
    m_add->setText(ProjectActionsModel::addEmployeeText);
    m_add->setTint(Theme::accent);
    m_add->setProminent(true);
    m_add->setAccessibleName(ProjectActionsModel::addEmployeeText);
    row->addWidget(m_add, 0, Qt::AlignVCenter);
    m_more = new HeaderPillButton;
    m_more->setSymbol(QStringLiteral("ellipsis"));
    m_more->setText(ProjectActionsModel::moreText);
    m_more->setCompact(true);
    m_more->setAccessibleName(ProjectActionsModel::moreText);
    PlainToolTip::set(*m_more, ProjectActionsModel::moreText);
    row->addWidget(m_more, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_addMenu = new QMenu(this);
    m_create = addEntry(m_addMenu, ProjectActionsModel::createText, "sparkles");
    m_hire = addEntry(m_addMenu, ProjectActionsModel::hireText, "storefront");
    m_addMenu->addSeparator();
    m_addExisting = addEntry(m_addMenu, ProjectActionsModel::addExistingText, "person.crop.circle.badge.plus");
    m_moreMenu = new QMenu(this);
    m_settings = addEntry(m_moreMenu, ProjectActionsModel::settingsText, "gearshape");
    m_moreMenu->addSeparator();
    m_delete = addEntry(m_moreMenu, ProjectActionsModel::deleteText, "trash");

    // Creating and hiring leave the screen, and this row with it: each runs once the menu
    // has closed and the click that chose it is over.
    connect(m_create, &QAction::triggered, &m_model, &ProjectActionsModel::createEmployee, Qt::QueuedConnection);
    connect(m_hire, &QAction::triggered, &m_model, &ProjectActionsModel::hireFromMarketplace, Qt::QueuedConnection);
    connect(m_addExisting, &QAction::triggered, &m_model, &ProjectActionsModel::addExisting);
    connect(m_settings, &QAction::triggered, &m_model, &ProjectActionsModel::openSettings);
    connect(m_delete, &QAction::triggered, &m_model, &ProjectActionsModel::askToDelete);
    connect(m_addMenu, &QMenu::aboutToShow, this, &ProjectActionsRow::sync);
    connect(m_moreMenu, &QMenu::aboutToShow, this, &ProjectActionsRow::sync);
    connect(m_add, &QAbstractButton::clicked, this, [this] { pop(m_addMenu, m_add); });
    connect(m_more, &QAbstractButton::clicked, this, [this] { pop(m_moreMenu, m_more); });
    connect(&m_model, &ProjectActionsModel::changed, this, [this] {
        sync();
        syncDeleteBox();
    });
    sync();
}

ProjectActionsRow::~ProjectActionsRow()
{
    // An open question goes with the screen.
    if (m_box) {
        disconnect(m_box, nullptr, this, nullptr);
        delete m_box;
    }
}

void ProjectActionsRow::pop(QMenu* menu, QWidget* under)
{
    menu->popup(under->mapToGlobal(QPoint(0, under->height() + 4)));
}

void ProjectActionsRow::sync()
{
    // Symbols in the appearance of the moment; the delete's in the danger colour.
    const QColor ink = Theme::textPrimary.on(this);
    for (QAction* action : {m_create, m_hire, m_addExisting, m_settings, m_delete})
        action->setIcon(Symbols::icon(action->data().toString(), action == m_delete ? Theme::danger.on(this) : ink,
                                      menuSymbolPoints));
    m_addExisting->setEnabled(m_model.canAddExisting());
    m_delete->setEnabled(m_model.canDelete());
}

void ProjectActionsRow::syncDeleteBox()
{
    if (!m_model.confirmingDelete()) {
        if (m_box)
            m_box->close();
        return;
    }
    if (m_box)
        return;
    auto* box = new AlertBox(QMessageBox::Warning, m_model.deleteTitle(), ProjectActionsModel::deleteMessage, window());
    box->addAction(ProjectActionsModel::deleteText, QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_box = box;
    connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            m_model.confirmDelete();
    });
    // Any other answer (Cancel, Escape, closing the box) keeps the project.
    connect(box, &QDialog::finished, this, [this] {
        m_box = nullptr;
        m_model.dismissDelete();
    });
    box->open();
}
