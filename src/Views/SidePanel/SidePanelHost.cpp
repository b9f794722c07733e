#include "Views/SidePanel/SidePanelHost.h"

#include "Models/SidePanel/SidePanelWidth.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Shell/ShellPreferences.h"
#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/SidePanel/SidePanelResizeHandle.h"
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
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_handle = new SidePanelResizeHandle([this] { return double(width()); },
                                         [this](double requested) { resizeTo(requested); });
    row->addWidget(m_handle);
    connect(&m_model, &SidePanelModel::contentChanged, this, &SidePanelHost::sync);
    connect(&m_model, &SidePanelModel::isExpandedChanged, this, &SidePanelHost::syncExpansion);
    ShellPreferences::sidebarCollapsed().observe(this, [this] { syncExpansion(); });
    sync();
    syncExpansion();
}

void SidePanelHost::resizeTo(double requested)
{
    const double available = m_available ? m_available() : double(width());
    ShellPreferences::sidePanelWidth().set(SidePanelWidth::clamped(available, requested));
}

int SidePanelHost::chromeInset() const
{
    return m_model.isExpanded() && ShellPreferences::sidebarCollapsed().value() ? expandedChromeInset : 0;
}

QString SidePanelHost::shownAddress() const
{
    return m_liveAddress ? m_liveAddress->text() : QString();
}

QAbstractButton* SidePanelHost::closeButton() const
{
    if (m_browser)
        return m_browser->closeButton();
    return m_liveClose;
}

void SidePanelHost::syncExpansion()
{
    m_handle->setVisible(!m_model.isExpanded());
    if (m_browser) {
        m_browser->setExpanded(m_model.isExpanded());
        m_browser->setChromeLeadingInset(chromeInset());
    }
    if (m_preview)
        m_preview->setExpanded(m_model.isExpanded());
}

void SidePanelHost::sync()
{
    const auto& content = m_model.content();
    const QString id = content ? content->id() : QString();
    if (id == m_contentId)
        return;
    m_contentId = id;
    // Deleted from the event loop: its own close button may be what closed the panel.
    if (m_content) {
        m_content->hide();
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = nullptr;
    m_browser = nullptr;
    m_preview = nullptr;
    m_liveAddress = nullptr;
    m_liveClose = nullptr;
    if (!content)
        return;
    m_content = makeContent();
    static_cast<QHBoxLayout*>(layout())->addWidget(m_content, 1);
}

QWidget* SidePanelHost::makeContent()
{
    const SidePanelModel::Content& content = *m_model.content();
    auto close = [this] { m_model.close(); };
    auto expand = [this] { m_model.toggleExpanded(); };
    if (const BrowserSelection* page = content.web()) {
        InAppBrowserView::Actions actions;
        actions.onClose = close;
        actions.onToggleExpand = expand;
        actions.onURLChange = [this](const std::optional<QUrl>& url) {
            if (url)
                m_model.setLastURL(*url);
        };
        m_browser = new InAppBrowserView(*page, m_model.makeBrowser().release(), m_model.isExpanded(), chromeInset(),
                                         std::move(actions));
        return m_browser;
    }
    if (const ArtifactPreviewSelection* document = content.document()) {
        m_preview = new ChatArtifactPreviewView(m_model.makeDocumentPreview(*document),
                                                ChatArtifactPreviewView::Style::panel, m_model.isExpanded(), close,
                                                expand);
        // A web link in the document opens in the panel's browser (only http and https reach here).
        m_preview->setOpenAddress([this](const QUrl& url) { m_model.openWeb(url); });
        return m_preview;
    }
    return makeLiveHeader(content.live()->url.toString());
}

QWidget* SidePanelHost::makeLiveHeader(const QString& address)
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(12, 10, 10, 10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_liveAddress = new TokenLabel;
    m_liveAddress->setFont(AppFonts::mono(11));
    m_liveAddress->setColor(Theme::textSecondary);
    m_liveAddress->setText(address);
    header->addWidget(m_liveAddress, 1);
    auto* close = new SymbolButton(QStringLiteral("xmark"), 13, {24, 24});
    PlainToolTip::set(*close, QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, [this] { m_model.close(); });
    m_liveClose = close;
    header->addWidget(close);
    column->addLayout(header);
    column->addStretch();
    return view;
}

void SidePanelHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
}
