#include "Views/SidePanel/SidePanelHost.h"

#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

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
    m_header = new QWidget;
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    m_address = new TokenLabel;
    m_address->setFont(AppFonts::mono(11));
    m_address->setColor(Theme::textSecondary);
    header->addWidget(m_address, 1);
    m_close = new SymbolButton(QStringLiteral("xmark"), 13, {24, 24});
    PlainToolTip::set(*m_close, QStringLiteral("Close"));
    header->addWidget(m_close);
    column->addWidget(m_header);
    column->addStretch();
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_model.close(); });
    connect(&m_model, &SidePanelModel::contentChanged, this, &SidePanelHost::sync);
    connect(&m_model, &SidePanelModel::isExpandedChanged, this, [this] {
        if (m_preview)
            m_preview->setExpanded(m_model.isExpanded());
    });
    sync();
}

QString SidePanelHost::shownAddress() const
{
    return m_address->text();
}

void SidePanelHost::sync()
{
    const auto& content = m_model.content();
    QString address;
    if (const BrowserSelection* page = content ? content->web() : nullptr)
        address = page->url ? page->url->toString() : QStringLiteral("about:blank");
    else if (const LiveBrowserSelection* session = content ? content->live() : nullptr)
        address = session->url.toString();
    m_address->setText(address);
    const bool document = content && content->document();
    const QString identity = document ? content->id() : QString();
    if (identity != m_previewIdentity) {
        // Deleted from the event loop: its own close button may be what closed the panel.
        if (m_preview) {
            m_preview->hide();
            layout()->removeWidget(m_preview);
            m_preview->deleteLater();
        }
        m_preview = nullptr;
        m_previewIdentity = identity;
        if (document) {
            m_preview = new ChatArtifactPreviewView(
                m_model.makeDocumentPreview(*content->document()), ChatArtifactPreviewView::Style::panel,
                m_model.isExpanded(), [this] { m_model.close(); },
                [this] { m_model.toggleExpanded(); });
            auto* column = static_cast<QVBoxLayout*>(layout());
            column->insertWidget(1, m_preview, 1);
        }
    }
    m_header->setVisible(!document);
    layout()->setContentsMargins(document ? QMargins(1, 0, 0, 0) : QMargins(12, 10, 10, 10));
}

void SidePanelHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::surface.on(this));
    painter.fillRect(QRectF(0, 0, 1, height()), Theme::border.on(this));
}
