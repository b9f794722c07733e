#include "Views/Projects/ProjectHeaderView.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int badgeSide = 34;

// The folder badge before the name.
class FolderBadge : public QWidget {
public:
    FolderBadge()
    {
        setFixedSize(badgeSide, badgeSide);
        auto* center = new QHBoxLayout(this);
        center->setContentsMargins(0, 0, 0, 0);
        auto* folder = new SymbolView(QStringLiteral("folder.fill"), 14);
        folder->setColor(Theme::accent);
        center->addWidget(folder, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 9, 9);
        p.fillPath(shape, Theme::surfaceHi.on(this));
    }
};

// "Archived" in a small capsule.
class ArchivedPill : public QWidget {
public:
    ArchivedPill()
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(7, 2, 7, 2);
        row->addWidget(new ThemedLabel(QStringLiteral("Archived"), AppFonts::inter(10.5, QFont::Medium), Theme::textFaint));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(capsule, Theme::surface.on(this));
    }
};

} // namespace

ProjectHeaderView::ProjectHeaderView(ProjectDetailModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    m_column = new QVBoxLayout(this);
    m_column->setSpacing(0);
    auto* identity = new QHBoxLayout;
    identity->setContentsMargins(0, 0, 0, 0);
    identity->setSpacing(10);
    identity->addWidget(new FolderBadge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(8);
    m_name = new TokenLabel;
    m_name->setFont(AppFonts::inter(19, QFont::DemiBold));
    m_name->setColor(Theme::textPrimary);
    nameRow->addWidget(m_name, 0, Qt::AlignVCenter);
    m_archived = new ArchivedPill;
    nameRow->addWidget(m_archived, 0, Qt::AlignVCenter);
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    auto* subtitle = new TokenLabel(subtitleText);
    subtitle->setFont(AppFonts::inter(10.5));
    subtitle->setColor(Theme::textFaint);
    texts->addWidget(subtitle);
    identity->addLayout(texts, 1);
    m_column->addLayout(identity);

    connect(&m_model, &ProjectDetailModel::projectChanged, this, &ProjectHeaderView::sync);
    connect(&m_model, &ProjectDetailModel::sidebarCollapsedChanged, this, &ProjectHeaderView::place);
    sync();
    place();
}

void ProjectHeaderView::sync()
{
    const std::optional<Project> shown = m_model.headerProject();
    m_name->setText(shown ? shown->label : QString());
    m_archived->setVisible(shown && shown->isArchived());
}

QRect ProjectHeaderView::blockArea() const
{
    const bool collapsed = m_model.sidebarCollapsed();
    const int block = std::min(collapsed ? collapsedMaxWidth : maxWidth, width());
    const int outside = (width() - block) / 2;
    const int start = outside + (collapsed ? collapsedLeading : leading);
    return QRect(start, 0, std::max(0, width() - outside - trailing - start), height());
}

void ProjectHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void ProjectHeaderView::place()
{
    const QRect area = blockArea();
    const int right = width() - area.right() - 1;
    m_column->setContentsMargins(area.left(), 18, std::max(0, right), 12);
}
