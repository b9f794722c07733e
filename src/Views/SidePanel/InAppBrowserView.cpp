/*
 * Joins a toolbar, a find bar and a page area to one BrowserModel. Buttons and fields call the
 * model, and its change signals come back through the sync methods, which update the controls; the
 * constructor pulls the first state by hand, since no signal has come yet. The first show makes
 * the web view and then opens the start address, in that order. The page area has no layout:
 * layoutWebArea stacks the web view, the placeholder over it and the progress bar on top. The view
 * owns the model and deletes the web view before it.
 */
#include "Views/SidePanel/InAppBrowserView.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/BrowserModel.h"
#include "Views/SidePanel/BrowserAddressField.h"
#include "Views/SidePanel/BrowserProgressBar.h"
#include "Views/Web/WebPageFactory.h"
#include "Views/Web/WebPages.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <utility>

namespace {

SymbolButton* navButton(const QString& symbol, const QString& tip = {})
{
    auto* button = new SymbolButton(symbol, 13, {26, 26});
    button->setColor(Theme::textSecondary);
    if (!tip.isEmpty())
        PlainToolTip::set(*button, tip);
    return button;
}

// The web pages' module's web view, asking where to save a download over the window the
// browser is in.
QWidget* moduleWebView(BrowserModel& model, QWidget* parent)
{
    // Without a factory there is no web view; showEvent accepts the null, and the toolbar works on
    // without a page.
    WebPageFactory* factory = WebPages::factory();
    if (!factory)
        return nullptr;
    BrowserDownloadHooks downloads;
    // Runs when the page wants to save a file. A suggested name of report.pdf is offered inside
    // the user's download folder, and a cancelled dialog returns an empty path.
    downloads.choosePath = [parent](const QString& suggested) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        return QFileDialog::getSaveFileName(DialogHost::of(parent), QStringLiteral("Save Download"),
                                            folder + QLatin1Char('/') + suggested);
    };
    return factory->makeBrowserView(model, std::move(downloads), parent);
}

InAppBrowserView::WebViewMaker& defaultMaker()
{
    // A static inside the function is made at its first use, so the maker can be set during
    // start-up whatever order other statics are initialised in. It is empty until one is set.
    static InAppBrowserView::WebViewMaker maker;
    return maker;
}

} // namespace

void InAppBrowserView::setDefaultWebViewMaker(WebViewMaker maker)
{
    // Affects views constructed afterwards; existing ones hold their own copy of the maker they
    // chose.
    defaultMaker() = std::move(maker);
}

