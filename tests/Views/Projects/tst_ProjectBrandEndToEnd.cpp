/*
 * Runs the project's brand card in a real main window against a local service, and checks both
 * what the card shows and the requests the server recorded. Each test owns its window: opened
 * waits for the project's screen and switches to Settings through choose, and logoOf then reaches
 * the logo card inside the tab. Switching tabs can replace the tab's view, so a test that leaves
 * Settings fetches the tab again through settingsOf. Image files are written to a temporary
 * directory and handed over by a file picker set on the card.
 */
#include "HeldReply.h"
#include "PngBytes.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectLogoCard.h"
#include "Views/Projects/ProjectLogoPreview.h"
#include "Views/Projects/ProjectSettingsBrandCard.h"
#include "Views/Projects/ProjectSettingsLineField.h"
#include "Views/Projects/ProjectSettingsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const std::string logoPath = "/api/v2/projects/ceramics-webshop/logo";

using Window = ProjectWorkspaceWindow;

// Gives null while another tab is shown, since the cast fails on that tab's view, and also when
// there is no screen at all.
ProjectSettingsTab* settingsOf(ProjectDetailView* screen)
{
    return screen ? qobject_cast<ProjectSettingsTab*>(screen->tabView()) : nullptr;
}

// Nothing is waited for after the click: the model must have changed tabs, and the new view must
// exist, by the time the click returns.
bool choose(ProjectDetailView* screen, ProjectTab tab)
{
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen->model().tab() == tab && screen->tabView();
}

