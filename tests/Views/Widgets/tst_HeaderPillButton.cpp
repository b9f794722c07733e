// The action pill's face in each state: fill, outline, the colour of symbol and text, and what
// it draws (spinner, label); busy does not disable it, and it has no tooltip of its own.

#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Sends the event straight to the widget without moving the real pointer. sendEvent delivers
// before it returns, so the hover state can be read right after the call.
void hover(QWidget& widget, bool on)
{
    if (on) {
        // The local and window positions are the same because the pill is a window of its own
        // here.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

} // namespace

class tst_HeaderPillButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void face_data()
    {
        QTest::addColumn<bool>("prominent");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("compact");
        // Colours are given by name because a theme colour is resolved against a widget, and no
        // pill exists yet while the table is filled.
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("border"); // empty: none
        QTest::addColumn<QString>("foreground");
        QTest::newRow("rest") << false << false << false << false << "surface" << "borderSoft" << "tint";
        // Hovering changes both fill and foreground and leaves the outline as it was.
        QTest::newRow("hovered") << false << true << false << false << "surfaceHi" << "borderSoft" << "textPrimary";
        QTest::newRow("busy") << false << false << true << false << "surface" << "borderSoft" << "tint";
        // The only compact row, so the only one whose width hint must be 31; its colours match the
        // row at rest.
        QTest::newRow("compact and busy") << false << false << true << true << "surface" << "borderSoft" << "tint";
        QTest::newRow("prominent") << true << false << false << false << "ink" << "" << "inkText";
        // A prominent pill looks the same hovered or not.
        QTest::newRow("prominent and hovered") << true << true << false << false << "ink" << "" << "inkText";
    }
    void face()
    {
        QFETCH(bool, prominent);
        QFETCH(bool, hovered);
        QFETCH(bool, busy);
        QFETCH(bool, compact);
        QFETCH(QString, fill);
        QFETCH(QString, border);
        QFETCH(QString, foreground);
        HeaderPillButton pill;
        pill.setSymbol(QStringLiteral("dot.radiowaves.left.and.right"));
        pill.setText(QStringLiteral("Live"));
        pill.setTint(Theme::green);
        pill.setProminent(prominent);
        pill.setBusy(busy);
        pill.setCompact(compact);
        pill.resize(pill.sizeHint());
        pill.show();
        hover(pill, hovered);
        // Confirms the event took effect before the colours are judged by it.
        QCOMPARE(pill.isHovered(), hovered);

        // Every name used in the table needs an entry here, since a lookup that fails yields an
        // invalid colour.
        const QHash<QString, QColor> tokens{
            {QStringLiteral("surface"), Theme::surface.on(&pill)},   {QStringLiteral("surfaceHi"), Theme::surfaceHi.on(&pill)},
            {QStringLiteral("borderSoft"), Theme::borderSoft.on(&pill)}, {QStringLiteral("tint"), Theme::green.on(&pill)},
            {QStringLiteral("textPrimary"), Theme::textPrimary.on(&pill)}, {QStringLiteral("ink"), Theme::ink.on(&pill)},
            {QStringLiteral("inkText"), Theme::inkText.on(&pill)}};
        const PillFace face = pill.face();
        QCOMPARE(face.fill, tokens.value(fill));
        // An empty name demands no outline at all, which differs from an outline in a transparent
        // colour.
        QCOMPARE(face.border, border.isEmpty() ? std::optional<QColor>() : tokens.value(border));
        QCOMPARE(face.foreground, tokens.value(foreground));
        // A child is visible only once its parents are shown, so this check depends on the show()
        // above.
        QCOMPARE(pill.spinner()->isVisible(), busy);
        QVERIFY(pill.isEnabled());
        QCOMPARE(pill.height(), 26);
        // The label takes room only outside the compact form: 10 + 11 + 10 is the symbol alone.
        QCOMPARE(pill.sizeHint().width() == 31, compact);
        QVERIFY(pill.toolTip().isEmpty());
        // In rows without hover this is a second leave in a row, which must change nothing.
        hover(pill, false);
        QVERIFY(!pill.isHovered());
    }

    // A busy pill still runs its action.
    void busyStillClicks()
    {
        HeaderPillButton pill;
        pill.setText(QStringLiteral("Running"));
        pill.setBusy(true);
        // The click below names no position and lands in the middle of the pill, so the pill gets
        // its real size first.
        pill.resize(pill.sizeHint());
        pill.show();
        QSignalSpy clicked(&pill, &QAbstractButton::clicked);
        QTest::mouseClick(&pill, Qt::LeftButton);
        // One press and release must give exactly one signal, neither swallowed nor doubled while
        // busy.
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(tst_HeaderPillButton)
#include "tst_HeaderPillButton.moc"
