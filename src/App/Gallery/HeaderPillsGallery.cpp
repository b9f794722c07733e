// The header pills in each state, the framed popover panel with and without a subtitle, and an
// employee's chat header with its Memory popover open, in the full and the compact row.

#include "App/Shell/MemoryWiring.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ChatWiring.h"
#include "Models/Agents/ChatBackend.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Tools/HeaderPillPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void hover(QWidget& widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers before it returns, so an event on the stack will do; postEvent would take
    // ownership and later delete it. All three positions are the same point, near the widget's top
    // left corner.
    QApplication::sendEvent(&widget, &enter);
}

QWidget* note(const QString& text)
{
    auto* label = new PlainLabel(text);
    label->setFont(AppFonts::inter(12.5));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(24, 24, 24, 24);
    QPalette secondary = label->palette();
    // The theme colour is resolved here, once, and stored in the palette as a plain colour.
    secondary.setColor(QPalette::WindowText, Theme::textSecondary.on(label));
    label->setPalette(secondary);
    return label;
}

// A hairline around a panel, so its size shows on the page.
class Outlined : public QWidget {
public:
    explicit Outlined(QWidget* inner)
    {
        auto* box = new QVBoxLayout(this);
        // One pixel on each side keeps the inner panel off the line that paintEvent draws.
        box->setContentsMargins(1, 1, 1, 1);
        box->addWidget(inner);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Theme::border.on(this));
        // A one-pixel outline covers one pixel more than the rectangle's width and height, hence
        // the -1. For a widget 100 by 50 the rectangle is 99 by 49 and the line falls on columns 0
        // and 99; without it the right and bottom edges would be cut off.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Takes a layout where a single widget would not do. The widgets in the row have no parent until
// addLayout attaches the row to the box, which then becomes their parent and owner.
QWidget* captioned(const QString& title, QLayout* content)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    column->addLayout(content);
    return box;
}

QWidget* pills()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(18);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Capturing by reference is fine here because the lambda is called only inside pills(), while
    // the row it fills is still in scope.
    const auto button = [&](const char* label, const ThemeColor& tint, bool prominent, bool busy, bool compact,
                            bool hovered) {
        auto* pill = new HeaderPillButton;
        pill->setSymbol(QStringLiteral("dot.radiowaves.left.and.right"));
        pill->setText(QString::fromLatin1(label));
        pill->setTint(tint);
        pill->setProminent(prominent);
        pill->setBusy(busy);
        pill->setCompact(compact);
        buttons->addWidget(pill);
        // The enter event comes last, when the pill has its text, tint and flags and sits in the
        // row.
        if (hovered)
            hover(*pill);
    };
    button("Live", Theme::green, false, false, false, false);
    button("Hovered", Theme::green, false, false, false, true);
    button("Busy", Theme::textSecondary, false, true, false, false);
    button("Compact", Theme::textSecondary, false, false, true, false);
    button("Compact busy", Theme::textSecondary, false, true, true, false);
    button("Prominent", Theme::textSecondary, true, false, false, false);
    button("Prominent hovered", Theme::textSecondary, true, false, false, true);
    buttons->addStretch(1);
    column->addWidget(captioned(QStringLiteral("Action pill: rest, hovered, busy, compact, compact busy, prominent, "
                                               "prominent hovered"),
                                buttons));

    auto* panels = new QHBoxLayout;
    panels->setSpacing(10);
    const auto panel = [&](const char* label, bool compact, bool hovered, bool open) {
        // The inner lambda is a factory that the pill keeps for making its panel, so it captures
        // nothing from this function. The label changes the pill's text only; each of the four
        // would build the same Memory panel with an empty note.
        auto* pill = new HeaderPillPanel(QStringLiteral("brain"), QString::fromLatin1(label), compact, [] {
            return new SettingsPanel(QStringLiteral("Memory"), QStringLiteral("brain"), QStringLiteral("Ada"),
                                     {200, 120}, note(QString()));
        });
        panels->addWidget(pill);
        if (hovered)
            hover(*pill);
        if (open) // once the page is up; its popover is a window of its own, outside the picture
            QTimer::singleShot(100, pill, [pill] { pill->setOpen(true); });
    };
    panel("Memory", false, false, false);
    panel("Hovered", false, true, false);
    panel("Open", false, false, true);
    panel("Compact", true, false, false);
    panels->addStretch(1);
    column->addWidget(captioned(QStringLiteral("Panel pill: rest, hovered, open, compact"), panels));

    auto* framed = new QHBoxLayout;
    framed->setSpacing(24);
    // Top alignment lets each frame keep its own height, so the hairline shows the panel's size
    // and not the row's.
    framed->addWidget(new Outlined(new SettingsPanel(
                          QStringLiteral("Calendar"), QStringLiteral("calendar"),
                          QStringLiteral("Ada Lovelace \u00b7 a long subtitle that is cut at the end"), {380, 300},
                          note(ChatHeaderView::panelPendingText))),
                      0, Qt::AlignTop);
    framed->addWidget(new Outlined(new SettingsPanel(QStringLiteral("A title long enough to wrap onto a second line"),
                                                     QStringLiteral("chart.bar"), std::nullopt, {380, 300},
                                                     note(ChatHeaderView::panelPendingText))),
                      0, Qt::AlignTop);
    framed->addStretch(1);
    column->addWidget(captioned(QStringLiteral("Popover panel: with a subtitle, without one"), framed));
    column->addStretch(1);
    return page;
}

