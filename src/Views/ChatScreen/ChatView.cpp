/*
 * Stacks the header, transcript, banners and composer in one column and ties them to a chat model
 * and a screen model. Both public constructors end in the private one, which takes the models from
 * a store or builds its own. The views read the models by reference, model signals drive the
 * banners and the call sheet, and Dismiss writes back to the chat model. Showing lends the screen
 * model callbacks into this screen's message list and then makes it appear, and hiding makes it
 * disappear. Destruction ends that loan and removes the views before the models.
 */
#include "Views/ChatScreen/ChatView.h"


#include "Models/Artifacts/ArtifactPreviewSelection.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatReconnectingBanner.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Voice/VoiceCallView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Asks the supplier once and reduces its answer to text worth sending: "  hi\n" gives "hi", while
// a missing supplier, no answer or white space alone gives nullopt.
std::optional<QString> takeInitial(const std::function<std::optional<QString>()>& consumeInitial)
{
    if (!consumeInitial)
        return std::nullopt;
    const std::optional<QString> text = consumeInitial();
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

ChatView::ChatView(ChatBackend backend, ConsumeInitial consumeInitial, ChatModelStore& store, QWidget* parent)
    : ChatView(std::move(backend), takeInitial(consumeInitial), &store, std::nullopt, parent)
{
}

ChatView::ChatView(ChatBackend backend, ConsumeInitial consumeInitial, ChatModelStore::Services services,
                   QWidget* parent)
    : ChatView(std::move(backend), takeInitial(consumeInitial), nullptr, std::move(services), parent)
{
}

// Needs either a store or services: without a store, services is dereferenced unchecked. The
// initialisers run in the order the header declares the members, and m_chat reads m_backend and
// m_initialMessage, m_screen reads m_chat, and m_list reads both models, so those declarations
// must keep their order.
ChatView::ChatView(ChatBackend backend, std::optional<QString> initialMessage, ChatModelStore* store,
                   std::optional<ChatModelStore::Services> services, QWidget* parent)
    : QWidget(parent)
    , m_backend(std::move(backend))
    , m_initialMessage(std::move(initialMessage))
    , m_chat(store ? store->open(m_backend, m_initialMessage)
                   : std::make_shared<ChatViewModel>(m_backend, m_initialMessage, services->chat))
    , m_screen(store ? store->screen(m_chat) : std::make_shared<ChatScreenModel>(*m_chat, services->screen))
    , m_list(std::make_unique<MessageListModel>(*m_chat, MessageListModel::Services{m_screen->artifactPreviews()}))
{
    m_list->setRenderWindow(m_screen->renderWindow());
    // Artifacts open through the message list (its preview sheet, the side panel); web
    // links through the screen, whose images the list's preview shows.
    m_list->setOpeners({}, [screen = m_screen.get()](const QUrl& url) { screen->openWebLink(url); });
    // Comes after m_list exists, because the lent callbacks hold a raw pointer to it.
    lendToScreen();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new ChatHeaderView(*m_screen);
    column->addWidget(m_header);
    // The header makes room for the main window's controls while its sidebar is folded away.
    const auto sidebarCollapsed = ShellPreferences::sidebarCollapsed();
    m_header->setSidebarCollapsed(sidebarCollapsed.value());
    sidebarCollapsed.observe(this, [this, sidebarCollapsed] { setSidebarCollapsed(sidebarCollapsed.value()); });

    m_transcript = new ChatTranscriptView(*m_list);
    // The stretch of 1 gives the transcript the height the other rows leave over.
    column->addWidget(m_transcript, 1);

    m_reconnecting = new ChatReconnectingBanner;
    m_reconnecting->setObjectName(QStringLiteral("reconnectingBanner"));
    auto* reconnectingHolder = new QHBoxLayout;
    reconnectingHolder->setContentsMargins(0, 6, 0, 6);
    reconnectingHolder->addWidget(m_reconnecting, 0, Qt::AlignHCenter);
    column->addLayout(reconnectingHolder);

    m_error = new QWidget;
    // The style sheet in applyPalette selects the banner by this name, so the two must change
    // together.
    m_error->setObjectName(QStringLiteral("chatError"));
    m_error->setAttribute(Qt::WA_StyledBackground);
    auto* errorRow = new QHBoxLayout(m_error);
    errorRow->setContentsMargins(12, 5, 12, 5);
    m_errorText = new PlainLabel;
    m_errorText->setWordWrap(true);
    m_errorText->setFont(AppFonts::inter(11));
    errorRow->addWidget(m_errorText, 1);
    auto* dismiss = new QToolButton;
    dismiss->setText(dismissText);
    dismiss->setAutoRaise(true);
    dismiss->setFont(AppFonts::inter(11));
    dismiss->setCursor(Qt::PointingHandCursor);
    m_dismiss = dismiss;
    errorRow->addWidget(dismiss);
    auto* errorHolder = new QHBoxLayout;
    errorHolder->setContentsMargins(16, 0, 16, 0);
    errorHolder->addWidget(m_error);
    column->addLayout(errorHolder);

    auto* composerHolder = new QHBoxLayout;
    composerHolder->setContentsMargins(16, 8, 16, 16);
    // The tools are the screen model's (a team chat's read and save the team's settings
    // through its team menu).
    m_composer = new ChatComposerView(*m_chat, m_screen->tools(), m_screen->makeVoiceInput());
    m_composer->setMaximumWidth(760);
    composerHolder->addWidget(m_composer);
    column->addLayout(composerHolder);

    // Dismiss does not hide the banner itself: clearing the error in the model raises
    // errorChanged, and syncBanners then hides it.
    connect(m_dismiss, &QAbstractButton::clicked, this, [this] { m_chat->setError(std::nullopt); });
    connect(m_screen.get(), &ChatScreenModel::showCallChanged, this, &ChatView::syncCall);
    connect(m_chat.get(), &ChatViewModel::errorChanged, this, &ChatView::syncBanners);
    connect(m_chat.get(), &ChatViewModel::isReconnectingChanged, this, &ChatView::syncBanners);
    // The signals report later changes, but a chat model from the store may already be
    // reconnecting or hold an error, so the banners are set once here.
    syncBanners();
    applyPalette();
}

// The transcript and its list model go before the chat model they read.
ChatView::~ChatView()
{
    // A kept chat model outlives the screen: it stops here even without a hide first (unless a
    // newer screen of the chat shows it now), and the kept screen model lets go of what this
    // screen lent it.
    if (m_appeared)
        m_screen->disappear();
    // Must come before m_list goes, since the lent callbacks point into it. Passing this names the
    // loan to end, the same key that lendToScreen gave.
    m_screen->takeBack(this);
    // The child widgets are deleted by hand because QWidget's destructor would do so after the
    // model members are gone. The call sheet comes first: its destroyed signal still runs the
    // handler from syncCall, which uses the screen model.
    delete m_call;
    delete m_composer;
    delete m_transcript;
    delete m_header;
    m_list.reset();
    m_screen.reset();
    m_chat.reset();
}

void ChatView::syncCall()
{
    // Nothing happens when the request was withdrawn or a sheet is already open, so a repeated
    // signal cannot start a second call.
    if (!m_screen->showCall() || m_call)
        return;
    // A new call per sheet; the sheet hangs up as it goes and clears the request.
    m_call = new VoiceCallView(m_screen->displayName(), m_screen->avatarUrl(), m_screen->makeCall(), this);
    // Closing deletes the sheet, which is what raises destroyed and so clears the request. By then
    // the QPointer m_call is already null, and the next request can open a new sheet.
    m_call->setAttribute(Qt::WA_DeleteOnClose);
    m_call->setWindowModality(Qt::WindowModal);
    connect(m_call, &QObject::destroyed, this, [screen = m_screen.get()] { screen->setShowCall(false); });
    m_call->show();
}

QString ChatView::title() const
{
    return m_screen->displayName();
}

void ChatView::setMemoryPanelMaker(std::function<QWidget*(const QString& agentId, const QString& agentName)> make)
{
    m_header->setMemoryPanelMaker(std::move(make));
}

void ChatView::setTeamMemoryPanelMaker(ChatHeaderView::TeamMemoryPanelMaker make)
{
    m_header->setTeamMemoryPanelMaker(std::move(make));
}

void ChatView::setCalendarPanelMaker(ChatHeaderView::AgentPanelMaker make)
{
    m_header->setCalendarPanelMaker(std::move(make));
}

void ChatView::setMetricsPanelMaker(ChatHeaderView::AgentPanelMaker make)
{
    m_header->setMetricsPanelMaker(std::move(make));
}

void ChatView::setPhonePanelMaker(ChatHeaderView::AgentPanelMaker make)
{
    m_header->setPhonePanelMaker(std::move(make));
}

void ChatView::setEmailPanelMaker(ChatHeaderView::AgentPanelMaker make)
{
    m_header->setEmailPanelMaker(std::move(make));
}

void ChatView::setServicesPanelMaker(ChatHeaderView::AgentPanelMaker make)
{
    m_header->setServicesPanelMaker(std::move(make));
}

void ChatView::setContactsPanelMaker(ChatHeaderView::AgentPanelMaker make)
{
    m_header->setContactsPanelMaker(std::move(make));
}

// Hands the panel to both models, so that links and artifacts reach the same one. A null panel is
// accepted and merely leaves out the connection.
void ChatView::setSidePanel(SidePanelModel* panel)
{
    m_screen->setSidePanel(panel);
    m_list->setSidePanel(panel);
    if (panel)
        connect(panel, &SidePanelModel::contentChanged, m_header, &ChatHeaderView::refreshBrowserPill);
    // contentChanged tells of later changes, so the pill is brought up to date here for the panel
    // just set or removed.
    m_header->refreshBrowserPill();
}

void ChatView::setSidebarCollapsed(bool collapsed)
{
    m_header->setSidebarCollapsed(collapsed);
}

void ChatView::lendToScreen()
{
    // The callbacks capture the bare list pointer rather than this screen, so they are valid as
    // long as m_list is. The destructor calls takeBack before it resets the list.
    m_screen->lend(
        this,
        [list = m_list.get()](const ChatArtifactReference& image) {
            list->setArtifactPreview(ArtifactPreviewSelection{0, image, std::nullopt});
        },
        [list = m_list.get()](const ChatMessage& message, const MessagePresentation& presentation) {
            return list->artifactOpenAction(message, presentation);
        });
}

void ChatView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Lends again on each showing, because another screen on the same kept model may have lent its
    // own callbacks meanwhile. It comes before appear so that the model starts with this screen's.
    lendToScreen();
    m_appeared = true;
    m_screen->appear();
}

