#include "Views/Sidebar/SidebarSearchField.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

SidebarSearchField::SidebarSearchField(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 0, 9, 0);
    row->setSpacing(6);

    m_glass = new SymbolView(QStringLiteral("magnifyingglass"), 11);
    m_glass->setColor(Theme::textFaint);
    row->addWidget(m_glass);

    m_edit = new QLineEdit;
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(QStringLiteral("Search"));
    m_edit->setFont(AppFonts::inter(12));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    row->addWidget(m_edit, 1);

    m_clear = new SymbolButton(QStringLiteral("xmark.circle.fill"), 11, {16, 16});
    m_clear->setColor(Theme::textFaint);
    m_clear->hide();
    row->addWidget(m_clear);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        Q_EMIT textChanged(text);
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_edit->clear(); });
    applyPalette();
}

QString SidebarSearchField::text() const
{
    return m_edit->text();
}

void SidebarSearchField::setText(const QString& text)
{
    m_edit->setText(text);
}

void SidebarSearchField::focusField()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

QSize SidebarSearchField::sizeHint() const
{
    return {240, 30};
}

void SidebarSearchField::applyPalette()
{
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Theme::textPrimary.on(this));
    QColor placeholder = Theme::textFaint.on(this);
    p.setColor(QPalette::PlaceholderText, placeholder);
    p.setColor(QPalette::Highlight, Theme::accent.on(this));
    m_edit->setPalette(p);
}

void SidebarSearchField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void SidebarSearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter.fillPath(shape, Theme::surface.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);
}
