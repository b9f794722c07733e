/*
 * Keeps the side panel's widgets in step with a SidePanelModel. Model signals lead to the sync
 * methods: sync rebuilds the content widget when the content id changes, while syncLive,
 * syncSwitch and syncExpansion adjust widgets that already exist. Close, expand and mode clicks
 * travel the other way, as calls on the model. At most one of m_browser, m_preview and m_live is
 * set, and m_content then points to the same widget.
 */
#include "Views/SidePanel/SidePanelHost.h"

#include "Models/Foundation/SidePanelWidth.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/SidePanel/AgentLiveBrowserPanelView.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/SidePanel/SidePanelResizeHandle.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ErrorStrip.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SidePanelHost::SidePanelHost(SidePanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // paintEvent fills the whole rectangle, so Qt need not clear the background first. A
    // paintEvent that left an area unfilled would show stale pixels there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The handle knows nothing of this class: it reads the width through the first function and
    // hands its requests to the second, which clamps and stores them.
    m_handle = new SidePanelResizeHandle([this] { return double(width()); },
                                         [this](double requested) { resizeTo(requested); });
    row->addWidget(m_handle);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(makeSwitchBar());
    m_saveFailure = new ErrorStrip({.font = AppFonts::inter(11.5),
                                    .margins = QMargins(12, 8, 12, 8),
                                    .spacing = 8,
                                    .warningSign = true,
                                    .selectable = true,
                                    .onSurface = true,
                                    .maxLines = 3,
                                    .retry = true,
                                    .retryText = QStringLiteral("Dismiss"),
                                    .retryAlignment = Qt::AlignTop});
    connect(m_saveFailure, &ErrorStrip::retryClicked, &m_model, &SidePanelModel::dismissSaveFailure);
    m_column->addWidget(m_saveFailure);
    row->addLayout(m_column, 1);
    connect(&m_model, &SidePanelModel::contentChanged, this, &SidePanelHost::sync);
    connect(&m_model, &SidePanelModel::isExpandedChanged, this, &SidePanelHost::syncExpansion);
    connect(&m_model, &SidePanelModel::availableLiveSelectionChanged, this, &SidePanelHost::syncSwitch);
    connect(&m_model, &SidePanelModel::endedLiveSessionIdsChanged, this, &SidePanelHost::syncLive);
    connect(&m_model, &SidePanelModel::saveFailureChanged, this,
            [this] { m_saveFailure->setError(m_model.saveFailure()); });
    // The signal reports later changes only, so a failure already in the model is shown by this
    // call.
    m_saveFailure->setError(m_model.saveFailure());
    // The sidebar's state matters here only through chromeInset, which syncExpansion passes on to
    // the browser.
    ShellPreferences::sidebarCollapsed().observe(this, [this] { syncExpansion(); });
    // First fill from the model's present state. sync goes first so that syncExpansion finds the
    // content widget already made.
    sync();
    syncExpansion();
}

void SidePanelHost::resizeTo(double requested)
{
    // Until setAvailableWidth has been given a function, the panel's own width stands in as the
    // bound. The result goes to the preference only; this widget is not resized here.
    const double available = m_available ? m_available() : double(width());
    ShellPreferences::sidePanelWidth().set(SidePanelWidth::clamped(available, requested));
}

int SidePanelHost::chromeInset() const
{
    return m_model.isExpanded() && ShellPreferences::sidebarCollapsed().value() ? expandedChromeInset : 0;
}

QString SidePanelHost::shownAddress() const
{
    return m_live ? m_live->selection().url.toString() : QString();
}

QAbstractButton* SidePanelHost::closeButton() const
{
    // Callers must allow for null: with a document preview, or with no content, neither of these
    // pointers is set.
    if (m_browser)
        return m_browser->closeButton();
    if (m_live)
        return m_live->closeButton();
    return nullptr;
}