void ChatView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Cleared so that the destructor does not call disappear a second time for a screen that was
    // hidden first.
    m_appeared = false;
    m_screen->disappear();
}

// The preview of an image or an artifact, a window-modal sheet; closing it clears the
// selection.
void ChatView::syncBanners()
{
    m_reconnecting->setVisible(m_chat->isReconnecting());
    const std::optional<QString> error = m_chat->error();
    m_errorText->setText(error.value_or(QString()));
    // Visibility follows whether an error is set, not its text, so an error with an empty string
    // still shows the banner.
    m_error->setVisible(error.has_value());
}

void ChatView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}

void ChatView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

// Rebuilds the error banner's colours: white text on red at 0.8 opacity, which the style sheet
// receives as #ccff0000 (0.8 of 255 is 204, hex cc). It sets palettes on child widgets and not on
// the screen, so calling it from changeEvent does not trigger itself again.
void ChatView::applyPalette()
{
    QPalette white = m_errorText->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    white.setColor(QPalette::ButtonText, Qt::white);
    m_errorText->setPalette(white);
    m_dismiss->setPalette(white);
    QColor red(Qt::red);
    red.setAlphaF(0.8f);
    // HexArgb keeps the alpha in the colour's name; the default format would drop it and make the
    // banner opaque. The #chatError selector keeps background and radius off the text and button
    // inside.
    m_error->setStyleSheet(QStringLiteral("#chatError { background: %1; border-radius: 11px; }").arg(red.name(QColor::HexArgb)));
}
