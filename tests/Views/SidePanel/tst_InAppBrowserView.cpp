/*
 * Tests the side panel's browser view through its own buttons, fields and shortcuts, with a
 * recording widget in place of a web engine. Commands flow from the view through the model to the
 * recorder, which only writes them down; nothing comes back by itself, so the tests set address,
 * loading and history on the model to play the page's part. Callbacks for closing, expanding and
 * address changes end in counters and a list. Tests that depend on keyboard focus first wait until
 * the window is active.
 */
#include "App/Shell/SidePanelWiring.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/Web/BrowserWebPage.h"
#include "Views/SidePanel/BrowserAddressField.h"
#include "Views/SidePanel/BrowserProgressBar.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QPushButton>
#include <QTest>

namespace {

// A web view that records what the browser asks of it.
class RecordingWebView : public QWidget, public BrowserWebPage {
public:
    // The recorder registers itself with the model, and the destructor takes it out again, so the
    // model must outlive this widget. The Qt parent deletes it.
    RecordingWebView(BrowserModel& model, QWidget* parent) : QWidget(parent), m_model(model) { model.attach(this); }
    ~RecordingWebView() override { m_model.detach(this); }

    // One entry per command, in order of arrival, written as a verb and its argument. Tests
    // compare the whole list, so an extra or repeated command fails too.
    QStringList calls;
    // As the engine is given it, every escape kept.
    void load(const QUrl& url) override { calls.append(QStringLiteral("load ") + url.toString(QUrl::FullyEncoded)); }
    void showServicePage(const QUrl& url, const QByteArray*) override { calls.append(QStringLiteral("service ") + url.toString()); }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void reload() override { calls.append(QStringLiteral("reload")); }
    void goBack() override { calls.append(QStringLiteral("back")); }
    void goForward() override { calls.append(QStringLiteral("forward")); }
    void find(const QString& text, bool backward) override
    {
        // Backward searches are recorded as "up" and forward ones as "down", so "brief" searched
        // forward gives "find brief down".
        calls.append(QStringLiteral("find ") + text + (backward ? QStringLiteral(" up") : QStringLiteral(" down")));
    }

private:
    BrowserModel& m_model;
};

// The view is declared after the fixture and so destroyed before it, while the client behind its
// services still exists. The callbacks capture this object's address, so it must not be moved or
// copied.
struct Browser {
    std::unique_ptr<LoopbackFixture> f = std::make_unique<LoopbackFixture>();
    std::unique_ptr<InAppBrowserView> view;
    // Not owned: set when the view calls the maker below, and deleted with its Qt parent.
    RecordingWebView* web = nullptr;
    int closed = 0;
    int expanded = 0;
    // Every address change in order; an empty optional stands for a page without an address.
    QList<std::optional<QUrl>> reported;

    explicit Browser(std::optional<QUrl> start, bool isExpanded = false)
    {
        InAppBrowserView::Actions actions;
        actions.onClose = [this] { ++closed; };
        actions.onToggleExpand = [this] { ++expanded; };
        actions.onURLChange = [this](const std::optional<QUrl>& url) { reported.append(url); };
        // The search prefix is what a typed text is appended to when it is not an address. The
        // maker gets the view's own model and parent, and keeps the pointer so that tests can read
        // the recorded calls.
        view = std::make_unique<InAppBrowserView>(
            BrowserSelection{std::move(start)}, new BrowserModel(browserServices(*f->client), QUrl(QStringLiteral("https://search.example/?q="))),
            isExpanded, 0, std::move(actions), [this](BrowserModel& model, QWidget* parent) {
                web = new RecordingWebView(model, parent);
                return web;
            });
        view->resize(520, 700);
        view->show();
        // Only asks for activation, which the window system may grant later. Tests that rely on
        // focus wait with qWaitForWindowActive().
        view->activateWindow();
    }
    BrowserModel& model() const { return view->model(); }
    ThemedLineEdit& field() const { return *view->addressEdit(); }
    void type(const QString& text)
    {
        // Focus comes first, because the view treats a focused field as being edited. The old text
        // is then cleared, so the keys replace the address and do not extend it.
        field().setFocus();
        field().clear();
        QTest::keyClicks(&field(), text);
    }
};

} // namespace