// The model must not be null, as it is used without a check. The web view's maker is chosen here
// and called at the first show: the argument if it is set, else the default, else the web pages'
// module.
InAppBrowserView::InAppBrowserView(BrowserSelection selection, BrowserModel* model, bool isExpanded,
                                   qreal chromeLeadingInset, Actions actions, WebViewMaker makeWebView, QWidget* parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
    , m_model(model)
    , m_isExpanded(isExpanded)
    , m_inset(chromeLeadingInset)
    , m_actions(std::move(actions))
    , m_makeWebView(makeWebView     ? std::move(makeWebView)
                    : defaultMaker() ? defaultMaker()
                                     : WebViewMaker(&moduleWebView))
{
    // The view takes the model over, so the model is destroyed with it.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolbar());
    column->addWidget(buildFindBar());
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The name is how paintEvent finds this line again to colour it, as no member points to it.
    line->setObjectName(QStringLiteral("browserDivider"));
    column->addWidget(line);
    m_webArea = new QWidget;
    m_webArea->installEventFilter(this);
    m_placeholder = new QWidget(m_webArea);
    m_placeholder->installEventFilter(this);
    auto* placeholder = new QVBoxLayout(m_placeholder);
    placeholder->setSpacing(8);
    placeholder->addStretch();
    auto* globe = new SymbolView(QStringLiteral("globe"), 28);
    globe->setColor(Theme::textFaint);
    placeholder->addWidget(globe, 0, Qt::AlignHCenter);
    placeholder->addWidget(new ThemedLabel(QStringLiteral("Search or enter address"), AppFonts::inter(12), Theme::textFaint),
                           0, Qt::AlignHCenter);
    placeholder->addStretch();
    // A child of the page area outside any layout, so it lies over the top of the page and does
    // not push it down when it appears.
    m_progress = new BrowserProgressBar(m_webArea);
    column->addWidget(m_webArea, 1);

    m_addressField->edit()->setText(m_selection.url ? m_selection.url->toString() : QString());
    m_addressField->edit()->setCursorPosition(0);

    // A QShortcut works for the whole window by default, so both keys also act while the focus is
    // outside this view. Qt maps CTRL to the Command key on macOS.
    auto* findKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(findKey, &QShortcut::activated, this, &InAppBrowserView::toggleFind);
    auto* addressKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(addressKey, &QShortcut::activated, this, [this] {
        addressEdit()->setFocus(Qt::ShortcutFocusReason);
        addressEdit()->selectAll();
    });

    connect(m_model, &BrowserModel::canGoBackChanged, this, &InAppBrowserView::syncNavigation);
    connect(m_model, &BrowserModel::canGoForwardChanged, this, &InAppBrowserView::syncNavigation);
    connect(m_model, &BrowserModel::isLoadingChanged, this, &InAppBrowserView::syncLoading);
    connect(m_model, &BrowserModel::progressChanged, this,
            [this] { m_progress->setProgress(m_model->progress()); });
    connect(m_model, &BrowserModel::urlChanged, this, &InAppBrowserView::syncURL);
    syncNavigation();
    syncLoading();
    // Placeholder and icon are set directly, because syncURL would also report to onURLChange and
    // could replace the start address just written into the field.
    m_placeholder->setVisible(!m_model->url());
    m_addressField->icon()->setName(QStringLiteral("globe"));
}

ThemedLineEdit* InAppBrowserView::addressEdit() const
{
    return m_addressField->edit();
}

QWidget* InAppBrowserView::buildToolbar()
{
    m_toolbar = new QWidget;
    auto* row = new QHBoxLayout(m_toolbar);
    // The inset widens the left margin alone, and the sum is cut to whole pixels: 70.5 gives 80.
    row->setContentsMargins(int(10 + m_inset), 10, 10, 10);
    row->setSpacing(8);
    m_back = navButton(QStringLiteral("chevron.backward"));
    m_forward = navButton(QStringLiteral("chevron.forward"));
    m_reload = navButton(QStringLiteral("arrow.clockwise"));
    m_addressField = new BrowserAddressField;
    m_find = navButton(QStringLiteral("magnifyingglass"));
    // Made without a symbol; setExpanded below supplies symbol and tip, so it has to run after
    // this line.
    m_expand = navButton(QString());
    m_openOutside = navButton(QStringLiteral("safari"), openOutsideTip);
    m_close = navButton(QStringLiteral("xmark"), QStringLiteral("Close browser"));
    // The casts give the list a single element type, which the loop needs to deduce it from
    // different pointer classes.
    for (QWidget* control : {static_cast<QWidget*>(m_back), static_cast<QWidget*>(m_forward),
                             static_cast<QWidget*>(m_reload)})
        row->addWidget(control);
    row->addWidget(m_addressField, 1);
    for (QWidget* control : {static_cast<QWidget*>(m_find), static_cast<QWidget*>(m_expand),
                             static_cast<QWidget*>(m_openOutside), static_cast<QWidget*>(m_close)})
        row->addWidget(control);
    setExpanded(m_isExpanded);

    connect(m_back, &QAbstractButton::clicked, this, [this] { m_model->goBack(); });
    connect(m_forward, &QAbstractButton::clicked, this, [this] { m_model->goForward(); });
    connect(m_reload, &QAbstractButton::clicked, this, [this] { m_model->reloadOrStop(); });
    connect(m_addressField->edit(), &QLineEdit::returnPressed, this, &InAppBrowserView::commitAddress);
    connect(m_find, &QAbstractButton::clicked, this, &InAppBrowserView::toggleFind);
    connect(m_expand, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onToggleExpand)
            m_actions.onToggleExpand();
    });
    connect(m_openOutside, &QAbstractButton::clicked, this, &InAppBrowserView::openOutside);
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onClose)
            m_actions.onClose();
    });
    return m_toolbar;
}

