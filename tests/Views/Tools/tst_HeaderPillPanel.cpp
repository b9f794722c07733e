// The panel pill: its face in each state, a click that opens and a second that closes, a click
// outside, a press on the pill that closes without opening again, the panel made only while it
// is shown, the side panel's announcements closing every open pill, a dialog of the panel that
// leaves the popover standing, and where the popover hangs.

#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "Views/Tools/HeaderPillPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(ToolPopover::Hanging)

namespace {

void hover(QWidget& widget, bool on)
{
    if (on) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

// A window with pills in a row, each making a plain panel and counting what it made.
struct Bench {
    NotificationHub hub;
    QWidget window;
    QList<HeaderPillPanel*> pills;
    QList<QPointer<QWidget>> made;

    HeaderPillPanel* add(const QString& label, bool compact = false)
    {
        auto* pill = new HeaderPillPanel(QStringLiteral("brain"), label, compact, [this] {
            auto* panel = new QWidget;
            panel->setFixedSize(200, 120);
            made.append(panel);
            return panel;
        }, &hub);
        window.layout()->addWidget(pill);
        pills.append(pill);
        return pill;
    }
    Bench()
    {
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(40, 40, 40, 300);
        window.move(50, 50);
    }
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class tst_HeaderPillPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void face_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("raised"); // surfaceHi and textPrimary, else surface and textSecondary
        QTest::newRow("rest") << false << false << false << false;
        QTest::newRow("hovered") << true << false << false << true;
        QTest::newRow("open") << false << true << false << true;
        QTest::newRow("compact") << false << false << true << false;
    }
    void face()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, open);
        QFETCH(bool, compact);
        QFETCH(bool, raised);
        Bench bench;
        HeaderPillPanel* pill = bench.add(QStringLiteral("Memory"), compact);
        HeaderPillPanel* wide = bench.add(QStringLiteral("Memory"));
        bench.show();
        hover(*pill, hovered);
        if (open)
            QTest::mouseClick(pill, Qt::LeftButton);
        QCOMPARE(pill->isOpen(), open);
        const PillFace face = pill->face();
        QCOMPARE(face.fill, (raised ? Theme::surfaceHi : Theme::surface).on(pill));
        QCOMPARE(face.foreground, (raised ? Theme::textPrimary : Theme::textSecondary).on(pill));
        QCOMPARE(face.border, std::optional(Theme::borderSoft.on(pill)));
        QCOMPARE(pill->height(), 26);
        QCOMPARE(pill->accessibleName(), QStringLiteral("Memory"));
        // Compact: symbol and chevron only (10 + 11 + 5 + 8 + 10).
        QCOMPARE(pill->width() == 44, compact);
        QCOMPARE(pill->width() < wide->width(), compact);
        pill->setOpen(false);
    }

    // A click opens the popover below the pill with a fresh panel; a second click closes it and
    // the panel goes with it.
    void clickToggles()
    {
        Bench bench;
        HeaderPillPanel* pill = bench.add(QStringLiteral("Memory"));
        bench.show();
        QVERIFY(bench.made.isEmpty());
        for (int round = 1; round <= 2; ++round) {
            QTest::mouseClick(pill, Qt::LeftButton);
            QVERIFY(pill->isOpen());
            QCOMPARE(bench.made.size(), round);
            ToolPopover* popover = pill->popover();
            QVERIFY(popover->isVisible());
            QCOMPARE(popover->panel(), bench.made.last().data());
            QCOMPARE(popover->where(), ToolPopover::Placement::Below);
            const QRect pillGlobal(pill->mapToGlobal(QPoint(0, 0)), pill->size());
            QVERIFY(popover->geometry().top() > pillGlobal.bottom());
            QCOMPARE(popover->geometry().left() + popover->arrowX(), pillGlobal.left() + pillGlobal.width() / 2);
            QTest::mouseClick(pill, Qt::LeftButton);
            QVERIFY(!pill->isOpen());
            QTRY_VERIFY(!bench.made.last());
        }
    }

    // A click outside closes it; a press on the pill itself closes it without being handed on
    // to the pill, which would open it again.
    void pressesOutside_data()
    {
        QTest::addColumn<bool>("onThePill");
        QTest::newRow("elsewhere") << false;
        QTest::newRow("on the pill") << true;
    }
    void pressesOutside()
    {
        QFETCH(bool, onThePill);
        Bench bench;
        HeaderPillPanel* pill = bench.add(QStringLiteral("Memory"));
        bench.show();
        QTest::mouseClick(pill, Qt::LeftButton);
        QPointer<ToolPopover> popover = pill->popover();
        const QPoint at = onThePill ? popover->mapFromGlobal(pill->mapToGlobal(pill->rect().center()))
                                    : popover->mapFromGlobal(bench.window.mapToGlobal(QPoint(5, 5)));
        QVERIFY(!popover->rect().contains(at));
        // Where Qt delivers a press outside an open popup: to the popup.
        QTest::mousePress(popover, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!popover);
        QVERIFY(!pill->isOpen());
        QCOMPARE(bench.made.size(), 1);
    }

    void pressOnThePillIsNotHandedOn()
    {
        Bench bench;
        HeaderPillPanel* pill = bench.add(QStringLiteral("Memory"));
        bench.show();
        QTest::mouseClick(pill, Qt::LeftButton);
        ToolPopover* popover = pill->popover();
        QVERIFY(!popover->testAttribute(Qt::WA_NoMouseReplay));
        QMouseEvent press(QEvent::MouseButtonPress, popover->mapFromGlobal(pill->mapToGlobal(QPointF(4, 4))),
                          pill->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QPointer<ToolPopover> watched = popover;
        popover->setAttribute(Qt::WA_DeleteOnClose, false); // to read it after it closed
        QApplication::sendEvent(popover, &press);
        QVERIFY(watched && !watched->isVisible());
        QVERIFY(watched->testAttribute(Qt::WA_NoMouseReplay));
        delete watched.data();
    }

    // Either announcement closes every open pill at once; arriving while closed, nothing changes.
    void announcements_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("open");
        QTest::newRow("browser, closed") << NotificationNames::orvnOpenBrowser << 0;
        QTest::newRow("browser, two open") << NotificationNames::orvnOpenBrowser << 2;
        QTest::newRow("dismiss, closed") << NotificationNames::orvnDismissHeaderPopovers << 0;
        QTest::newRow("dismiss, two open") << NotificationNames::orvnDismissHeaderPopovers << 2;
    }
    void announcements()
    {
        QFETCH(QString, name);
        QFETCH(int, open);
        Bench bench;
        bench.add(QStringLiteral("Memory"));
        bench.add(QStringLiteral("Contacts"));
        bench.show();
        for (int i = 0; i < open; ++i)
            bench.pills.at(i)->setOpen(true);
        for (HeaderPillPanel* pill : std::as_const(bench.pills))
            QCOMPARE(pill->isOpen(), bench.pills.indexOf(pill) < open);
        QSignalSpy changes0(bench.pills.at(0), &HeaderPillPanel::openChanged);
        QSignalSpy changes1(bench.pills.at(1), &HeaderPillPanel::openChanged);
        bench.hub.post(name, {{NotificationNames::objectKey, QStringLiteral("ignored")}});
        for (HeaderPillPanel* pill : std::as_const(bench.pills))
            QVERIFY(!pill->isOpen());
        QCOMPARE(changes0.size() + changes1.size(), open);
        QCOMPARE(bench.made.size(), open);
        QTRY_VERIFY(std::none_of(bench.made.begin(), bench.made.end(), [](const QPointer<QWidget>& p) { return p; }));
        bench.hub.post(NotificationNames::orvnChatRead);
        QCOMPARE(bench.made.size(), open);
    }

    // A dialog that the panel opens does not close the popover: it steps aside while the dialog
    // is up, and comes back with the same panel; a click outside closes it after.
    void aDialogOfThePanelLeavesItStanding()
    {
        NotificationHub hub;
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(40, 40, 40, 300);
        QPointer<QPushButton> ask;
        bool answered = false;
        auto* pill = new HeaderPillPanel(QStringLiteral("brain"), QStringLiteral("Memory"), false, [&]() -> QWidget* {
            ask = new QPushButton(QStringLiteral("Forget"));
            connect(ask, &QPushButton::clicked, ask, [&, host = &window] {
                QMessageBox box(QMessageBox::Question, QStringLiteral("Forget"), QStringLiteral("Forget this note?"),
                                QMessageBox::Ok | QMessageBox::Cancel, host);
                QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
                answered = box.exec() == QMessageBox::Ok;
            });
            return ask;
        }, &hub);
        row->addWidget(pill);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pill->setOpen(true);
        QPointer<ToolPopover> popover = pill->popover();
        QTest::mouseClick(ask, Qt::LeftButton);
        QVERIFY(answered);
        QVERIFY(ask);
        QTRY_VERIFY(popover && popover->isVisible());
        QVERIFY(!popover->isAside());
        QVERIFY(pill->isOpen());
        QCOMPARE(popover->panel(), static_cast<QWidget*>(ask.data()));
        QTest::mousePress(popover, Qt::LeftButton, {}, QPoint(-20, -20));
        QTRY_VERIFY(!popover);
        QVERIFY(!pill->isOpen());
    }

    // Hanging below its anchor, centred, kept on the screen; the arrow points at the anchor's
    // centre as far as the corners allow.
    void hanging_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<ToolPopover::Hanging>("at");
        const QRect screen(0, 0, 1200, 800);
        QTest::newRow("centred") << QRect(500, 40, 80, 26) << ToolPopover::Hanging{{340, 68}, 200};
        QTest::newRow("at the left edge") << QRect(10, 40, 40, 26) << ToolPopover::Hanging{{0, 68}, 30};
        QTest::newRow("at the right edge") << QRect(1150, 40, 50, 26) << ToolPopover::Hanging{{800, 68}, 375};
        QTest::newRow("in the corner") << QRect(1195, 40, 4, 26) << ToolPopover::Hanging{{800, 68}, 381};
        QTest::newRow("too low") << QRect(500, 600, 80, 26) << ToolPopover::Hanging{{340, 300}, 200};
    }
    void hanging()
    {
        QFETCH(QRect, anchor);
        QFETCH(ToolPopover::Hanging, at);
        const ToolPopover::Hanging got = ToolPopover::hanging(anchor, QSize(400, 500), QRect(0, 0, 1200, 800));
        QCOMPARE(got.topLeft, at.topLeft);
        QCOMPARE(got.arrowX, at.arrowX);
    }
};

QTEST_MAIN(tst_HeaderPillPanel)
#include "tst_HeaderPillPanel.moc"