// Returns the first agent whose name matches exactly, upper and lower case included. Without a
// match the result is a default-built Agent and no error, so a renamed sample employee shows only
// in the picture.
Agent seeded(const QString& name)
{
    // The loop runs over the array returned by toArray(), which lives until the loop ends, even if
    // account() itself hands out a temporary.
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        if (value.toObject().value(QLatin1String("name")).toString() == name)
            return Agent::fromJson(value.toObject());
    return {};
}

// Ada's chat with the Memory popover drawn open under its pill (or under "More" in the compact
// row).
QWidget* chatWithMemoryOpen(bool compact)
{
    // The preference is shared by the whole process, so it is set here and not assumed; another
    // page may have collapsed the sidebar before.
    ShellPreferences::sidebarCollapsed().set(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    const Agent ada = seeded(QStringLiteral("Ada"));
    auto* view = new ChatView(ChatBackend::agent(ada), {}, chatStoreServices(GalleryStandIn::client()));
    column->addWidget(view);
    // The page is not shown yet, so nothing has laid it out. Size, layout and header width are
    // forced here because the header decides from its width which pills it shows, and the anchor
    // is picked from those just below.
    page->resize(compact ? 580 : 1100, 780);
    page->layout()->activate();
    ChatHeaderView* header = view->header();
    header->resize(page->width(), header->sizeHint().height());
    APIClient& api = GalleryStandIn::client();
    // The model is moved into the view a few lines down, so this pointer is empty from then on.
    auto model = std::make_shared<MemoryPanelModel>(ada.id, ada.name, memoryPanelServices(api));
    auto* memory = new SettingsPanel(QStringLiteral("Memory"), QStringLiteral("brain"), ada.name, {560, 660},
                                     new MemoryPanelView(std::move(model), nullptr, api.baseURL()));
    QWidget* anchor = header->pill(QStringLiteral("Memory"));
    // isVisibleTo() asks whether the pill would show if the header did. Plain isVisible() is false
    // for everything at this point, because the page has not been shown.
    if (compact && header->overflowPill() && header->overflowPill()->isVisibleTo(header))
        anchor = header->overflowPill();
    // With no pill to hang from, the page shows the chat alone.
    if (!anchor)
        return page;
    auto* popover = new ToolPopover(memory, anchor, ToolPopover::Placement::Below, page);
    // This makes the popover an ordinary child of the page and no longer a window, so it is part
    // of the picture. Changing the flags also hides a widget, which is why open() has to come
    // after.
    popover->setWindowFlags(Qt::Widget);
    popover->open();
    // The chat view is a sibling inside the same page, so the popover is lifted above it.
    popover->raise();
    // Placed again once the page has its final layout.
    QTimer::singleShot(300, popover, [popover, header, compact] {
        // The row may have been built anew meanwhile.
        QWidget* now = header->pill(QStringLiteral("Memory"));
        // By now the page is on screen, so isVisible() gives a true answer. The pills are looked
        // up afresh because the pointers found earlier may belong to a row that has been replaced.
        if (compact && header->overflowPill() && header->overflowPill()->isVisible())
            now = header->overflowPill();
        popover->setAnchor(now);
        popover->open();
        popover->raise();
    });
    if (auto* pill = header->panelPill(QStringLiteral("Memory")); pill && !compact)
        hover(*pill); // the open face
    return page;
}

const Gallery::Registration headerPills{QStringLiteral("header-pills"), {1000, 560}, [] { return pills(); }, 400};
// The sizes here and in the compact page repeat those in chatWithMemoryOpen(), which lays out the
// header before the page is shown: 1100 or 580 wide, 780 high. Change them together, or the first
// anchor is chosen for another width.
const Gallery::Registration chatHeaderMemory{
    QStringLiteral("chat-header-memory"), {1100, 780}, [] { return chatWithMemoryOpen(false); }, 1500};
const Gallery::Registration chatHeaderCompact{
    QStringLiteral("chat-header-compact"), {580, 780}, [] { return chatWithMemoryOpen(true); }, 1500};

} // namespace
