// The project screen's tab pills in the main window at 1280 wide over the stand-in: the row
// does not fit, so the edge past which pills go on fades out (and the other does not), while
// the scroll bars stay hidden; scrolled to its end, the fade moves to the start.

#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/Theme.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How far two colours are apart, channel by channel.
int distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

class TestProjectTabBar : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectTabBar")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void aClippedEdgeFades()
    {
        ProjectWorkspaceWindow window;
        QVERIFY(window.main());
        QVERIFY(window.openFromSidebar(QStringLiteral("ceramics-webshop")));
        QTRY_COMPARE(window.screen()->model().screen(), ProjectDetailModel::Screen::Project);
        ProjectTabBar* bar = window.screen()->tabBar();
        QTRY_VERIFY(bar && bar->isVisible());
        QScrollBar* sideways = bar->scrollArea()->horizontalScrollBar();
        QTRY_VERIFY(sideways->maximum() > 0); // at this width the last pills are past the edge
        const QRect viewport(bar->scrollArea()->viewport()->mapTo(bar, QPoint(0, 0)),
                             bar->scrollArea()->viewport()->size());
        ProjectTabPill* last = bar->pill(ProjectTab::Settings);
        QVERIFY(last->mapTo(bar, QPoint(last->width(), 0)).x() > viewport.right());

        QVERIFY(bar->endFade()->isVisible());
        QVERIFY(!bar->startFade()->isVisible());
        QCOMPARE(bar->endFade()->geometry().right(), viewport.right());
        QVERIFY(!sideways->isVisible());
        QVERIFY(!bar->scrollArea()->verticalScrollBar()->isVisible());

        // At the very edge the row has faded into the screen's background, text and all.
        const QImage shot = bar->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        const QColor background = Theme::bg.on(bar);
        for (int y = viewport.top(); y <= viewport.bottom(); ++y) {
            const QColor pixel = shot.pixelColor(int((viewport.right()) * scale), int(y * scale));
            QVERIFY2(distance(pixel, background) <= 8, qPrintable(QStringLiteral("row %1: %2").arg(y).arg(pixel.name())));
        }

        // Scrolled to the end, the start is where pills go on.
        sideways->setValue(sideways->maximum());
        QVERIFY(bar->startFade()->isVisible());
        QVERIFY(!bar->endFade()->isVisible());
        sideways->setValue(sideways->maximum() / 2);
        QVERIFY(bar->startFade()->isVisible());
        QVERIFY(bar->endFade()->isVisible());

        // A click through a fade still reaches the pill under it.
        sideways->setValue(0);
        QWidget* under = bar->childAt(QPoint(viewport.right() - 4, viewport.center().y()));
        QVERIFY(under && under != bar->endFade());
        QVERIFY(qobject_cast<ProjectTabPill*>(under) || qobject_cast<ProjectTabPill*>(under->parentWidget()));
    }
};

QTEST_MAIN(TestProjectTabBar)
#include "tst_ProjectTabBar.moc"