// The project's screen on its Settings tab.
ProjectSettingsTab* opened(Window& w, const QString& slug)
{
    if (!QTest::qWaitFor([&w] { return w.main(); }, 5000) || !w.openFromSidebar(slug))
        return nullptr;
    ProjectDetailView* screen = w.screen();
    if (!QTest::qWaitFor([screen] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
        return nullptr;
    return choose(screen, ProjectTab::Settings) ? settingsOf(screen) : nullptr;
}

// Accepts a null tab, so it can be chained with settingsOf, but a tab that exists must have its
// brand card.
ProjectLogoCard* logoOf(ProjectSettingsTab* tab)
{
    return tab ? tab->brandCard()->logoCard() : nullptr;
}

} // namespace

// The Settings tab's brand card through the real main window over the stand-in: a logo
// uploaded, drawn with a style hint and removed, each shown as soon as the service has it; a
// change that outlives the tab; and a failed profile rebuild on the tab's error line.
class TestProjectBrandEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Kept apart from the settings directory and shared by the tests, each of which writes a file
    // name of its own.
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectBrandEndToEnd")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    // The window is local to the test and destroyed by now, so this runs what its teardown left in
    // the queue.
    void cleanup() { drainEvents(); }

    void uploadDrawAndRemove()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w, webshop);
        QVERIFY(tab);
        ProjectLogoCard* card = logoOf(tab);
        // The project starts without a logo: a placeholder, and nothing to remove.
        QVERIFY(card->preview()->showsPlaceholder());
        QVERIFY(card->removeButton()->isHidden());

        // The blank in the name is deliberate work for the upload, which must send the file name
        // unchanged.
        const QString path = m_files.filePath(QStringLiteral("glaze mark.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray png = pngBytes(QColor(0x2b, 0x4c, 0x7e), QSize(64, 64));
        file.write(png);
        // Closing flushes the file, so the card reads the complete picture when it opens the path.
        file.close();
        int picked = 0;
        // Takes the place of a file dialog, which would block the test. It counts its calls
        // through a reference, and one click must ask exactly once, before the click returns.
        card->setFilePicker([&picked, path](QWidget*) {
            ++picked;
            return QList<QUrl>{QUrl::fromLocalFile(path)};
        });
        QTest::mouseClick(card->uploadButton(), Qt::LeftButton);
        QCOMPARE(picked, 1);
        // The new logo shows without waiting for the screen's next refresh.
        QTRY_VERIFY_WITH_TIMEOUT(card->preview()->showsPicture(), 5000);
        QVERIFY(!card->removeButton()->isHidden());
        QVERIFY(!card->spinner()->isVisible());
        const std::vector<RecordedRequest> uploads = w.f.server.requests("POST", logoPath);
        QCOMPARE(uploads.size(), size_t(1));
        QCOMPARE(uploads[0].files.size(), size_t(1));
        QCOMPARE(uploads[0].files[0].name, std::string("file"));
        QCOMPARE(uploads[0].files[0].filename, std::string("glaze mark.png"));
        QCOMPARE(uploads[0].files[0].content_type, std::string("image/png"));
        QCOMPARE(QByteArray::fromStdString(uploads[0].files[0].content), png);
        // Copied now because the drawn logo will replace it. A picture is showing already, so the
        // changed address is what later tells the new logo from the old.
        const QUrl uploaded = *card->preview()->address();

        QTest::mouseClick(card->hintToggle(), Qt::LeftButton);
        QVERIFY(card->hintField()->isVisible());
        card->hintField()->edit()->setFocus();
        QTest::keyClicks(card->hintField()->edit(), QStringLiteral(" calm, dark blue "));
        QTest::mouseClick(card->drawButton(), Qt::LeftButton);
        // Checked straight after the click, without waiting: the busy state has to be set before
        // the answer can arrive. Upload and Remove are off meanwhile, so no second logo change can
        // start.
        QCOMPARE(card->drawButton()->text(), QStringLiteral("Drawing\u2026"));
        QVERIFY(!card->uploadButton()->isEnabled());
        QVERIFY(!card->removeButton()->isEnabled());
        QVERIFY(card->spinner()->isVisible());
        // The label returning to its resting text marks the end of the drawing; the request is
        // read after that.
        QTRY_COMPARE_WITH_TIMEOUT(card->drawButton()->text(), QStringLiteral("Draw one for me"), 8000);
        const std::vector<RecordedRequest> drawings = w.f.server.requests("POST", logoPath + "/generate");
        QCOMPARE(drawings.size(), size_t(1));
        // The hint loses its outer blanks and keeps the inner ones: " calm, dark blue " is sent as
        // "calm, dark blue". The whole object is compared, so an extra key would fail as well.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(drawings[0].body)).object(),
                 QJsonObject({{QStringLiteral("style_hint"), QStringLiteral("calm, dark blue")}}));
        QVERIFY(card->hintField()->isHidden());
        QVERIFY(card->errorLine()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(card->preview()->address() != uploaded && card->preview()->showsPicture(), 5000);

        QTest::mouseClick(card->removeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(card->preview()->showsPlaceholder(), 5000);
        QVERIFY(card->removeButton()->isHidden());
        QCOMPARE(w.requests("DELETE", logoPath), size_t(1));
    }

    // A removal started on the tab runs on when the owner goes to another tab; the screen
    // reads the project again all the same, and the tab shown again follows it.
    void aRemovalOutlivesTheTab()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w, webshop);
        QVERIFY(tab);
        const QString path = m_files.filePath(QStringLiteral("mark.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(Qt::darkGreen));
        file.close();
        logoOf(tab)->setFilePicker([path](QWidget*) { return QList<QUrl>{QUrl::fromLocalFile(path)}; });
        QTest::mouseClick(logoOf(tab)->uploadButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!logoOf(tab)->removeButton()->isHidden(), 5000);

        HeldReply held;
        // Set after the upload, so the removal is the request that is held and the logo is there
        // to be removed.
        w.holdReplies("DELETE", logoPath, held);
        QTest::mouseClick(logoOf(tab)->removeButton(), Qt::LeftButton);
        // The service must have the request before the tab changes; otherwise the test would not
        // show a removal already under way.
        QTRY_COMPARE(w.requests("DELETE", logoPath), size_t(1));
        ProjectDetailView* screen = w.screen();
        QVERIFY(choose(screen, ProjectTab::Overview));
        // Counted while the removal is still held and after the switch of tabs, so the one further
        // read can be put down to the removal's end.
        const size_t reads = w.requests("GET", "/api/v2/projects/ceramics-webshop");
        held.release();
        QTRY_COMPARE_WITH_TIMEOUT(w.requests("GET", "/api/v2/projects/ceramics-webshop"), reads + 1, 5000);
        // The project held by the model has lost its logo address while Overview is showing, with
        // no Settings tab on screen to pass it on.
        QTRY_VERIFY(!screen->model().project()->settings->projectLogoUrl);
        QVERIFY(choose(screen, ProjectTab::Settings));
        // The tab is fetched anew from the screen; `tab` from before the switch is not used again.
        QVERIFY(logoOf(settingsOf(screen))->removeButton()->isHidden());
        QVERIFY(logoOf(settingsOf(screen))->preview()->showsPlaceholder());
    }

    // The service's own words on the tab's error line; Rebuild waits for its answer.
    void aFailedRebuild()
    {
        Window w;
        ProjectSettingsTab* tab = opened(w, QStringLiteral("spring-trade-fair"));
        QVERIFY(tab);
        QVERIFY(tab->errorLine()->isHidden());
        CardButton* rebuild = tab->brandCard()->rebuildButton();
        QCOMPARE(rebuild->text(), QStringLiteral("Rebuild"));
        QTest::mouseClick(rebuild, Qt::LeftButton);
        // The button changes its text and goes off within the click, so a second rebuild cannot be
        // started while the first runs.
        QCOMPARE(rebuild->text(), QStringLiteral("Rebuilding\u2026"));
        QVERIFY(!rebuild->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(tab->errorLine()->text(), QStringLiteral("The profile could not be rebuilt right now."),
                                  5000);
        QVERIFY(tab->errorLine()->isVisible());
        // After the failure the button is ready for another try, and the count below shows that
        // the card did not retry by itself.
        QCOMPARE(rebuild->text(), QStringLiteral("Rebuild"));
        QVERIFY(rebuild->isEnabled());
        QCOMPARE(w.requests("POST", "/api/v2/projects/spring-trade-fair/admin-profile/regenerate"), size_t(1));
    }
};

QTEST_MAIN(TestProjectBrandEndToEnd)
#include "tst_ProjectBrandEndToEnd.moc"