// A bar the width of the panel, on the surface colour with a line along its bottom, holding
// the small switch, at most 220 wide.
QWidget* SidePanelHost::makeSwitchBar()
{
    m_switchBar = new QWidget;
    // The bar paints no background of its own, because the host's paintEvent draws the colour and
    // the line beneath it from the bar's geometry.
    m_switchBar->setAutoFillBackground(false);
    m_switchBar->setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(m_switchBar);
    row->setContentsMargins(10, 8, 10, 9);
    m_switch = new SegmentedControl({QStringLiteral("This computer"), QStringLiteral("Cloud")});
    m_switch->setFont(AppFonts::inter(11));
    m_switch->setMaximumWidth(switchMaxWidth);
    m_switch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_switch->setAccessibleName(QStringLiteral("Browser"));
    PlainToolTip::set(*m_switch, switchHelp);
    row->addWidget(m_switch, 1, Qt::AlignHCenter);
    // Index 1 is cloud and 0 is mac, following the order of the labels above. syncSwitch maps the
    // same way back, so reordering the labels means changing both.
    connect(m_switch, &SegmentedControl::activated, this, [this](int index) {
        m_model.selectBrowserMode(index == 1 ? SidePanelModel::BrowserMode::cloud : SidePanelModel::BrowserMode::mac);
    });
    m_switchBar->hide();
    return m_switchBar;
}

void SidePanelHost::syncSwitch()
{
    m_switchBar->setVisible(m_model.canSwitchBrowserMode());
    m_switch->setCurrentIndex(m_model.browserMode() == SidePanelModel::BrowserMode::cloud ? 1 : 0);
    // The strip behind the bar belongs to the host's own painting, so showing or hiding the bar
    // needs a repaint of the host.
    update();
}

void SidePanelHost::syncLive()
{
    if (!m_live)
        return;
    const auto& content = m_model.content();
    // With no content, or content of another kind, the view is left as it is; replacing it is the
    // work of sync.
    if (const LiveBrowserSelection* live = content ? content->live() : nullptr) {
        // An equal selection is not set again, so a change in the ended ids alone touches just the
        // ended state below.
        if (!(*live == m_live->selection()))
            m_live->setSelection(*live);
        m_live->setEnded(m_model.endedLiveSessionIds().contains(live->sessionId));
    }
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
    if (m_live)
        m_live->setExpanded(m_model.isExpanded());
}

void SidePanelHost::sync()
{
    const auto& content = m_model.content();
    const QString id = content ? content->id() : QString();
    // Comes before the early return, because the mode and the switch's visibility can change while
    // the content id stays the same.
    syncSwitch();
    // With the same id the widget and its state are kept. Having no content counts as an empty id,
    // which is also the initial m_contentId, so a first call on an empty model stops here.
    if (id == m_contentId) {
        syncLive();
        return;
    }
    m_contentId = id;
    // Deleted from the event loop: its own close button may be what closed the panel.
    if (m_content) {
        // Hidden and taken out of the column at once, since the widget lives on until the deferred
        // deletion and would otherwise share the column with its successor.
        m_content->hide();
        m_column->removeWidget(m_content);
        m_content->deleteLater();
    }
    // Cleared together, so that no accessor hands out a widget that is waiting to be deleted.
    m_content = nullptr;
    m_browser = nullptr;
    m_preview = nullptr;
    m_live = nullptr;
    if (!content)
        return;
    m_content = makeContent();
    m_column->addWidget(m_content, 1);
}

QWidget* SidePanelHost::makeContent()
{
    // Dereferenced without a check: the model must have content when this is called, which sync
    // ensures by returning early.
    const SidePanelModel::Content& content = *m_model.content();
    auto close = [this] { m_model.close(); };
    auto expand = [this] { m_model.toggleExpanded(); };
    if (const BrowserSelection* page = content.web()) {
        InAppBrowserView::Actions actions;
        actions.onClose = close;
        actions.onToggleExpand = expand;
        // A report of no address is dropped, so it does not replace the last URL given to the
        // model.
        actions.onURLChange = [this](const std::optional<QUrl>& url) {
            if (url)
                m_model.setLastURL(*url);
        };
        // release gives up ownership here because the view takes the model over.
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
    // What is neither a page nor a document is taken to be a live session. A new kind of content
    // needs its own branch above, or a null pointer would be dereferenced here.
    const LiveBrowserSelection& live = *content.live();
    AgentLiveBrowserPanelView::Actions actions;
    actions.onClose = close;
    actions.onToggleExpand = expand;
    m_live = new AgentLiveBrowserPanelView(live, m_model.endedLiveSessionIds().contains(live.sessionId),
                                           m_model.isExpanded(), std::move(actions));
    return m_live;
}

void SidePanelHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
    if (m_switchBar->isVisible()) {
        const QRect bar = m_switchBar->geometry();
        painter.fillRect(bar, Theme::surface.on(this));
        // QRect::bottom is top + height - 1, so for a bar at top 0 and 40 high the line fills row
        // 39, the last one inside the bar.
        painter.fillRect(QRect(bar.left(), bar.bottom(), bar.width(), 1), Theme::borderSoft.on(this));
    }
}
