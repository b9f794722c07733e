/*
 * Lays out a header above the caller's content and fills the background behind both. The content
 * arrives ready made and is only placed; later changes to the title or the action label go through
 * the two setters.
 */
#include "Views/Tools/ChatToolPanel.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Tools/ToolActionButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

// A null `content` is allowed and leaves just the header.
ChatToolPanel::ChatToolPanel(const QString& title, const QString& subtitle, qreal width,
                             std::optional<HeaderAction> headerAction, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    // The width includes the side margins: a panel of 340 leaves 340 - 2 * 16 = 308 for the
    // content.
    setFixedWidth(qRound(width));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(11);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->setAlignment(Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new ThemedLabel(title, AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("toolPanelTitle"));
    m_subtitle = new ThemedLabel(subtitle, AppFonts::inter(10.5), Theme::textFaint);
    m_subtitle->setObjectName(QStringLiteral("toolPanelSubtitle"));
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    // The stretch gives the titles all the spare width, which keeps the button at the right edge
    // and lets the subtitle wrap beside it.
    header->addLayout(titles, 1);
    if (headerAction) {
        // This comes on top of the layout's own spacing of 10, so the button stands 18 from the
        // titles.
        header->addSpacing(8);
        m_button = new ToolActionButton(headerAction->label, AppFonts::inter(10.5, QFont::DemiBold), QMargins(10, 6, 10, 6),
                                        8);
        m_button->setObjectName(QStringLiteral("toolPanelAction"));
        // The callback is copied into the connection because `headerAction` ends with the
        // constructor. An empty callback makes the click do nothing.
        connect(m_button, &QAbstractButton::clicked, this, [action = headerAction->action] {
            if (action)
                action();
        });
        header->addWidget(m_button, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    if (m_content)
        column->addWidget(m_content);
}

void ChatToolPanel::setTitle(const QString& title)
{
    m_title->setText(title);
}

void ChatToolPanel::setHeaderLabel(const QString& label)
{
    // A panel built without a header action ignores the label.
    if (!m_button)
        return;
    // The button is fixed at its size hint, which is measured from the text, so a new label needs
    // a new layout of the header.
    m_button->setText(label);
    m_button->updateGeometry();
}

void ChatToolPanel::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