QWidget* InAppBrowserView::buildFindBar()
{
    m_findBar = new QWidget;
    auto* row = new QHBoxLayout(m_findBar);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(8);
    auto* icon = new SymbolView(QStringLiteral("magnifyingglass"), 11);
    icon->setColor(Theme::textFaint);
    row->addWidget(icon);
    m_findField = new ThemedLineEdit(QStringLiteral("Find in page"), AppFonts::inter(12));
    row->addWidget(m_findField, 1);
    m_findPrevious = navButton(QStringLiteral("chevron.up"));
    m_findNext = navButton(QStringLiteral("chevron.down"));
    row->addWidget(m_findPrevious);
    row->addWidget(m_findNext);
    m_findDone = new QPushButton(QStringLiteral("Done"));
    m_findDone->setFlat(true);
    m_findDone->setFont(AppFonts::inter(11));
    m_findDone->setCursor(Qt::PointingHandCursor);
    // A click on Done does not draw the focus away from the field being used.
    m_findDone->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_findDone->palette();
    palette.setColor(QPalette::ButtonText, Theme::textSecondary.on(this));
    m_findDone->setPalette(palette);
    row->addWidget(m_findDone);
    // Hidden explicitly, so that isHidden is true and the first toggleFind opens the bar.
    m_findBar->hide();

    // Return and the down button search forwards, the up button backwards, with the text read at
    // that moment.
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { m_model->find(m_findField->text(), true); });
    connect(m_findNext, &QAbstractButton::clicked, this, [this] { m_model->find(m_findField->text(), true); });
    connect(m_findPrevious, &QAbstractButton::clicked, this, [this] { m_model->find(m_findField->text(), false); });
    // Done empties the field as well, whereas closing the bar through toggleFind keeps the text
    // for the next opening. The update removes the bar's background, which this view paints.
    connect(m_findDone, &QAbstractButton::clicked, this, [this] {
        m_findBar->hide();
        m_findField->clear();
        update();
    });
    return m_findBar;
}

void InAppBrowserView::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    m_expand->setSymbol(expanded ? QStringLiteral("arrow.down.right.and.arrow.up.left")
                                 : QStringLiteral("arrow.up.left.and.arrow.down.right"));
    PlainToolTip::set(*m_expand, expanded ? QStringLiteral("Show the chat again") : QStringLiteral("Expand to the full window"));
}

void InAppBrowserView::setChromeLeadingInset(qreal inset)
{
    m_inset = inset;
    m_toolbar->layout()->setContentsMargins(int(10 + inset), 10, 10, 10);
}

// Tests isHidden and not isVisible, because isVisible is also false while the whole window is
// hidden. The update redraws the bar's background and the divider, both painted by this view at
// positions that have moved.
void InAppBrowserView::toggleFind()
{
    // Opening the bar leaves the focus where it is.
    m_findBar->setVisible(m_findBar->isHidden());
    update();
}

void InAppBrowserView::commitAddress()
{
    m_model->loadAddress(addressEdit()->text());
    // Giving up the focus lets syncURL write the page's address into the field again; it leaves a
    // focused field untouched.
    addressEdit()->clearFocus();
    // In an inactive window the edit gets no FocusOut event to trigger a repaint, so the outline
    // is refreshed here.
    m_addressField->update();
}

void InAppBrowserView::openOutside()
{
    // The page's present address comes first, then the one the view was opened with; with neither,
    // the click does nothing.
    const std::optional<QUrl> url = m_model->url() ? m_model->url() : m_selection.url;
    if (url)
        AddressOpener::open(*url);
}

