/*
 * Shows one artifact under a header of buttons and replaces the body whenever the model reports a
 * change. The constructor builds the header, the notice line and a first body from the model's
 * present state; loading starts only when the view is first shown, and the model's signals then
 * lead back to showContent() and syncNotice(). Bodies are rebuilt rather than updated, so the
 * pointers into them are reset each time. The exception is the PDF or video widget, which is made
 * once and moved from one body to the next.
 */
#include "Views/Artifacts/ChatArtifactPreviewView.h"

#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "Views/Artifacts/ArtifactMedia.h"
#include "Views/Artifacts/ArtifactMediaFactory.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Artifacts/ArtifactTableView.h"
#include "Views/Media/ChatRemoteImage.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* headerButton(const QString& symbol, const QString& tooltip, QWidget* owner)
{
    // The owner serves only to find the icon colour; the button has no parent until a layout takes
    // it in.
    auto* button = new QToolButton;
    button->setIcon(Symbols::icon(symbol, Theme::textSecondary.on(owner), 14));
    PlainToolTip::set(*button, tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ChatArtifactPreviewView::ChatArtifactPreviewView(std::unique_ptr<ArtifactPreviewModel> model, Style style,
                                                 bool isExpanded, std::function<void()> onClose,
                                                 std::function<void()> onToggleExpand, RemoteImageStore* store,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_style(style)
    , m_isExpanded(isExpanded)
    , m_onClose(std::move(onClose))
    , m_onToggleExpand(std::move(onToggleExpand))
    , m_store(store)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Widgets stack in the order they are added, so the header goes in before the notice and the
    // body. It also makes m_save, which showContent() shows or hides.
    buildHeader();
    m_notice = new PlainLabel;
    m_notice->setWordWrap(true);
    m_notice->setFont(AppFonts::inter(11));
    m_notice->setContentsMargins(16, 6, 16, 6);
    m_notice->hide();
    m_column->addWidget(m_notice);
    connect(m_model.get(), &ArtifactPreviewModel::changed, this, &ChatArtifactPreviewView::showContent);
    connect(m_model.get(), &ArtifactPreviewModel::noticeChanged, this, &ChatArtifactPreviewView::syncNotice);
    // No signal announces the state the model starts in, so the first body is built by a direct
    // call.
    showContent();
}

// Defined here, where ArtifactPreviewModel is a complete type, which the unique_ptr holding it
// needs in order to delete it.
ChatArtifactPreviewView::~ChatArtifactPreviewView() = default;

void ChatArtifactPreviewView::setSaveLocationChooser(std::function<QString(const QString&)> choose)
{
    m_chooseSaveLocation = std::move(choose);
}

QSize ChatArtifactPreviewView::sizeHint() const
{
    // A sheet asks for a size of its own; in the other style the layout decides.
    return m_style == Style::sheet ? QSize(980, 680) : QWidget::sizeHint();
}

QSize ChatArtifactPreviewView::minimumSizeHint() const
{
    return m_style == Style::sheet ? QSize(560, 420) : QWidget::minimumSizeHint();
}

void ChatArtifactPreviewView::buildHeader()
{
    const ChatArtifactReference& artifact = m_model->artifact();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("artifactPreviewHeader"));
    auto* row = new QHBoxLayout(header);
    const int pad = m_style == Style::sheet ? 16 : 12;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(10);
    auto* icon = new SymbolView(m_model->icon(), 16);
    icon->setColor(Theme::accent);
    row->addWidget(icon);
    auto* name = new PlainLabel(artifact.name);
    name->setFont(AppFonts::inter(14, QFont::DemiBold));
    name->setMinimumWidth(40);
    // The name's own width is ignored, so a long file name cannot widen the preview: it takes the
    // space the buttons leave, down to the minimum of 40.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(name, 1);

    // Sharing and opening externally both need an address; an artifact without one gets neither
    // button.
    if (artifact.url) {
        auto* share = headerButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Share"), this);
        share->setPopupMode(QToolButton::InstantPopup);
        m_shareMenu = new QMenu(share);
        // The address is copied into the action, which therefore does not depend on the model's
        // artifact when it is triggered later.
        const QUrl url = *artifact.url;
        m_shareMenu->addAction(QStringLiteral("Copy Address"), this, [url] {
            QGuiApplication::clipboard()->clear();
            QGuiApplication::clipboard()->setText(url.toString());
        });
        m_shareMenu->addAction(QStringLiteral("Open in Browser"), this, [this] { m_model->openExternally(); });
        share->setMenu(m_shareMenu);
        m_share = share;
        row->addWidget(share);
    }
    m_save = headerButton(QStringLiteral("square.and.arrow.down"), QStringLiteral("Save to disk"), this);
    connect(m_save, &QAbstractButton::clicked, this, &ChatArtifactPreviewView::saveToDisk);
    row->addWidget(m_save);
    if (artifact.url) {
        if (m_style == Style::sheet) {
            auto* open = new QPushButton(QStringLiteral("Open externally"));
            open->setCursor(Qt::PointingHandCursor);
            m_openExternally = open;
        } else {
            m_openExternally =
                headerButton(QStringLiteral("arrow.up.forward.square"), QStringLiteral("Open externally"), this);
        }
        connect(m_openExternally, &QAbstractButton::clicked, this, [this] { m_model->openExternally(); });
        row->addWidget(m_openExternally);
    }
    if (m_style == Style::sheet) {
        auto* done = new QPushButton(QStringLiteral("Done"));
        done->setDefault(true);
        done->setCursor(Qt::PointingHandCursor);
        QPalette palette = done->palette();
        palette.setColor(QPalette::Button, Theme::accent.on(this));
        palette.setColor(QPalette::ButtonText, Theme::inkText.on(this));
        done->setPalette(palette);
        m_close = done;
    } else {
        // In this style the expand button appears only if the caller can act on it, which is why
        // syncExpand() has to cope with there being none.
        if (m_onToggleExpand) {
            // The tooltip is left empty here because syncExpand() sets it, along with the icon
            // that fits the current state.
            m_expand = headerButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), QString(), this);
            syncExpand();
            connect(m_expand, &QAbstractButton::clicked, this, [this] { m_onToggleExpand(); });
            row->addWidget(m_expand);
        }
        m_close = headerButton(QStringLiteral("xmark"), QStringLiteral("Close"), this);
    }
    connect(m_close, &QAbstractButton::clicked, this, &ChatArtifactPreviewView::close);
    row->addWidget(m_close);
    m_column->addWidget(header);
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("artifactPreviewRule"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::border.on(this).name()));
    m_column->addWidget(line);
}

