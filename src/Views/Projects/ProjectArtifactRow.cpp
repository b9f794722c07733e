/*
 * Lays out one shelf entry and passes the user's clicks to callbacks given by its creator, without
 * changing the artifact itself. Whether an open callback was given decides, once at construction,
 * if the name looks and acts like a link. Clicks on the name come in through an event filter on
 * its label, while the other callbacks hang on the entries of a popup menu.
 */
#include "Views/Projects/ProjectArtifactRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal cornerRadius = 11;
}

ProjectArtifactRow::ProjectArtifactRow(const ProjectArtifact& artifact, const QString& symbol, const QStringList& meta,
                                       Actions actions, QWidget* parent)
    : QWidget(parent), m_artifact(artifact), m_actions(std::move(actions))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(9);

    auto* iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, 1, 0, 0);
    m_icon = new SymbolView(symbol, 12);
    m_icon->setColor(Theme::textSecondary);
    auto* iconBox = new QHBoxLayout;
    iconBox->setContentsMargins(0, 0, 0, 0);
    iconBox->addWidget(m_icon, 0, Qt::AlignHCenter);
    auto* iconHolder = new QWidget;
    // The fixed width makes every name start at the same place whatever the symbol's own width: 10
    // of margin, 16 of holder and 9 of spacing put it 35 from the left edge.
    iconHolder->setFixedWidth(16);
    iconHolder->setLayout(iconBox);
    iconColumn->addWidget(iconHolder);
    iconColumn->addStretch(1);
    row->addLayout(iconColumn);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString name = artifact.displayName();
    // isLink() asks m_actions, already filled by the initialiser list. The `actions` parameter has
    // been moved from by now and must not be read here.
    m_name = new ClampedLabel(name, AppFonts::inter(12.5, QFont::Medium), isLink() ? Theme::link : Theme::textPrimary, 1);
    PlainToolTip::set(*m_name, name);
    if (isLink()) {
        m_name->setCursor(Qt::PointingHandCursor);
        m_name->installEventFilter(this);
    }
    texts->addWidget(m_name);
    auto* metaRow = new QHBoxLayout;
    metaRow->setSpacing(6);
    for (const QString& item : meta) {
        auto* label = new ThemedLabel(item, AppFonts::mono(9), Theme::textFaint);
        metaRow->addWidget(label);
        m_meta.append(label);
    }
    metaRow->addStretch(1);
    texts->addLayout(metaRow);
    row->addLayout(texts, 1);

    m_menuButton = new SymbolButton(QStringLiteral("ellipsis"), 11, QSize(22, 22));
    m_menuButton->setColor(Theme::textFaint);
    m_menuButton->setAccessibleName(QStringLiteral("More for ") + name);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_menuButton, 0, Qt::AlignTop);

    m_menu = new QMenu(this);
    // Calling an empty std::function throws, so each entry tests its callback first; an entry
    // without one stays in the menu and does nothing.
    m_menu->addAction(QStringLiteral("Rename\u2026"), this, [this] {
        if (m_actions.rename)
            m_actions.rename();
    });
    m_menu->addAction(QStringLiteral("Copy link"), this, [this] {
        if (m_actions.copyLink)
            m_actions.copyLink();
    });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Hide from shelf"), this, [this] {
        if (m_actions.hide)
            m_actions.hide();
    });
    connect(m_menuButton, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height()))); });
}

QString ProjectArtifactRow::symbol() const
{
    return m_icon->name();
}

QString ProjectArtifactRow::name() const
{
    return m_name->text();
}

QString ProjectArtifactRow::metaText() const
{
    QStringList items;
    for (const ThemedLabel* label : m_meta)
        items.append(label->text());
    return items.join(QLatin1Char(' '));
}

bool ProjectArtifactRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label that took the press also gets the release when the mouse has moved away, so
        // the position is checked: pressing on the name, dragging off it and letting go opens
        // nothing. Other buttons fall through to the default handling too.
        if (mouse->button() == Qt::LeftButton && m_name->rect().contains(mouse->position().toPoint()) && m_actions.open) {
            m_actions.open();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProjectArtifactRow::paintEvent(QPaintEvent*)
{
    paintFrame(*this);
}

void ProjectArtifactRow::paintFrame(QWidget& tile)
{
    OutlinedCard::paint(tile, cornerRadius);
}
