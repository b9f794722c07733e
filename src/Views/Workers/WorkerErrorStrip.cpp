#include "Views/Workers/WorkerErrorStrip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

WorkerErrorStrip::WorkerErrorStrip(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(11, 8, 11, 8);
    auto* text = new ThemedLabel(QString(), AppFonts::inter(11.5, QFont::DemiBold), Theme::danger);
    text->setObjectName(QStringLiteral("workerError"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text = text;
    row->addWidget(text, 1);
    setError(std::nullopt);
}

void WorkerErrorStrip::setError(const std::optional<QString>& error)
{
    m_text->setText(error.value_or(QString()));
    setVisible(error.has_value());
}

void WorkerErrorStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, Theme::dangerSurface.on(this));
}