void ChatArtifactPreviewView::setExpanded(bool expanded)
{
    // Only records the state and redraws the button. The toggle callback is not called, so the
    // owner can use this from within that callback without a loop.
    m_isExpanded = expanded;
    syncExpand();
}

void ChatArtifactPreviewView::syncExpand()
{
    if (!m_expand)
        return;
    const QString symbol = m_isExpanded ? QStringLiteral("arrow.down.right.and.arrow.up.left")
                                        : QStringLiteral("arrow.up.left.and.arrow.down.right");
    const QString tip = m_isExpanded ? QStringLiteral("Show the chat again") : QStringLiteral("Expand to the full window");
    m_expand->setIcon(Symbols::icon(symbol, Theme::textSecondary.on(this), 14));
    PlainToolTip::set(*m_expand, tip);
    m_expand->setAccessibleName(tip);
}

QList<QAbstractButton*> ChatArtifactPreviewView::headerButtons() const
{
    QList<QAbstractButton*> out;
    // The list follows the order of the buttons in the header. Some of them exist only for certain
    // styles or artifacts, hence the null check. isHidden() is asked rather than isVisible(),
    // which would be false for every button while the preview itself is off screen.
    for (QAbstractButton* button : {m_share, m_save, m_openExternally, m_expand, m_close})
        if (button && !button->isHidden())
            out.append(button);
    return out;
}

