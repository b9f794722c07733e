#include "Views/Goals/GoalErrorStrip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

GoalErrorStrip::GoalErrorStrip(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(8);
    auto* warning = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 11);
    warning->setColor(Theme::danger);
    row->addWidget(warning, 0, Qt::AlignVCenter);
    auto* text = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    text->setObjectName(QStringLiteral("goalError"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text = text;
    row->addWidget(text, 1, Qt::AlignVCenter);
    m_retry = new CardButton(QStringLiteral("Retry"), CardButton::Look::bordered, Theme::textPrimary);
    m_retry->setObjectName(QStringLiteral("goalRetry"));
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    connect(m_retry, &QAbstractButton::clicked, this, &GoalErrorStrip::retryClicked);
    setError(std::nullopt);
}

QAbstractButton* GoalErrorStrip::retryButton() const
{
    return m_retry;
}

void GoalErrorStrip::setError(const std::optional<QString>& error)
{
    m_text->setText(error.value_or(QString()));
    setVisible(error.has_value());
}

void GoalErrorStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, Theme::dangerSurface.on(this));
}
