/*
 * Lays out one material as a line of icon, name, size and open button, built once from a copy of
 * the file. Nothing updates the row afterwards, so a changed file needs a new row.
 */
#include "Views/Projects/ProjectMaterialRow.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>

ProjectMaterialRow::ProjectMaterialRow(const ProjectFile& file, ProjectMaterialsModel& model, QWidget* parent)
    : QWidget(parent), m_file(file)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_icon = new SymbolView(file.isLink() ? QStringLiteral("link") : QStringLiteral("paperclip"), 10);
    m_icon->setColor(Theme::textFaint);
    m_icon->setFixedWidth(16);
    row->addWidget(m_icon);

    // The label shows the name as OutsideName::shown returns it, while the tooltip and name() use
    // the file's own name.
    m_name = new ClampedLabel(OutsideName::shown(file.name), AppFonts::inter(11.5), Theme::textPrimary, 1);
    PlainToolTip::set(*m_name, file.name);
    row->addWidget(m_name, 1);

    const std::optional<QString> size = ProjectMaterialsModel::sizeText(file);
    // A file without a size still gets its label, empty and hidden, so sizeText can read it
    // without a null check.
    m_size = new ThemedLabel(size.value_or(QString()), AppFonts::mono(9.5), Theme::textFaint);
    m_size->setVisible(size.has_value());
    row->addWidget(m_size);

    m_open = new SymbolButton(QStringLiteral("arrow.up.right.square"), 13, QSize(20, 20));
    m_open->setColor(Theme::accent);
    m_open->setAccessibleName(QStringLiteral("Open ") + file.name);
    m_open->setFocusPolicy(Qt::TabFocus);
    // Decided here for the life of the row: without an address from the model the button is
    // disabled and keeps the arrow cursor.
    const bool openable = model.address(file).has_value();
    m_open->setEnabled(openable);
    m_open->setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ProjectMaterialsModel* materials = &model;
    // The model is held by address and must outlive the row; the click opens the row's own copy of
    // the file.
    connect(m_open, &QAbstractButton::clicked, this, [this, materials] { materials->open(m_file); });
    row->addWidget(m_open);
}

QString ProjectMaterialRow::symbol() const
{
    return m_icon->name();
}

QString ProjectMaterialRow::name() const
{
    return m_file.name;
}

QString ProjectMaterialRow::sizeText() const
{
    // Asked relative to the row, so a row not yet on screen still reports its size.
    return m_size->isVisibleTo(this) ? m_size->text() : QString();
}
