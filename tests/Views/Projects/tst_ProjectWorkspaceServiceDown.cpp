// A project opened from the sidebar while the service cannot be reached, in the main window
// over the stand-in service: the screen says so in a sentence, never in the network's bare
// words, and offers Retry.

#include "Core/Foundation/APIError.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

class TestProjectWorkspaceServiceDown : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectWorkspaceServiceDown")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void aProjectOpenedWithTheServiceDown()
    {
        ProjectWorkspaceWindow window;
        QVERIFY(window.main());
        QTRY_VERIFY(!window.directory().directory().projects().isEmpty());
        const QString slug = window.directory().directory().projects().first().slug;

        window.f.server.stop();
        QVERIFY(window.openFromSidebar(slug));
        ProjectDetailView* screen = window.screen();
        QTRY_VERIFY(screen->failureText() && screen->failureText()->isVisible());
        QCOMPARE(screen->failureText()->text(), QStringLiteral("Could not reach Varnel. Check your connection and try again."));
        QVERIFY(!screen->failureText()->text().contains(QStringLiteral("refused"), Qt::CaseInsensitive));
        QVERIFY(screen->retryButton() && screen->retryButton()->isVisible());
    }
};

QTEST_MAIN(TestProjectWorkspaceServiceDown)
#include "tst_ProjectWorkspaceServiceDown.moc"
