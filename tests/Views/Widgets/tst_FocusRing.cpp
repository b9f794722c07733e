// The focus ring: every focusable custom button draws it once the keyboard moves the focus
// in its window, and none while only clicks and the program have.

#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/ChatScreen/ChatArtifactsPanelRow.h"
#include "Views/Cards/PaymentProviderChip.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Tools/ToolActionButton.h"
#include "Views/Transcript/EarlierMessagesButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Workers/LauncherRowButton.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

using Maker = std::function<QAbstractButton*()>;

// A window with a line edit and then the button; Tab moves from the one to the other.
struct Window {
    // The window is held by value and owns the rest: the layout hands it both widgets, so they die
    // with the struct. The two pointers below only borrow.
    QWidget window;
    QLineEdit* before = nullptr;
    QAbstractButton* button = nullptr;

    // The line edit goes into the window before the button is even made. Qt's tab order follows
    // that sequence, so one Tab leads from the edit to the button and one Backtab leads back.
    explicit Window(const Maker& make)
    {
        auto* column = new QVBoxLayout(&window);
        before = new QLineEdit;
        column->addWidget(before);
        button = make();
        column->addWidget(button);
        window.resize(320, 160);
        window.show();
        // This only asks for activation; a test has to wait until the window is active before it
        // can rely on keyboard focus.
        window.activateWindow();
    }
    // Grabs the button alone, so a blinking cursor in the line edit cannot disturb a comparison.
    QImage picture() const { return button->grab().toImage(); }
};

// How many pixels differ between two pictures of one size.
int differences(const QImage& a, const QImage& b)
{
    // The loops run over the size of the first picture, so the second must be at least as large.
    // Each comparison adds 0 or 1.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

// Stands at global scope, as the macro specialises a Qt template, and comes before the first
// column of this type.
Q_DECLARE_METATYPE(Maker)

class tst_FocusRing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::registerBundled(); }

    void keyboardFocusDrawsTheRing_data()
    {
        // The column carries a factory, not a widget: the whole table is filled before the first
        // row runs, and each row then builds a fresh button inside its own window.
        QTest::addColumn<Maker>("make");
        // A streamed value must have exactly the column's type, so every lambda is wrapped in
        // Maker.
        QTest::newRow("composer tool pill") << Maker([] {
            return new ComposerLabeledTool(QStringLiteral("play.circle"), QStringLiteral("Workflow"), QString(), false);
        });
        QTest::newRow("compact composer tool pill") << Maker([] {
            return new ComposerLabeledTool(QStringLiteral("target"), QStringLiteral("Goal"), QString(), true);
        });
        QTest::newRow("card button") << Maker([] {
            return new CardButton(QStringLiteral("Approve"), CardButton::Look::bordered, Theme::accent);
        });
        QTest::newRow("prominent card button") << Maker([] {
            return new CardButton(QStringLiteral("Approve"), CardButton::Look::prominent, Theme::accent);
        });
        QTest::newRow("artifact type chip") << Maker([] { return new ArtifactTypeChip(QStringLiteral("pdf"), QStringLiteral("PDF")); });
        QTest::newRow("payment provider chip")
            << Maker([] { return new PaymentProviderChip(QStringLiteral("Stripe"), QStringLiteral("2 min")); });
        QTest::newRow("tool action button") << Maker([] {
            return new ToolActionButton(QStringLiteral("Save"), AppFonts::inter(12), QMargins(10, 5, 10, 5), 8);
        });
        QTest::newRow("launcher row button")
            << Maker([] { return new LauncherRowButton(LauncherRowButton::Style::Brand, QStringLiteral("Run")); });
        QTest::newRow("earlier messages") << Maker([] { return new EarlierMessagesButton(false); });
        QTest::newRow("primary capsule") << Maker([] { return new OrvPrimaryButton(QStringLiteral("Continue")); });
        QTest::newRow("outline capsule") << Maker([] { return new OrvOutlineButton(QStringLiteral("Back")); });
        QTest::newRow("artifacts panel row") << Maker([] {
            return new ChatArtifactsPanelRow(QStringLiteral("doc"), QStringLiteral("Price list"), QStringLiteral("PDF"),
                                             true);
        });
    }
    void keyboardFocusDrawsTheRing()
    {
        QFETCH(Maker, make);
        Window w(make);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.before->setFocus(Qt::OtherFocusReason);
        // The baseline, taken while the line edit has the focus. Both later "no ring" checks and
        // the count of ring pixels compare against it.
        const QImage unfocused = w.picture();

        // Focus from a click or the program, before the keyboard moved it, draws no ring.
        if (w.button->focusPolicy() & Qt::ClickFocus)
            QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(2, w.button->height() / 2));
        else
            w.button->setFocus(Qt::OtherFocusReason);
        // Makes sure the focus did arrive, so a missing ring comes from how it arrived and not
        // from a click that missed.
        QVERIFY(w.button->hasFocus());
        QVERIFY(!FocusRing::shows(*w.button));
        QCOMPARE(differences(w.picture(), unfocused), 0);

        // Tab brings the focus: the ring runs along the control's edge, in the accent with
        // the surface's hairline inside it.
        w.before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.before, Qt::Key_Tab);
        QVERIFY(w.button->hasFocus());
        QVERIFY(FocusRing::shows(*w.button));
        const QImage ringed = w.picture();
        // Colours are resolved for this very button, and pixels must equal them exactly: blended
        // pixels at rounded corners do not count.
        const QRgb accent = Theme::accent.on(w.button).rgb();
        const QRgb surface = Theme::surface.on(w.button).rgb();
        int ringPixels = 0;
        for (int y = 0; y < ringed.height(); ++y)
            for (int x = 0; x < ringed.width(); ++x) {
                const QRgb now = ringed.pixel(x, y);
                // A pixel counts only if it changed and now has one of the two colours. One that
                // was already accent in the baseline adds nothing, so a button's own fill cannot
                // pass for a ring.
                ringPixels += now != unfocused.pixel(x, y) && (now == accent || now == surface);
            }
        // One full edge is the least accepted: a button 200 wide needs 200 matching pixels, while
        // a ring along top and bottom alone offers about 400, which leaves room for blended
        // corners.
        QVERIFY2(ringPixels >= w.button->width(), qPrintable(QString::number(ringPixels)));

        // Leaving takes the ring away.
        QTest::keyClick(w.button, Qt::Key_Backtab);
        // This move came from the keyboard too, so the ring must go because the button lost the
        // focus, not because the window left keyboard use.
        QVERIFY(w.before->hasFocus());
        QCOMPARE(differences(w.picture(), unfocused), 0);
    }
};

QTEST_MAIN(tst_FocusRing)
#include "tst_FocusRing.moc"
