/*
 * Builds one row for a project file and hands the clicks on its two buttons to callbacks given by
 * the host. The row keeps its own copy of the file and fills its widgets once, in the constructor,
 * so a changed file needs a new row. It neither opens nor removes anything itself.
 */
#include "Views/Projects/ProjectMaterialsTabRow.h"

#include "Models/Text/OutsideName.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>

ProjectMaterialsTabRow::ProjectMaterialsTabRow(const ProjectFile& file, bool openable, std::function<void()> onOpen,
                                               std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), m_file(file)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_icon = new SymbolView(file.isLink() ? QStringLiteral("link") : QStringLiteral("paperclip"), 10);
    m_icon->setColor(Theme::textFaint);
    row->addWidget(m_icon);

    // The only stretch in the row: the name takes the spare width, which keeps both buttons at the
    // right edge.
    m_name = new ClampedLabel(OutsideName::shown(file.name), AppFonts::inter(12), Theme::textPrimary, 1);
    // The tooltip gets the stored name, the label the form OutsideName::shown makes of it.
    PlainToolTip::set(*m_name, file.name);
    row->addWidget(m_name, 1);

    m_open = new SymbolButton(QStringLiteral("arrow.up.right.square"), 10, QSize(18, 18));
    m_open->setColor(Theme::textFaint);
    m_open->setAccessibleName(QStringLiteral("Open ") + file.name);
    m_open->setEnabled(openable);
    m_open->setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Calling an empty std::function throws, so the test lets a host pass no callback; the click
    // then does nothing.
    connect(m_open, &QAbstractButton::clicked, this, [onOpen = std::move(onOpen)] {
        if (onOpen)
            onOpen();
    });
    row->addWidget(m_open);

    m_remove = new SymbolButton(QStringLiteral("minus.circle"), 10, QSize(18, 18));
    m_remove->setColor(Theme::textFaint);
    m_remove->setAccessibleName(QStringLiteral("Remove ") + file.name);
    m_remove->setCursor(Qt::PointingHandCursor);
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
    row->addWidget(m_remove);
}

QString ProjectMaterialsTabRow::symbol() const
{
    return m_icon->name();
}