// The browser's controls over its model, driven as the owner drives them.
class TestInAppBrowserView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, also a failed one. openOutside() installs an opener that refers to a
    // local list, which must not stay behind once that list is gone.
    void cleanup() { AddressOpener::setOpener({}); }

    void anEmptyBrowserAsksForAnAddress()
    {
        Browser b(std::nullopt);
        QVERIFY(QTest::qWaitForWindowActive(b.view.get()));
        QVERIFY(b.view->placeholder()->isVisible());
        QVERIFY(b.field().text().isEmpty());
        QVERIFY(b.field().hasFocus());
        QCOMPARE(b.view->addressField()->icon()->name(), QStringLiteral("globe"));
        QVERIFY(!b.view->backButton()->isEnabled());
        QVERIFY(!b.view->forwardButton()->isEnabled());
        // The web view is created even without an address, but it is asked for nothing.
        QVERIFY(b.web && b.web->calls.isEmpty());
    }

    void aStartingAddressOpensOnceTheViewShows()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/start")));
        QCOMPARE(b.field().text(), QStringLiteral("https://example.com/start"));
        QVERIFY(!b.field().hasFocus());
        // Checked without waiting: by the time the view is shown, the load has been issued, and
        // exactly once.
        QCOMPARE(b.web->calls, QStringList{"load https://example.com/start"});
    }

    void theIconFollowsThePageScheme_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("icon");
        QTest::newRow("https") << "https://example.com/" << "lock.fill";
        QTest::newRow("http") << "http://example.com/" << "globe";
        QTest::newRow("a file") << "file:///tmp/page.html" << "globe";
        // Guards against a prefix test: "httpsx" begins with "https" but is another scheme and
        // gets no lock.
        QTest::newRow("https in a longer scheme") << "httpsx://example.com/" << "globe";
    }
    void theIconFollowsThePageScheme()
    {
        QFETCH(QString, url);
        Browser b(std::nullopt);
        // Sets the address on the model, as a page that moved would, so the recorder loads nothing
        // here.
        b.model().setURL(QUrl(url));
        QTEST(b.view->addressField()->icon()->name(), "icon");
        QVERIFY(!b.view->placeholder()->isVisible());
        // Going back to no address must undo both effects, the lock and the hidden placeholder.
        b.model().setURL(std::nullopt);
        QCOMPARE(b.view->addressField()->icon()->name(), QStringLiteral("globe"));
        QVERIFY(b.view->placeholder()->isVisible());
    }

    // Page navigation never overwrites what the owner types; every address is reported.
    void typedTextStaysWhileThePageMoves()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/")));
        QVERIFY(QTest::qWaitForWindowActive(b.view.get()));
        b.type(QStringLiteral("my search"));
        // The page moves while the field has focus. The typed text stays, yet the change is still
        // reported to the owner of the view.
        b.model().setURL(QUrl(QStringLiteral("https://example.com/redirected")));
        QCOMPARE(b.field().text(), QStringLiteral("my search"));
        QVERIFY(b.field().hasFocus());
        QCOMPARE(b.reported.last(), std::optional<QUrl>(QUrl(QStringLiteral("https://example.com/redirected"))));

        // Return commits and drops the focus; the field then follows the page again.
        QTest::keyClick(&b.field(), Qt::Key_Return);
        QVERIFY(!b.field().hasFocus());
        // "my search" is no address, so it becomes a search with its space escaped as %20. The
        // recorder writes the fully encoded form, which makes the escape visible.
        QCOMPARE(b.web->calls.last(), QStringLiteral("load https://search.example/?q=my%20search"));
        b.model().setURL(QUrl(QStringLiteral("https://search.example/?q=my%20search")));
        // The same address is shown with %20 turned back into a space, so the field's text and the
        // loaded address differ on purpose.
        QCOMPARE(b.field().text(), QStringLiteral("https://search.example/?q=my search"));
        QCOMPARE(b.field().cursorPosition(), 0); // read from its start: the host shows
    }

    void aBlankCommitOnlyDropsTheFocus()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/")));
        QVERIFY(QTest::qWaitForWindowActive(b.view.get()));
        b.type(QStringLiteral("   "));
        QTest::keyClick(&b.field(), Qt::Key_Return);
        QVERIFY(!b.field().hasFocus());
        // The three spaces stay in the field; neither the page's address is put back nor a load or
        // search started.
        QCOMPARE(b.field().text(), QStringLiteral("   "));
        QCOMPARE(b.web->calls, QStringList{"load https://example.com/"});
    }

    void theControlsFollowTheModel()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/")));
        // The two directions are set one at a time, which shows that each button follows its own
        // flag.
        b.model().setCanGoBack(true);
        QVERIFY(b.view->backButton()->isEnabled() && !b.view->forwardButton()->isEnabled());
        b.model().setCanGoForward(true);
        QVERIFY(b.view->forwardButton()->isEnabled());

        QVERIFY(b.view->progressBar()->isHidden());
        b.model().setLoading(true);
        QCOMPARE(b.view->reloadButton()->symbol(), QStringLiteral("xmark"));
        QVERIFY(b.view->progressBar()->isVisible());
        // A load that reported nothing yet still shows.
        QCOMPARE(b.view->progressBar()->value(), BrowserProgressBar::minimumShown);
        b.model().setProgress(0.6);
        QCOMPARE(b.view->progressBar()->value(), 0.6);
        // One button has two meanings: while loading, it stops the page. The recorder does not end
        // the load by itself, so the test does that on the next line, and the later click on the
        // same button reloads.
        QTest::mouseClick(b.view->reloadButton(), Qt::LeftButton);
        b.model().setLoading(false);
        QCOMPARE(b.view->reloadButton()->symbol(), QStringLiteral("arrow.clockwise"));
        QVERIFY(b.view->progressBar()->isHidden());
        QTest::mouseClick(b.view->reloadButton(), Qt::LeftButton);
        QTest::mouseClick(b.view->backButton(), Qt::LeftButton);
        QTest::mouseClick(b.view->forwardButton(), Qt::LeftButton);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(b.web->calls, (QStringList{"load https://example.com/", "stop", "reload", "back", "forward"}));
    }

    void theFindBar()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/")));
        QVERIFY(QTest::qWaitForWindowActive(b.view.get()));
        QVERIFY(b.view->findBar()->isHidden());
        QTest::mouseClick(b.view->findButton(), Qt::LeftButton);
        QVERIFY(b.view->findBar()->isVisible());
        QVERIFY(!b.view->findField()->hasFocus()); // opening it leaves the focus where it was
        // Keys are sent straight to the field, so it need not have the focus that opening the bar
        // did not give it.
        QTest::keyClicks(b.view->findField(), QStringLiteral("brief"));
        QTest::keyClick(b.view->findField(), Qt::Key_Return);
        QTest::mouseClick(b.view->findPreviousButton(), Qt::LeftButton);
        QTest::mouseClick(b.view->findNextButton(), Qt::LeftButton);
        // Skips the opening load at index 0. Return and the next button both search forward; only
        // the previous button searches up.
        QCOMPARE(b.web->calls.mid(1), (QStringList{"find brief down", "find brief up", "find brief down"}));

        // Ctrl+F twice hides and shows it with its text; "Done" clears it.
        QTest::keyClick(b.view.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(b.view->findBar()->isHidden());
        QTest::keyClick(b.view.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(b.view->findBar()->isVisible());
        QCOMPARE(b.view->findField()->text(), QStringLiteral("brief"));
        QTest::mouseClick(b.view->findDoneButton(), Qt::LeftButton);
        QVERIFY(b.view->findBar()->isHidden());
        QVERIFY(b.view->findField()->text().isEmpty());
        // An empty text searches nothing.
        QTest::mouseClick(b.view->findButton(), Qt::LeftButton);
        QTest::mouseClick(b.view->findNextButton(), Qt::LeftButton);
        // One load and three searches make 4; the click with the cleared text must not add a
        // fifth.
        QCOMPARE(b.web->calls.size(), 4);
    }

    void ctrlLMovesIntoTheAddressField()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/")));
        QVERIFY(QTest::qWaitForWindowActive(b.view.get()));
        // The owner reads the page, the focus in it.
        b.web->setFocusPolicy(Qt::StrongFocus);
        b.web->setFocus();
        QVERIFY(b.web->hasFocus());
        // The key goes to the page widget and not to the address field, so this passes only if the
        // shortcut works from anywhere the focus may be in the view.
        QTest::keyClick(b.web, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(b.field().hasFocus());
        // The whole address is selected, so the next key typed replaces it.
        QCOMPARE(b.field().selectedText(), QStringLiteral("https://example.com/"));
    }

    void thePanelControls_data()
    {
        QTest::addColumn<bool>("isExpanded");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("tip");
        QTest::newRow("beside the chat") << false << "arrow.up.left.and.arrow.down.right" << "Expand to the full window";
        QTest::newRow("expanded") << true << "arrow.down.right.and.arrow.up.left" << "Show the chat again";
    }
    void thePanelControls()
    {
        QFETCH(bool, isExpanded);
        Browser b(QUrl(QStringLiteral("https://example.com/")), isExpanded);
        // The state is fixed when the view is built; symbol and tip both describe what a click
        // would do next, not the present state.
        QTEST(b.view->expandButton()->symbol(), "symbol");
        QTEST(b.view->expandButton()->toolTip(), "tip");
        QCOMPARE(b.view->closeButton()->toolTip(), QStringLiteral("Close browser"));
        QCOMPARE(b.view->openOutsideButton()->toolTip(), QStringLiteral("Open in your default browser"));
        // The callbacks only count, so the view is still alive for the second click and for the
        // checks after it.
        QTest::mouseClick(b.view->expandButton(), Qt::LeftButton);
        QTest::mouseClick(b.view->closeButton(), Qt::LeftButton);
        QCOMPARE(b.expanded, 1);
        QCOMPARE(b.closed, 1);
    }

    // Open outside hands over the page's address, else the starting one, else nothing.
    void openOutside()
    {
        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened.append(url); });
        // With neither a page nor a starting address, the click must not reach the opener at all.
        Browser none(std::nullopt);
        QTest::mouseClick(none.view->openOutsideButton(), Qt::LeftButton);
        QVERIFY(opened.isEmpty());
        Browser b(QUrl(QStringLiteral("https://example.com/start")));
        QTest::mouseClick(b.view->openOutsideButton(), Qt::LeftButton);
        // The recorder reports no address of its own, so the first click had the starting address
        // to hand over. From here on the page's address takes precedence.
        b.model().setURL(QUrl(QStringLiteral("https://example.com/later")));
        QTest::mouseClick(b.view->openOutsideButton(), Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.com/start")),
                                     QUrl(QStringLiteral("https://example.com/later"))}));
    }

    void theInsetWidensTheToolbarsLeadingEdge()
    {
        Browser b(QUrl(QStringLiteral("https://example.com/")));
        QCOMPARE(b.view->backButton()->x(), 10);
        b.view->setChromeLeadingInset(72);
        // The inset is added to the normal margin: 10 + 72 = 82. The position is polled, since the
        // layout may be applied only when events run.
        QTRY_COMPARE(b.view->backButton()->x(), 82);
    }
};

QTEST_MAIN(TestInAppBrowserView)
#include "tst_InAppBrowserView.moc"
