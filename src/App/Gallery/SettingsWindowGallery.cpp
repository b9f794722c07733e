// The settings window: the profile signed in and signed out, appearance, updates with and
// without a newer version, the page list searched with and without results, the key entry
// sheet (a key, and a user name with a password), and a sampler of the building blocks (a
// hovered and a destructive row, choice cards). Each at the window's default width and wide.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GallerySheetStage.h"

#include "App/Shell/DomainsWiring.h"
#include "App/Shell/SettingsWiring.h"
#include "ViewModels/Settings/SettingsAgentContext.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Settings/SettingsChoiceCard.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/SettingsPages.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// All screens share this height; only the width varies, in the registration loop at the end.
constexpr int height = 660;

// A badge that checks nothing by itself; `newer` makes it know of version 2.4.1.
UpdateBadgeModel* badge(QObject* owner, bool newer)
{
    UpdateBadgeModel::Options options;
    // Nothing is fetched from this address: loadFeed below ignores its URL argument and hands back
    // fixed bytes.
    options.feedURL = QUrl(QStringLiteral("http://127.0.0.1:9/feed.xml"));
    // The build the app claims to be. The feed announces build 42, and 42 against 1 is what makes
    // its version count as newer.
    options.localBuild = 1;
    // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
    // object, not in the coroutine's frame. It also reaches co_return without suspending, so the
    // answer does not wait for the event loop.
    options.loadFeed = [](QUrl, CancellationToken) -> QCoro::Task<QByteArray> {
        co_return QByteArrayLiteral("<rss xmlns:orvane=\"urn:orvane\"><orvane:build>42</orvane:build>"
                                    "<orvane:displayVersion>2.4.1</orvane:displayVersion></rss>");
    };
    auto* model = new UpdateBadgeModel(options, owner);
    if (newer) {
        auto checking = model->refresh(true); // the feed answers at once
        Q_UNUSED(checking);
    }
    return model;
}

// Builds a whole settings window around its own session and badge, so no state carries over from
// one screen to the next. The defaults give a window without a known update and with an untouched
// search field.
SettingsWindowView* window(bool signedIn, SettingsSection section, bool newer = false, const QString& query = {})
{
    auto* owner = new QObject;
    SessionViewModel* session = signedIn ? GallerySamples::signedInSession(owner) : GallerySamples::session(owner);
    // The page list and the settings models are wired to the same session as the window itself.
    // Passing another session to one of them would let a page disagree with the window about who
    // is signed in.
    auto* view = new SettingsWindowView(
        {*session, *badge(owner, newer), {}, SettingsPages::all(domainsModels(*session)), settingsModels(*session)});
    // The view is constructed from references to the session and the badge, so their owner has to
    // exist first and can only become a child afterwards. From here on, deleting the view also
    // deletes the owner and what hangs under it.
    owner->setParent(view);
    view->select(section);
    // The query goes in through the field itself. If this is a plain QLineEdit setText(), it emits
    // textChanged but not textEdited, so filtering has to listen to the former to react here.
    if (!query.isEmpty())
        view->sidebar()->searchField()->setText(query);
    return view;
}

// Builds either key entry sheet, already filled in. The flag picks the constructor call and also
// decides whether there is a user name to fill.
QWidget* sheet(bool basicAuth)
{
    // Discards the key and finishes without suspending, so pressing the sheet's button in the
    // gallery stores nothing.
    const auto save = [](QString) -> QCoro::Task<void> { co_return; };
    auto* dialog = basicAuth ? new KeyEntrySheet(QStringLiteral("Connect Jira"), QStringLiteral("Password"), true, save)
                             : new KeyEntrySheet(QStringLiteral("Connect OpenWeather"),
                                                 QStringLiteral("Paste your OpenWeather API key"), false, save);
    // Must follow the same flag as the constructor call above: only the sheet built with true is
    // given a user name.
    if (basicAuth)
        dialog->usernameField()->setText(QStringLiteral("maya@northwind.studio"));
    dialog->secretField()->setText(QStringLiteral("not-a-real-key"));
    // The caller gets the stage that wraps the dialog, not the dialog itself.
    return new GallerySheetStage(dialog);
}