void ChatArtifactPreviewView::close()
{
    // A close callback takes the place of closing the window: the window is closed only when no
    // callback was given.
    if (m_onClose)
        m_onClose();
    else if (window())
        window()->close();
}

void ChatArtifactPreviewView::saveToDisk()
{
    const QString suggested = m_model->suggestedFileName();
    // A chooser that has been set replaces the file dialog entirely; both start from the suggested
    // name, and an empty path from either means that nothing is saved.
    const QString path = m_chooseSaveLocation ? m_chooseSaveLocation(suggested)
                                              : QFileDialog::getSaveFileName(this, QStringLiteral("Save"), suggested);
    if (path.isEmpty())
        return;
    auto saving = m_model->save(path);
}

void ChatArtifactPreviewView::syncNotice()
{
    const std::optional<QString>& notice = m_model->notice();
    m_notice->setText(notice.value_or(QString()));
    QPalette palette = m_notice->palette();
    palette.setColor(QPalette::WindowText, Theme::danger.on(this));
    m_notice->setPalette(palette);
    // Visibility depends on whether a notice is set, not on its text, so clearing it in the model
    // also gives its space back to the body.
    m_notice->setVisible(notice.has_value());
}

QWidget* ChatArtifactPreviewView::unavailable(const QString& symbol, const QString& title, const QString& text)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(8);
    auto* icon = new SymbolView(symbol, 34);
    icon->setColor(Theme::textFaint);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    // These two members point into the box being built, so they are valid only as long as it is
    // the body; showContent() resets them before each rebuild.
    m_unavailableTitle = new PlainLabel(title);
    m_unavailableTitle->setFont(AppFonts::inter(15, QFont::DemiBold));
    m_unavailableTitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_unavailableTitle);
    m_unavailableText = new PlainLabel(text);
    m_unavailableText->setWordWrap(true);
    m_unavailableText->setAlignment(Qt::AlignCenter);
    m_unavailableText->setFont(AppFonts::inter(12));
    QPalette palette = m_unavailableText->palette();
    palette.setColor(QPalette::WindowText, Theme::textSecondary.on(this));
    m_unavailableText->setPalette(palette);
    column->addWidget(m_unavailableText);
    return box;
}

QWidget* ChatArtifactPreviewView::scrolled(QWidget* inner, int padding)
{
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(inner);
    // The stretch takes up spare height, so short content stays at the top instead of being spread
    // over the view.
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the viewport's width, so the content has to fit or wrap to it; with the
    // sideways scroll bar off, only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which switches background filling on for the widget it is
    // given. Left on, it would cover the background that paintEvent() draws.
    holder->setAutoFillBackground(false);
    return scroll;
}

