#include "TestSupport.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/Theme.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// The pill drawn as it is on screen, inside what holds it (its shadow is drawn there), on
// nothing: the window's background stays out.
QImage drawn(ProjectTabPill& pill)
{
    QWidget* host = pill.parentWidget();
    QImage picture(host->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    host->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture.copy(pill.geometry());
}

// Whether any pixel of the picture has the colour, give or take anti-aliasing.
bool shows(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() == 255 && std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2
                && std::abs(c.blue() - colour.blue()) <= 2)
                return true;
        }
    return false;
}

} // namespace

// One tab of the tab bar: its count badge, what assistive tools read, its looks under the
// pointer and when active, and its click.
class TestProjectTabPill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void badges_data()
    {
        QTest::addColumn<qint64>("badge");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << qint64(0) << "" << "Tasks";
        QTest::newRow("below zero") << qint64(-3) << "" << "Tasks";
        QTest::newRow("one") << qint64(1) << "1" << "Tasks, 1 need you";
        QTest::newRow("ninety-nine") << qint64(99) << "99" << "Tasks, 99 need you";
        QTest::newRow("a hundred") << qint64(100) << "99+" << "Tasks, 100 need you";
        QTest::newRow("a hundred and twenty") << qint64(120) << "99+" << "Tasks, 120 need you";
    }
    void badges()
    {
        QFETCH(qint64, badge);
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(ProjectTabPill::badgeText(badge), text);
        ProjectTabPill pill(QStringLiteral("Tasks"), QStringLiteral("checklist"));
        const int bare = pill.sizeHint().width();
        pill.setBadge(badge);
        QCOMPARE(pill.accessibleName(), label);
        // A shown badge takes room; none takes none.
        QCOMPARE(pill.sizeHint().width() > bare, !text.isEmpty());
    }

    // A click anywhere in the pill, its padding included, runs the action once; the pill
    // does not make itself active.
    void aClickInThePadding()
    {
        ProjectTabPill pill(QStringLiteral("Goals"), QStringLiteral("clock"));
        pill.resize(pill.sizeHint());
        QSignalSpy clicked(&pill, &QAbstractButton::clicked);
        QTest::mouseClick(&pill, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseClick(&pill, Qt::LeftButton, {}, QPoint(pill.width() - 2, pill.height() - 2));
        QCOMPARE(clicked.size(), 2);
        QVERIFY(!pill.isActive());
        QVERIFY(!pill.isChecked());
        pill.setActive(true, false);
        QTest::mouseClick(&pill, Qt::LeftButton);
        QVERIFY(pill.isActive() && pill.isChecked()); // a click does not toggle it off either
    }

    // An inactive pill is bare, its text faint, primary only under the pointer; the active one
    // stands on its raised fill, under the pointer or not.
    void looks()
    {
        Theme::setApplicationAppearance(Appearance::Light);
        QWidget host;
        host.setGeometry(300, 300, 200, 80); // away from where the pointer rests
        ProjectTabPill& pill = *new ProjectTabPill(QStringLiteral("Inbox"), QStringLiteral("tray"), &host);
        pill.setGeometry(QRect(QPoint(20, 20), pill.sizeHint()));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!pill.isHovering());
        const QColor faint = Theme::textFaint.current();
        const QColor primary = Theme::textPrimary.current();
        QImage idle = drawn(pill);
        QVERIFY(shows(idle, faint));
        QVERIFY(!shows(idle, primary));
        QCOMPARE(idle.pixelColor(pill.width() / 2, 2).alpha(), 0); // no fill

        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(&pill, &enter);
        QVERIFY(pill.isHovering());
        const QImage hovered = drawn(pill);
        QVERIFY(shows(hovered, primary));
        QCOMPARE(hovered.pixelColor(pill.width() / 2, 2).alpha(), 0); // still no fill
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&pill, &leave);
        QVERIFY(!pill.isHovering());
        QVERIFY(!shows(drawn(pill), primary));

        pill.setActive(true, false);
        const QImage active = drawn(pill);
        QVERIFY(shows(active, primary));
        QCOMPARE(active.pixelColor(pill.width() / 2, 3), Theme::elev.current());
        QCoreApplication::sendEvent(&pill, &enter);
        QCOMPARE(drawn(pill), active); // the pointer changes nothing on the active pill
    }

    // Becoming active eases in over 0.15 s, and back out the same way.
    void theActiveLookAnimates()
    {
        ProjectTabPill pill(QStringLiteral("People"), QStringLiteral("person.2"));
        pill.setActive(true);
        QCOMPARE(pill.activeLook(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(pill.activeLook(), 1.0, 1000);
        QElapsedTimer timer;
        timer.start();
        pill.setActive(false);
        QTRY_COMPARE_WITH_TIMEOUT(pill.activeLook(), 0.0, 1000);
        QVERIFY(timer.elapsed() >= ProjectTabPill::activeAnimationMs - 20);
    }
};

QTEST_MAIN(TestProjectTabPill)
#include "tst_ProjectTabPill.moc"
