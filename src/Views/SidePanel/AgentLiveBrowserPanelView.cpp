/*
 * Builds the panel's widgets once in the constructor and from then on pushes the stored selection
 * and ended flag into them through syncHeader. The web view is the exception: showEvent makes it
 * on the first show that finds an openable address, so setSelection before that point merely
 * stores the address for showEvent to read. Web view and overlay are unmanaged children of
 * m_viewer, so layoutViewer sizes both and keeps the overlay on top. Reports from the page go out
 * as notices through m_hub. The header's rule and the viewer's black ground are empty widgets
 * painted from paintEvent and eventFilter.
 */
#include "Views/SidePanel/AgentLiveBrowserPanelView.h"

#include "Models/SidePanel/LiveBrowserStatus.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/LiveViewNotices.h"
#include "Views/SidePanel/LiveStatusPill.h"
#include "Views/SidePanel/LiveWebViews.h"
#include "Views/Web/LiveWebView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace {

SymbolButton* headerButton(const QString& symbol, const QString& tip)
{
    auto* button = new SymbolButton(symbol, 13, {26, 26});
    button->setColor(Theme::textSecondary);
    PlainToolTip::set(*button, tip);
    return button;
}

// "Browser session ended" over the viewer, on the panel's background at 92 %.
class EndedOverlay : public QWidget {
public:
    explicit EndedOverlay(QWidget* parent)
        : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setSpacing(8);
        // This stretch and the one after the text share the spare height equally, which centres
        // the symbol and text vertically.
        column->addStretch();
        auto* symbol = new SymbolView(QStringLiteral("globe.badge.chevron.backward"), 22);
        symbol->setColor(Theme::textFaint);
        column->addWidget(symbol, 0, Qt::AlignHCenter);
        column->addWidget(new ThemedLabel(QStringLiteral("Browser session ended"), AppFonts::inter(12, QFont::Medium),
                                          Theme::textSecondary),
                          0, Qt::AlignHCenter);
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor fill = Theme::bg.on(this);
        // The remaining 8 % lets the last picture of the page shimmer through, as the overlay lies
        // over the web view and not in its place.
        fill.setAlphaF(0.92);
        painter.fillRect(rect(), fill);
    }
};

} // namespace

AgentLiveBrowserPanelView::AgentLiveBrowserPanelView(LiveBrowserSelection selection, bool ended, bool isExpanded,
                                                     Actions actions, NotificationHub* hub, QWidget* parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
    , m_ended(ended)
    , m_isExpanded(isExpanded)
    , m_actions(std::move(actions))
    , m_hub(hub)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(10, 10, 10, 10);
    header->setSpacing(8);
    m_globe = new SymbolView(QStringLiteral("globe"), 12);
    header->addWidget(m_globe);
    m_label = new TokenLabel;
    m_label->setFont(AppFonts::inter(12, QFont::Medium));
    m_label->setColor(Theme::textPrimary);
    header->addWidget(m_label);
    m_pill = new LiveStatusPill;
    header->addWidget(m_pill);
    // The stretch takes the free width and pushes the buttons to the right; the fixed 8 pixels
    // after it remain as a gap when a long label squeezes the stretch to nothing.
    header->addStretch(1);
    header->addSpacing(8);
    if (m_actions.onToggleExpand) {
        // Made without symbol or tip because setExpanded, called at the end of the constructor,
        // fills in both.
        m_expand = headerButton(QString(), QString());
        connect(m_expand, &QAbstractButton::clicked, this, [this] {
            if (m_actions.onToggleExpand)
                m_actions.onToggleExpand();
        });
        header->addWidget(m_expand);
    }
    m_openOutside = headerButton(QStringLiteral("safari"), QStringLiteral("Open the live browser in your default browser"));
    // The address is read from m_selection at the click, so a later setSelection is followed
    // without reconnecting.
    connect(m_openOutside, &QAbstractButton::clicked, this, [this] { AddressOpener::open(m_selection.url); });
    header->addWidget(m_openOutside);
    m_close = headerButton(QStringLiteral("xmark"), QStringLiteral("Close live view"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onClose)
            m_actions.onClose();
    });
    header->addWidget(m_close);
    column->addLayout(header);

    // A placeholder one pixel high that draws nothing itself: paintEvent fills its geometry with
    // the border colour.
    m_rule = new QWidget;
    m_rule->setFixedHeight(1);
    m_rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_rule);

    m_viewer = new QWidget;
    // The viewer is a plain QWidget, so its resizing and its black background are handled in
    // eventFilter instead of in a subclass.
    m_viewer->installEventFilter(this);
    m_overlay = new EndedOverlay(m_viewer);
    column->addWidget(m_viewer, 1);

    // Both calls come last because they write to the globe, label, pill, overlay and expand button
    // made above.
    syncHeader();
    setExpanded(m_isExpanded);
}