QWidget* ChatArtifactPreviewView::media(QWidget* (ArtifactMediaFactory::*make)(const QString&), const QString& path,
                                        const QMargins& margins)
{
    // The maker and the path matter only until a widget has been made; later calls put that same
    // widget into a new holder, so the file is not opened again. If the module cannot be loaded,
    // m_media stays null and the next call tries again.
    if (!m_media) {
        ArtifactMediaFactory* factory = ArtifactMedia::factory();
        if (!factory) {
            qWarning("the artifact preview cannot show the file: %s", qPrintable(ArtifactMedia::errorString()));
            return unavailable(QStringLiteral("exclamationmark.triangle"), unavailableTitleText, ArtifactMedia::errorString());
        }
        m_media = (factory->*make)(path);
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->addWidget(m_media);
    // Changing a widget's parent hides it, so a widget carried over from an earlier body has to be
    // shown again.
    m_media->show();
    return content;
}

void ChatArtifactPreviewView::showContent()
{
    if (m_content) {
        m_column->removeWidget(m_content);
        // The document or the playing video outlives a content change: it is kept aside.
        if (m_media && m_content->isAncestorOf(m_media))
            m_media->setParent(this);
        // Deletion waits for the event loop, so a widget of the old body whose code is still
        // running is not destroyed under it. The media widget must have been moved out by then, or
        // it would be deleted along with its holder.
        m_content->deleteLater();
        m_content = nullptr;
    }
    // These pointed into the old body. setOpenAddress() tests m_markdown later on, so it must be
    // null when the new body has no Markdown.
    m_unavailableTitle = m_unavailableText = nullptr;
    m_markdown = nullptr;
    m_table = nullptr;
    m_image = nullptr;

    const ChatArtifactReference& artifact = m_model->artifact();
    QWidget* content = nullptr;
    // The state vouches for its data: the error, the table and the image's address are
    // dereferenced below without a check, so the model must report such a state only while the
    // value is set.
    switch (m_model->content()) {
    case ArtifactPreviewModel::Content::loading: {
        content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setAlignment(Qt::AlignCenter);
        row->addWidget(new ActivitySpinner(14));
        auto* label = new PlainLabel(loadingText);
        label->setFont(AppFonts::inter(12));
        row->addWidget(label);
        break;
    }
    case ArtifactPreviewModel::Content::error:
        content = unavailable(QStringLiteral("exclamationmark.triangle"), unavailableTitleText, *m_model->error());
        break;
    case ArtifactPreviewModel::Content::note:
    case ArtifactPreviewModel::Content::markdown: {
        // Notes and Markdown files are drawn alike. A note's body is used if there is one;
        // otherwise markdownBody() must hold a value.
        const QString body = m_model->note() ? m_model->note()->body : *m_model->markdownBody();
        m_markdown = new MarkdownText(body, MarkdownPresentationStyle::plain);
        if (m_openAddress)
            m_markdown->setOpenAddress(m_openAddress);
        content = scrolled(m_markdown, 20);
        break;
    }
    case ArtifactPreviewModel::Content::table: {
        m_table = new ArtifactTableView(*m_model->table());
        // The table scrolls by itself in both directions, so it gets a plain holder and not
        // scrolled(), which would add a second scroll area around it.
        content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(20, 20, 20, 20);
        column->addWidget(m_table);
        break;
    }
    case ArtifactPreviewModel::Content::pdf:
        content = media(&ArtifactMediaFactory::makePdfView, m_model->pdfPath(), QMargins(8, 0, 8, 8));
        break;
    case ArtifactPreviewModel::Content::image: {
        m_image = new ChatRemoteImage(*artifact.url, 520);
        if (m_store)
            m_image->setStore(m_store);
        content = scrolled(m_image, 20);
        break;
    }
    case ArtifactPreviewModel::Content::video:
        content = media(&ArtifactMediaFactory::makeVideoView, m_model->videoPath(), QMargins(20, 20, 20, 20));
        break;
    case ArtifactPreviewModel::Content::none:
        // Here nothing has failed, so the artifact's own icon stands in place of the warning
        // triangle used for errors.
        content = unavailable(m_model->icon(), noInlineTitleText, noInlineText);
        break;
    }
    m_content = content;
    // The stretch gives the body all the height left over by the header and the notice.
    m_column->addWidget(content, 1);
    // Shown now rather than on the layout's next turn: a preview hidden before that turn hides
    // its content as well (a video pauses when its view is hidden).
    content->show();
    // Asked again at each change, since whether the file can be saved may depend on what has been
    // loaded.
    if (m_save)
        m_save->setVisible(m_model->canSave());
}

void ChatArtifactPreviewView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The view can be hidden and shown many times, but loading starts once. The flag is set before
    // load() is called, so a show event arriving during that call does not start a second one.
    if (!m_loadStarted) {
        m_loadStarted = true;
        auto loading = m_model->load();
    }
}

void ChatArtifactPreviewView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The view paints the whole background itself, because the scroll areas made by scrolled()
    // leave theirs unfilled.
    p.fillRect(rect(), Theme::bg.on(this));
}

void ChatArtifactPreviewView::setOpenAddress(std::function<void(const QUrl&)> open)
{
    m_openAddress = std::move(open);
    // Reaches Markdown that is already on screen; later bodies take the function from
    // m_openAddress when showContent() builds them, so it can be set before or after loading. An
    // empty function is not passed on.
    if (m_markdown && m_openAddress)
        m_markdown->setOpenAddress(m_openAddress);
}