void InAppBrowserView::syncNavigation()
{
    m_back->setEnabled(m_model->canGoBack());
    m_forward->setEnabled(m_model->canGoForward());
}

void InAppBrowserView::syncLoading()
{
    const bool loading = m_model->isLoading();
    m_reload->setSymbol(loading ? QStringLiteral("xmark") : QStringLiteral("arrow.clockwise"));
    // The progress is set before the bar is shown, so it does not appear with the fraction of an
    // earlier load.
    m_progress->setProgress(m_model->progress());
    m_progress->setVisible(loading);
    m_progress->raise();
}

// Only the text waits while the owner types: the icon, the placeholder and the report to
// onURLChange follow the page regardless. The report comes last, when the controls are already up
// to date, and is also made when there is no address.
void InAppBrowserView::syncURL()
{
    const std::optional<QUrl>& url = m_model->url();
    // What the owner is typing stays; once committed, the field follows the page again.
    if (url && !m_addressField->isFocused()) {
        addressEdit()->setText(url->toString());
        addressEdit()->setCursorPosition(0); // a long address shows from its host, not its end
    }
    // Exactly "https": a scheme in capitals is not the page's own.
    const bool secure = url && url->scheme() == QLatin1String("https");
    m_addressField->icon()->setName(secure ? QStringLiteral("lock.fill") : QStringLiteral("globe"));
    m_placeholder->setVisible(!url);
    if (m_actions.onURLChange)
        m_actions.onURLChange(url);
}

InAppBrowserView::~InAppBrowserView()
{
    // The model is a child made before the web view, so Qt would delete it first.
    delete std::exchange(m_webView, nullptr);
}

void InAppBrowserView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    // Set before the maker runs, so there is one attempt for the life of the view, even if it
    // gives no web view.
    m_shownOnce = true;
    // With no page to open, the owner can type an address at once; otherwise the focus is left
    // alone.
    if (!m_selection.url)
        addressEdit()->setFocus(Qt::OtherFocusReason);
    m_webView = m_makeWebView(*m_model, m_webArea);
    if (m_webView) {
        // The newest child is stacked on top, so it is moved beneath the placeholder and the
        // progress bar. It also needs its own show, as the parent is already visible.
        m_webView->lower();
        m_webView->show();
        layoutWebArea();
    }
    // Comes after the maker so that the web view, if there is one, is already attached to the
    // model when the first address opens.
    if (m_selection.url)
        m_model->open(*m_selection.url);
}

bool InAppBrowserView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_webArea && event->type() == QEvent::Resize)
        layoutWebArea();
    // The opaque fill hides the web view beneath the placeholder until the model has an address.
    // The placeholder's labels are children and are painted after it.
    if (watched == m_placeholder && event->type() == QEvent::Paint) {
        QPainter painter(m_placeholder);
        painter.fillRect(m_placeholder->rect(), Theme::bg.on(m_placeholder));
    }
    return QWidget::eventFilter(watched, event);
}

void InAppBrowserView::layoutWebArea()
{
    const QRect area = m_webArea->rect();
    if (m_webView)
        m_webView->setGeometry(area);
    m_placeholder->setGeometry(area);
    // Spans the full width at a fixed height of 3 pixels; the fraction loaded is drawn inside the
    // bar and does not change its size.
    m_progress->setGeometry(0, 0, area.width(), BrowserProgressBar::barHeight);
    m_progress->raise();
}

void InAppBrowserView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::bg.on(this));
    if (m_findBar->isVisible())
        painter.fillRect(m_findBar->geometry(), Theme::surface.on(this));
    // The divider and the find bar are direct children, so their geometries can be filled in this
    // view's coordinates. Both are painted here after the background, which would otherwise cover
    // them.
    const QWidget* divider = findChild<QWidget*>(QStringLiteral("browserDivider"));
    if (divider)
        painter.fillRect(divider->geometry(), Theme::border.on(this));
}