AgentLiveBrowserPanelView::~AgentLiveBrowserPanelView()
{
    // Left to Qt, the web view would go in the QWidget destructor, after m_selection and m_hub are
    // already destroyed, while its expiry callback still reads them through this. The member is
    // null before the deletion starts, and deleting a child takes it out of its parent, so it is
    // not deleted twice.
    delete std::exchange(m_webView, nullptr);
}

void AgentLiveBrowserPanelView::setSelection(const LiveBrowserSelection& selection)
{
    m_selection = selection;
    syncHeader();
    // Without a web view the stored selection is enough; an address that cannot be opened leaves
    // the current page in place while the header still changes.
    if (m_webView && AddressOpener::isOpenable(m_selection.url))
        m_webView->load(m_selection.url);
}

void AgentLiveBrowserPanelView::setEnded(bool ended)
{
    if (ended == m_ended)
        return;
    m_ended = ended;
    syncHeader();
}

void AgentLiveBrowserPanelView::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    // Without an expand action there is no button, and the call just records the state.
    if (!m_expand)
        return;
    m_expand->setSymbol(expanded ? QStringLiteral("arrow.down.right.and.arrow.up.left")
                                 : QStringLiteral("arrow.up.left.and.arrow.down.right"));
    PlainToolTip::set(*m_expand, expanded ? QStringLiteral("Show the chat again") : QStringLiteral("Expand to the full window"));
}

void AgentLiveBrowserPanelView::syncHeader()
{
    m_globe->setColor(m_ended ? Theme::textFaint : Theme::green);
    m_label->setText(liveBrowserAgentLabel(m_selection));
    m_pill->setStatus(LiveBrowserStatus::ofPanel(m_ended, m_selection.isHandoff));
    m_overlay->setVisible(m_ended);
    // The web view is made later than the overlay and would otherwise be stacked above it.
    m_overlay->raise();
}

void AgentLiveBrowserPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding and showing the panel again keeps the existing web view and its page. While none was
    // made, each show tries again.
    if (m_webView || !AddressOpener::isOpenable(m_selection.url))
        return;
    LiveViewCallbacks callbacks;
    // The session is read when the report comes: a report of the page names the session shown.
    callbacks.onExpired = [this] { LiveViewNotices::postExpired(m_hub, m_selection.sessionId); };
    // This callback needs no selection, so it captures the hub pointer alone and not the panel.
    callbacks.onAuthState = [hub = m_hub](const QString& host, bool authenticated) {
        LiveViewNotices::postAuthState(hub, host, authenticated);
    };
    m_webView = LiveWebViews::makeCast(m_selection.url, std::move(callbacks), m_viewer);
    if (m_webView) {
        // Qt does not show a child added to a parent that is already visible, and no resize need
        // follow, so both the show and the first layout are done by hand.
        m_webView->show();
        layoutViewer();
    }
}

bool AgentLiveBrowserPanelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewer) {
        if (event->type() == QEvent::Resize)
            layoutViewer();
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_viewer);
            painter.fillRect(m_viewer->rect(), Qt::black);
        }
    }
    // The event is not consumed, so the viewer still handles it after the layout or the black
    // fill.
    return QWidget::eventFilter(watched, event);
}

void AgentLiveBrowserPanelView::layoutViewer()
{
    const QRect area = m_viewer->rect();
    if (m_webView)
        m_webView->setGeometry(area);
    m_overlay->setGeometry(area);
    m_overlay->raise();
}

void AgentLiveBrowserPanelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
    // The rule is a direct child of the panel, so its geometry is already in the coordinates
    // painted here.
    painter.fillRect(m_rule->geometry(), Theme::border.on(this));
}
