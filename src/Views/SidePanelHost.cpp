/*
 * Shows a header with the address of the model's content and a close button, above an otherwise
 * empty column. contentChanged runs sync, which copies the address into the label, and a click on
 * the button calls close on the model.
 */
#include "Views/SidePanelHost.h"

#include "ViewModels/SidePanelModel.h"
#include "Views/AppFonts.h"
#include "Views/SymbolButton.h"
#include "Views/Theme.h"
#include "Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SidePanelHost::SidePanelHost(SidePanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 10, 10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_address = new TokenLabel;
    m_address->setFont(AppFonts::mono(11));
    m_address->setColor(Theme::textSecondary);
    header->addWidget(m_address, 1);
    m_close = new SymbolButton(QStringLiteral("xmark"), 13, {24, 24});
    m_close->setToolTip(QStringLiteral("Close"));
    header->addWidget(m_close);
    column->addLayout(header);
    column->addStretch();
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_model.close(); });
    connect(&m_model, &SidePanelModel::contentChanged, this, &SidePanelHost::sync);
    // Fills the label from the present content, as the connection covers later changes only.
    sync();
}

QString SidePanelHost::shownAddress() const
{
    // Read back from the label, so it gives what the last sync wrote, and is empty without
    // content.
    return m_address->text();
}

void SidePanelHost::sync()
{
    const auto& content = m_model.content();
    m_address->setText(content ? content->url.toString() : QString());
}

void SidePanelHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::surface.on(this));
    // Drawn after the fill, which would otherwise cover this line along the left edge.
    painter.fillRect(QRectF(0, 0, 1, height()), Theme::border.on(this));
}
