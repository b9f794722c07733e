// The side panel's browser in the main window, with the web engine, over the stand-in: the
// owner opens it from a chat's Browser pill, types addresses and searches, follows links,
// goes back and forward, and opens a site an employee stored, which runs apart from the
// pages where the owner is signed in at the service.

#include "StandInFixture.h"
#include "TestSupport.h"
#include "WebEngineTestSupport.h"

#include "App/Shell/ShellWiring.h"
#include "Services/Account/AuthService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Shell/MainView.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/SidePanel/SidePanelResizeHandle.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Web/BrowserDownload.h"
#include "Views/Web/WebBrowserView.h"
#include "Views/Web/WebPageFactory.h"
#include "Views/Web/WebPages.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int pageTimeoutMs = 30'000; // a cold browser start on a busy machine

// What a script in the page answers, once it has.
QString evaluate(QWebEnginePage& page, const QString& script)
{
    std::optional<QString> answer;
    page.runJavaScript(script, [&answer](const QVariant& value) { answer = value.toString(); });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, pageTimeoutMs))
        return QStringLiteral("(no answer)");
    return *answer;
}

} // namespace

class TestSidePanelBrowser : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Where the owner saves a download ("" cancels it), and the files shown once saved.
    QString m_savePath;
    QStringList m_asked;
    QStringList m_revealed;

    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<MainView> main;

    QUrl at(const QString& path) const { return QUrl(f->baseURL().toString() + path); }
    SidePanelHost& host() const { return *main->sidePanelHost(); }
    InAppBrowserView& browser() const { return *host().browser(); }
    BrowserModel& model() const { return browser().model(); }
    WebBrowserView& web() const { return *qobject_cast<WebBrowserView*>(browser().webView()); }
    bool shows(const QUrl& url) const
    {
        return QTest::qWaitFor([&] { return model().url() == url && !model().isLoading(); }, pageTimeoutMs);
    }
    void click(const QString& id)
    {
        evaluate(*web().shownPage(), QStringLiteral("document.getElementById('%1').click(); 'clicked'").arg(id));
    }

    // A click the page takes for the owner's own: the engine's history skips, going back, a
    // page that a script's click (no user gesture) took the browser away from.
    void press(const QString& id)
    {
        const QStringList centre =
            evaluate(*web().shownPage(),
                     QStringLiteral("(function () { const r = document.getElementById('%1').getBoundingClientRect();"
                                    " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2); })()")
                         .arg(id))
                .split(QLatin1Char(','));
        QVERIFY(centre.size() == 2);
        auto* view = web().findChild<QWebEngineView*>();
        QVERIFY(view && view->focusProxy());
        const QPoint point(centre[0].toInt(), centre[1].toInt());
        QTest::mouseMove(view->focusProxy(), point);
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, point);
    }

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_SidePanelBrowser"));
        // The module's web view, with the owner's answers to the save dialog given here.
        InAppBrowserView::setDefaultWebViewMaker([this](BrowserModel& model, QWidget* parent) -> QWidget* {
            WebPageFactory* factory = WebPages::factory();
            if (!factory)
                return nullptr;
            BrowserDownloadHooks downloads;
            downloads.choosePath = [this](const QString& suggested) {
                m_asked.append(suggested);
                return m_savePath;
            };
            downloads.reveal = [this](const QString& path) { m_revealed.append(path); };
            return factory->makeBrowserView(model, std::move(downloads), parent);
        });
    }

    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        session = std::make_unique<SessionViewModel>(AuthService(*f->client));
        User owner;
        owner.id = QStringLiteral("3f6b2a90-5c1e-4d7a-8b42-9e0c1d2f7a15");
        owner.email = QStringLiteral("maya.lindqvist@example.com");
        owner.fullName = QStringLiteral("Maya Lindqvist");
        main = std::make_unique<MainView>(*session, mainWindowModels(*session), owner);
        main->setReduceMotion(true);
        main->resize(1440, 900);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->sidePanel().setWebSearchURL(at(QStringLiteral("/search?q=")));
    }
    void cleanup()
    {
        main.reset();
        session.reset();
        drainEvents();
        f.reset();
    }

    // The service's own page, where the owner is signed in on the web, sets a cookie; the
    // site an employee stored there shows in a page of its own, which cannot read it, and
    // its relative link opens the next stored page the same way.
    void aStoredSiteRunsApartFromTheOwnersSession()
    {
        main->sidePanel().openWeb(at(QStringLiteral("/")));
        QTRY_VERIFY(main->sidePanelHost() && browser().webView());
        QVERIFY(shows(at(QStringLiteral("/"))));
        QCOMPARE(evaluate(*web().browserPage(), QStringLiteral("document.cookie")), QStringLiteral("varnel_web=owner-signed-in"));

        click(QStringLiteral("site"));
        QVERIFY(shows(at(QStringLiteral("/storage/site/index.html"))));
        QVERIFY(web().shownPage() == web().servicePage());
        QTRY_COMPARE(model().pageTitle(), QStringLiteral("Joanna's site (cookies: none)"));
        QCOMPARE(f->server.requests("GET", "/storage/site/index.html").size(), size_t(1));

        click(QStringLiteral("about"));
        QVERIFY(shows(at(QStringLiteral("/storage/site/about.html"))));
        QTRY_COMPARE(model().pageTitle(), QStringLiteral("About Joanna's site"));
        QCOMPARE(evaluate(*web().servicePage(), QStringLiteral("document.cookie")), QString());

        // Back through the site, then out of it to the service's page.
        QTest::mouseClick(browser().backButton(), Qt::LeftButton);
        QVERIFY(shows(at(QStringLiteral("/storage/site/index.html"))));
        QTest::mouseClick(browser().backButton(), Qt::LeftButton);
        QVERIFY(shows(at(QStringLiteral("/"))));
        QVERIFY(web().shownPage() == web().browserPage());
    }

    // From a chat's Browser pill: the service's page, then an address typed and a search;
    // each stays shown until the owner goes elsewhere. Closed and opened again, the panel
    // comes back on the last page.
    void browsingFromAChat()
    {
        const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
        QTRY_VERIFY(main->sidebar()->rowFor(ada));
        QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);
        QTRY_VERIFY(chat->header()->pill(QStringLiteral("Browser")));
        QTest::mouseClick(chat->header()->pill(QStringLiteral("Browser")), Qt::LeftButton);
        QTRY_VERIFY(main->sidePanelHost() && host().browser() && browser().webView());
        QVERIFY(shows(at(QStringLiteral("/"))));

        const auto typeAndGo = [&](const QString& text) {
            ThemedLineEdit* field = browser().addressEdit();
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        };
        const QUrl first = at(QStringLiteral("/web/first.html"));
        typeAndGo(first.toString());
        QVERIFY(shows(first));
        QTest::qWait(500); // nothing the service's page still had under way takes it back
        QCOMPARE(model().url(), std::optional<QUrl>(first));
        QCOMPARE(browser().addressEdit()->text(), first.toString());

        // A link, then back and forward through the history.
        const QUrl second = at(QStringLiteral("/web/second.html"));
        press(QStringLiteral("next"));
        QVERIFY(shows(second));
        QCOMPARE(browser().addressEdit()->text(), second.toString());
        QTRY_VERIFY(browser().backButton()->isEnabled());
        QTest::mouseClick(browser().backButton(), Qt::LeftButton);
        QVERIFY(shows(first));
        QTRY_VERIFY(browser().forwardButton()->isEnabled());
        QTest::mouseClick(browser().forwardButton(), Qt::LeftButton);
        QVERIFY(shows(second));
        QTest::mouseClick(browser().backButton(), Qt::LeftButton);
        QVERIFY(shows(first));

        // A link to a new window opens in the same view, and no window opens.
        const qsizetype windows = QApplication::topLevelWidgets().size();
        press(QStringLiteral("blank"));
        QVERIFY(shows(at(QStringLiteral("/web/third.html"))));
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);

        typeAndGo(QStringLiteral("AT&T prices"));
        QTRY_VERIFY_WITH_TIMEOUT(model().url() && model().url()->path() == QStringLiteral("/search") && !model().isLoading(),
                                 pageTimeoutMs);
        // The whole text is one value: an ampersand in it does not start another.
        QCOMPARE(QUrlQuery(*model().url()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                 QStringLiteral("AT&T prices"));
        const std::optional<QUrl> searched = model().url();
        QTest::qWait(500);
        QCOMPARE(model().url(), searched);

        // Wider by a drag of its handle, then expanded over the chat: the same page, the same
        // browser.
        QPointer<InAppBrowserView> shown(&browser());
        SidePanelResizeHandle* handle = host().handle();
        const int before = host().width();
        const QPoint grip = handle->mapTo(main.get(), handle->rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        const QPoint to = grip - QPoint(100, 0);
        const QPoint local = handle->mapFrom(main.get(), to);
        QMouseEvent move(QEvent::MouseMove, local, to, handle->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(main.get(), to));
        QTRY_COMPARE(host().width(), before + 100);
        QTest::mouseClick(browser().expandButton(), Qt::LeftButton);
        QTRY_VERIFY(main->sidePanel().isExpanded());
        QTest::qWait(500);
        QCOMPARE(&browser(), shown.data());
        QCOMPARE(model().url(), searched);
        QTest::mouseClick(browser().expandButton(), Qt::LeftButton);
        QTRY_VERIFY(!main->sidePanel().isExpanded());
        QCOMPARE(model().url(), searched);

        QTest::mouseClick(browser().closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!main->sidePanel().content());
        QTest::mouseClick(chat->header()->pill(QStringLiteral("Browser")), Qt::LeftButton);
        QTRY_VERIFY(main->sidePanelHost() && host().browser() && browser().webView());
        QTRY_VERIFY_WITH_TIMEOUT(model().url() == searched && !model().isLoading(), pageTimeoutMs);
    }

    // A file the page cannot show is saved where the owner chose, shown once complete; a
    // cancelled save writes nothing.
    void aDownloadIsSavedWhereTheOwnerChose_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void aDownloadIsSavedWhereTheOwnerChose()
    {
        QFETCH(bool, chosen);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("report.bin"));
        m_savePath = chosen ? target : QString();
        m_asked.clear();
        m_revealed.clear();
        main->sidePanel().openWeb(at(QStringLiteral("/web/first.html")));
        QTRY_VERIFY(main->sidePanelHost() && browser().webView());
        QVERIFY(shows(at(QStringLiteral("/web/first.html"))));
        click(QStringLiteral("file"));
        QTRY_COMPARE_WITH_TIMEOUT(m_asked, QStringList{"quarterly-report.bin"}, pageTimeoutMs);
        if (chosen) {
            QTRY_COMPARE_WITH_TIMEOUT(m_revealed, QStringList{target}, pageTimeoutMs);
            QFile saved(target);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), QByteArray(64 * 1024, '\x2a'));
        } else {
            QTest::qWait(300);
            QVERIFY(m_revealed.isEmpty());
        }
        // Nothing else is left in the folder: no partial file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), chosen ? 1 : 0);
        // The page stays as it was.
        QCOMPARE(model().url(), std::optional<QUrl>(at(QStringLiteral("/web/first.html"))));
    }
};

int main(int argc, char** argv)
{
    // The browser's stored profile lives in a folder of this run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_CACHE_HOME", data.filePath(QStringLiteral("cache")).toUtf8());
    setWebEngineSwitchesForTests();
    QApplication app(argc, argv);
    TestSidePanelBrowser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SidePanelBrowser.moc"
