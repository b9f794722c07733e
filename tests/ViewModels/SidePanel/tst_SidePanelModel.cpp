/*
 * Drives SidePanelModel through opening, closing and switching, and reads the outcome from its
 * content, its signals and two lists of what went to the desktop. Content is a web page, a
 * document or a live session, told apart by the prefix of its id. An office document is copied
 * through QuickLookController and handed to LocalFileOpener, with AddressOpener as the fallback
 * when no copy can be made. Copies arrive through the event loop, so those tests wait with the
 * QTRY macros.
 */
#include "App/Shell/SidePanelWiring.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Artifacts/QuickLookController.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/LocalFileOpener.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

LiveBrowserSelection session(const QString& id, std::optional<QString> title = std::nullopt)
{
    return {id, QUrl(QStringLiteral("https://live.example/") + id + QStringLiteral("/vnc.html?autoconnect=true")),
            QStringLiteral("Ava"), std::move(title), false};
}

} // namespace

// What the side panel shows and how each operation moves it.
class TestSidePanelModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Holds the copies made for the desktop. It is declared before the controller and the panel,
    // so it is destroyed after them.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QuickLookController> quickLook;
    std::unique_ptr<SidePanelModel> panel;
    // Filled by the openers that init installs, in the order of the calls. An empty list shows
    // that nothing was handed to the desktop that way.
    QList<QUrl> desktopAddresses;
    QStringList desktopFiles;

    QUrl storage(const QString& name) const
    {
        return QUrl(f->baseURL().toString() + QStringLiteral("/storage/") + name);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        dir = std::make_unique<QTemporaryDir>();
        quickLook = std::make_unique<QuickLookController>(dir->filePath(QStringLiteral("DocumentRouter")));
        panel = std::make_unique<SidePanelModel>(sidePanelServices(*f->client.get()));
        // The panel gets a raw pointer, so the controller must stay alive for as long as the panel
        // does.
        panel->setQuickLook(quickLook.get());
        desktopAddresses.clear();
        desktopFiles.clear();
        // The openers are set through the class and not through the panel, so they would outlast a
        // test. The recorders capture this, and cleanup therefore has to take them out again.
        AddressOpener::setOpener([this](const QUrl& url) { desktopAddresses.append(url); });
        LocalFileOpener::setOpener([this](const QString& path) { desktopFiles.append(path); });
    }
    // The panel goes before the things it uses. Events left over from its downloads are drained
    // while the service, the controller and the folder still exist, and the folder goes last.
    void cleanup()
    {
        AddressOpener::setOpener({});
        LocalFileOpener::setOpener({});
        panel.reset();
        drainEvents();
        f.reset();
        quickLook.reset();
        dir.reset();
    }

    void contentIds()
    {
        const QUrl page(QStringLiteral("https://example.com/a?b=1"));
        QCOMPARE(SidePanelModel::Content{BrowserSelection{page}}.id(), QStringLiteral("web|https://example.com/a?b=1"));
        // A browser selection without an address still needs an id, and takes about:blank for it.
        QCOMPARE(SidePanelModel::Content{BrowserSelection{}}.id(), QStringLiteral("web|about:blank"));
        ArtifactPreviewSelection document;
        document.messageID = 7;
        document.artifact.type = QStringLiteral("document");
        document.artifact.url = page;
        // The selection's own id is nested behind the prefix, so this holds whatever form that id
        // takes.
        QCOMPARE(SidePanelModel::Content{document}.id(), QStringLiteral("doc|") + document.id());
        // The id is built from the session's id and leaves out its address and caption. That is
        // why a new caption in liveSessions keeps the same id.
        QCOMPARE(SidePanelModel::Content{session(QStringLiteral("s1"))}.id(), QStringLiteral("live|s1"));
    }

    void toggleOpensTheLastPageAndKeepsTheExpansion()
    {
        panel->toggle();
        QVERIFY(panel->content() && panel->content()->web());
        // With no page seen so far, the first toggle falls back to the service's base address.
        QCOMPARE(panel->content()->web()->url, std::optional<QUrl>(f->client->baseURL()));
        const QUrl page(QStringLiteral("https://example.com/pricing"));
        panel->openWeb(page);
        panel->toggleExpanded();
        // Closing by toggle keeps both the page and the expansion for the next opening, while
        // close() further down resets the expansion.
        panel->toggle();
        QVERIFY(!panel->content());
        QVERIFY(panel->isExpanded());
        panel->toggle();
        QCOMPARE(panel->content()->id(), QStringLiteral("web|https://example.com/pricing"));
        QVERIFY(panel->isExpanded());
        panel->close();
        QVERIFY(!panel->content());
        QVERIFY(!panel->isExpanded());
    }

    void theBrowserReopensOnThePageLastSeen()
    {
        panel->openWeb(QUrl(QStringLiteral("https://example.com/")));
        // Stands for a move within the browser: the remembered page changes without another
        // openWeb, and reopening must use it instead of the address first opened.
        panel->setLastURL(QUrl(QStringLiteral("https://example.com/later")));
        panel->close();
        panel->toggle();
        QCOMPARE(panel->content()->id(), QStringLiteral("web|https://example.com/later"));
    }

    void documentsInThePanel_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("type");
        // The address has no file extension, so the type hint alone has to settle that this is a
        // document.
        QTest::newRow("pdf by type") << "https://x.example/d/1" << "application/pdf" << "document";
        // Without a hint the extension decides: ".png" gives an image, and ".md" in the next row
        // gives a document.
        QTest::newRow("picture") << "https://x.example/p.png" << "" << "image";
        QTest::newRow("markdown") << "https://x.example/n.md" << "" << "document";
    }
    void documentsInThePanel()
    {
        QFETCH(QString, url);
        QFETCH(QString, mime);
        QFETCH(QString, type);
        // An empty cell stands for no hint at all, so the panel is given an absent value and not
        // an empty string.
        const std::optional<QString> hint = mime.isEmpty() ? std::nullopt : std::optional<QString>(mime);
        panel->openInApp(QStringLiteral("Doc"), QUrl(url), hint, QStringLiteral("a1"));
        QVERIFY(panel->content());
        const ArtifactPreviewSelection* shown = panel->content()->document();
        QVERIFY(shown);
        // The document was opened from an address and belongs to no message, so its message id is
        // 0.
        QCOMPARE(shown->messageID, 0);
        QCOMPARE(shown->artifact.type, type);
        // The agent's id has to arrive in two places, on the artifact as its owner and on the
        // selection itself.
        QCOMPARE(shown->artifact.ownerAgentID, std::optional<QString>(QStringLiteral("a1")));
        QCOMPARE(shown->agentID, std::optional<QString>(QStringLiteral("a1")));
        // A given hint must be readable from the artifact again. Without one the payload stays
        // empty, with no blank hint stored in it.
        if (hint)
            QCOMPARE(shown->artifact.mimeHint(), hint);
        else
            QVERIFY(shown->artifact.payload.isEmpty());
        QVERIFY(!panel->canSwitchBrowserMode());
    }

    void addressesThatAreNoWebAddressesOpenNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("mail") << "mailto:a@example.com";
        QTest::newRow("local file") << "file:///etc/hosts";
        QTest::newRow("an app's address") << "slack://open";
    }
    void addressesThatAreNoWebAddressesOpenNothing()
    {
        QFETCH(QString, url);
        // A page is opened first so that a refusal can be told from a reset: the page must still
        // be there afterwards, neither replaced nor closed.
        panel->openWeb(QUrl(QStringLiteral("https://example.com/")));
        panel->openInApp(QStringLiteral("link"), QUrl(url), std::nullopt, std::nullopt);
        QCOMPARE(panel->content()->id(), QStringLiteral("web|https://example.com/"));
        // Refused addresses are not passed on to the desktop either.
        QVERIFY(desktopAddresses.isEmpty());
    }

    void anOfficeDocumentGoesToTheDesktopAsACopy()
    {
        // The spy is set up before the call, so even a brief change of the content during the
        // download would be counted.
        QSignalSpy changed(panel.get(), &SidePanelModel::contentChanged);
        panel->openInApp(QStringLiteral("Proposal.docx"), storage(QStringLiteral("proposal.docx")), std::nullopt,
                         std::nullopt);
        QTRY_COMPARE(desktopFiles.size(), 1);
        QVERIFY(desktopFiles[0].startsWith(quickLook->folder() + QLatin1Char('/')));
        // The copy is named after the title, "Proposal.docx", and not after the stored file,
        // "proposal.docx".
        QVERIFY(desktopFiles[0].endsWith(QLatin1String("/Proposal.docx")));
        // The controller lists the very path that was handed to the desktop.
        QCOMPARE(quickLook->items(), desktopFiles);
        QVERIFY(desktopAddresses.isEmpty());
        QCOMPARE(changed.size(), 0);
        QVERIFY(!panel->content());
    }

    // Both rows end in the same fallback: no file is opened, and the original address goes to the
    // desktop once.
    void aDocumentThatCannotBeCopiedGoesToTheDesktopByItsAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("too large") << "past-limit.docx";
        QTest::newRow("missing") << "gone.csv";
    }
    void aDocumentThatCannotBeCopiedGoesToTheDesktopByItsAddress()
    {
        QFETCH(QString, name);
        panel->openInApp(name, storage(name), std::nullopt, std::nullopt);
        // The address is handed over after the download has failed, so the list has to be waited
        // for.
        QTRY_COMPARE(desktopAddresses, QList<QUrl>{storage(name)});
        QVERIFY(desktopFiles.isEmpty());
        QVERIFY(!panel->content());
    }

    void aCancelledDownloadOpensNothing()
    {
        panel->openInApp(QStringLiteral("big.docx"), storage(QStringLiteral("at-limit.docx")), std::nullopt, std::nullopt);
        // Cancelling must not be taken for a failed download, which would send the address to the
        // desktop as the fallback.
        panel.reset(); // the window goes: its downloads are cancelled
        drainEvents();
        // Leaves time for a late reply to arrive, since an empty list straight after the reset
        // would prove little.
        QTest::qWait(200);
        QVERIFY(desktopAddresses.isEmpty());
        QVERIFY(desktopFiles.isEmpty());
    }

    void liveSessions()
    {
        QSignalSpy changed(panel.get(), &SidePanelModel::contentChanged);
        // Closed: the watcher's session is only offered.
        panel->observeLive(session(QStringLiteral("s1")));
        QVERIFY(!panel->content());
        // The whole selection is compared, not just its id, so the address and the caption have to
        // match too.
        QCOMPARE(panel->availableLiveSelection(), std::optional<LiveBrowserSelection>(session(QStringLiteral("s1"))));
        // A page stays, and the switch is offered.
        panel->openWeb(QUrl(QStringLiteral("https://example.com/")));
        panel->observeLive(session(QStringLiteral("s2")));
        QCOMPARE(panel->content()->id(), QStringLiteral("web|https://example.com/"));
        // The switch needs both a browser page in view and a session on offer. It starts on mac
        // because the page is still what is shown.
        QVERIFY(panel->canSwitchBrowserMode());
        QCOMPARE(panel->browserMode(), SidePanelModel::BrowserMode::mac);
        panel->selectBrowserMode(SidePanelModel::BrowserMode::cloud);
        QCOMPARE(panel->content()->id(), QStringLiteral("live|s2"));
        QCOMPARE(panel->browserMode(), SidePanelModel::BrowserMode::cloud);
        // The count so far is the base for the next checks; an equal report must not add a signal
        // to it.
        const qsizetype before = changed.size();
        panel->observeLive(session(QStringLiteral("s2")));
        QCOMPARE(changed.size(), before);
        // The same session with another caption is shown anew under the same id.
        panel->observeLive(session(QStringLiteral("s2"), QStringLiteral("Sign in to Mail")));
        // One more signal although the id is unchanged, so listeners must compare more than the id
        // to notice the new caption.
        QCOMPARE(changed.size(), before + 1);
        QCOMPARE(panel->content()->live()->title, std::optional<QString>(QStringLiteral("Sign in to Mail")));
        // The watcher's report of the same session, without a caption, keeps the sign-in's.
        panel->observeLive(session(QStringLiteral("s2")));
        // An absent caption means nothing new is known, so it neither erases the old one nor sends
        // a signal.
        QCOMPARE(changed.size(), before + 1);
        QCOMPARE(panel->content()->live()->title, std::optional<QString>(QStringLiteral("Sign in to Mail")));
        // While a live session is in view, a session with another id replaces it at once. With a
        // page in view, as for s2 above, it was just offered.
        panel->observeLive(session(QStringLiteral("s3")));
        QCOMPARE(panel->content()->id(), QStringLiteral("live|s3"));
        // Going back to mac returns to the page last opened, which the live sessions in between
        // did not overwrite.
        panel->selectBrowserMode(SidePanelModel::BrowserMode::mac);
        QCOMPARE(panel->content()->id(), QStringLiteral("web|https://example.com/"));
        // A document hides the switch.
        ArtifactPreviewSelection document;
        document.artifact.type = QStringLiteral("document");
        panel->openDocument(document);
        QVERIFY(!panel->canSwitchBrowserMode());
        // A new session must not push the document aside either.
        panel->observeLive(session(QStringLiteral("s4")));
        QVERIFY(panel->content()->document());
    }

    void cloudWithoutAnOfferedSessionDoesNothing()
    {
        // There is no session to switch to, so the request leaves the panel closed instead of
        // opening an empty one.
        panel->selectBrowserMode(SidePanelModel::BrowserMode::cloud);
        QVERIFY(!panel->content());
        QVERIFY(!panel->canSwitchBrowserMode());
    }

    void endedSessionsOnlyGrow()
    {
        QSignalSpy changed(panel.get(), &SidePanelModel::endedLiveSessionIdsChanged);
        panel->addEndedLiveSessionIds({QStringLiteral("s1"), QStringLiteral("s2")});
        // s2 is already in the set, so this call changes nothing and sends no signal. Three calls
        // therefore give two signals.
        panel->addEndedLiveSessionIds({QStringLiteral("s2")});
        panel->addEndedLiveSessionIds({QStringLiteral("s3")});
        QCOMPARE(panel->endedLiveSessionIds(), (QSet<QString>{QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}));
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSidePanelModel)
#include "tst_SidePanelModel.moc"