// Needs no session or model: every text is a literal, so this page shows the widgets' looks
// independently of the settings pages that use them.
QWidget* blocks()
{
    auto* page = new SettingsScaffold(QStringLiteral("Building blocks"),
                                      QStringLiteral("Rows, button rows and choice cards as every settings page draws them."));
    // Keeps the value labels of the card's rows in one font and colour.
    const auto value = [](const QString& text) {
        return SettingsRow::valueLabel(text, AppFonts::mono(12), Theme::textSecondary);
    };
    // Dividers are passed as entries of their own between the rows. A row added here needs its own
    // OrvDivider in front of it.
    page->addContent(new SettingsBlock(
        QStringLiteral("Rows"),
        new SettingsCard({new SettingsRow(QStringLiteral("Current version"), std::nullopt, value(QStringLiteral("1.4.0 (1)"))),
                          new OrvDivider,
                          new SettingsRow(QStringLiteral("Monthly budget"),
                                          QStringLiteral("A description wraps over as many lines as it needs and is never "
                                                         "cut short, however long it runs, so the whole of what it says "
                                                         "stays readable beside the value at the row's end."),
                                          value(QStringLiteral("◆ 40,000")))})));
    // Made ahead of the card's list because a pointer is needed to switch the hover on by hand; no
    // mouse rests on the row when the screen is built.
    auto* hovered = new SettingsButtonRow(QStringLiteral("Edit profile on app.varnel.test"),
                                          QStringLiteral("Hovered: the whole row fills, cut to the card's corners"),
                                          QStringLiteral("arrow.up.right"));
    hovered->setHovered(true);
    page->addContent(new SettingsBlock(
        QStringLiteral("Button rows"),
        new SettingsCard({hovered, new OrvDivider,
                          new SettingsButtonRow(QStringLiteral("Download invoices"), std::nullopt, QStringLiteral("arrow.down")),
                          new OrvDivider,
                          new SettingsButtonRow(QStringLiteral("Sign out"), std::nullopt,
                                                QStringLiteral("rectangle.portrait.and.arrow.right"),
                                                SettingsButtonRow::Role::Destructive)})));
    auto* cards = new QWidget;
    // With no margins, the cards' outer edges line up with the edges of the widget that holds
    // them.
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Both cards get stretch 1, so they share the width equally however long their texts are. In a
    // widget 612 wide, each is (612 - 12) / 2 = 300 wide.
    row->addWidget(new SettingsChoiceCard(QStringLiteral("sun.max"), QStringLiteral("Selected"),
                                          QStringLiteral("A tinted tile, a green outline and the dot in its ring."), true),
                   1);
    row->addWidget(new SettingsChoiceCard(QStringLiteral("moon.stars"), QStringLiteral("Not selected"),
                                          QStringLiteral("A subtitle longer than two lines ends in an ellipsis, however "
                                                         "much more it had to say about the option it describes."),
                                          false),
                   1);
    page->addContent(new SettingsBlock(QStringLiteral("Choice cards"), cards));
    // Covers the absent optional parts in one go: no caption on the block, no description in the
    // row and a null value widget.
    page->addContent(new SettingsBlock(std::nullopt, new SettingsCard({new SettingsRow(
                                                         QStringLiteral("A block without a caption"), std::nullopt, nullptr)})));
    return page;
}

// One gallery screen before it is multiplied by the widths. The name is a bare pointer, so it has
// to be a string literal or something else that lives as long as the list.
struct Screen {
    const char* name;
    std::function<QWidget*()> build;
};

// The list is a function-local static, so it is constructed on the first call and is complete when
// the registration below loops over it.
const QList<Screen>& screens()
{
    // Names must stay distinct, since they become part of the registration names. Each builder is
    // registered once per width, so it has to return a new widget on every call and never a shared
    // one.
    static const QList<Screen> list{
        {"profile", [] { return window(true, SettingsSection::Profile); }},
        {"profile-signed-out", [] { return window(false, SettingsSection::Profile); }},
        {"appearance", [] { return window(true, SettingsSection::Appearance); }},
        {"updates", [] { return window(true, SettingsSection::Updates); }},
        {"updates-newer", [] { return window(true, SettingsSection::Updates, true); }},
        {"search", [] { return window(true, SettingsSection::Profile, false, QStringLiteral("ke")); }},
        {"search-none", [] { return window(true, SettingsSection::Profile, false, QStringLiteral("xyz")); }},
        {"apps-frame", [] { return window(true, SettingsSection::Apps); }},
        {"key-sheet", [] { return sheet(false); }},
        {"key-sheet-basic", [] { return sheet(true); }},
        {"blocks", [] { return blocks(); }},
    };
    return list;
}

// Every screen at the window's default width and wide.
const bool registered = [] {
    // Eleven screens at two widths make 22 registrations, such as settings-profile-880 and
    // settings-profile-1400. Each Registration is a temporary that is gone after its statement, so
    // its constructor does all the work.
    for (const Screen& screen : screens())
        for (int width : {880, 1400})
            Gallery::Registration(QStringLiteral("settings-%1-%2").arg(QLatin1String(screen.name)).arg(width),
                                  {width, height}, screen.build);
    // The value is not read anywhere; initialising the constant is what runs the loop.
    return true;
}();

} // namespace
