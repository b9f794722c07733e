/*
 * Builds the settings widgets and checks what a user would see or trigger: geometry, label texts,
 * colours, pixels of grabbed images, and the signals and callbacks that simulated clicks and keys
 * set off. Geometry is read after show(), because layouts have placed nothing reliable before
 * that. Gaps are computed as the lower widget's y minus the upper one's bottom() minus 1, since
 * QRect::bottom() is the last row still inside the rectangle. The tests share a constant text and
 * one mapping helper, both without state, so they do not depend on each other's order.
 */
#include "TestSupport.h"

#include "Views/Widgets/SettingsBlock.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Settings/SettingsChoiceCard.h"
#include "Views/Settings/SettingsField.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsPrimaryButton.h"
#include "Views/Settings/SettingsStatusLine.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Settings/SettingsSectionBody.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/FieldBox.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Long enough to wrap at the widths used here; tests that must overflow a wide column or a
// two-line limit join it to itself.
const QString longText = QStringLiteral(
    "A description that runs over several lines at this width: it says what the setting does, what it changes "
    "for the employees and what it costs, and it is shown in full however many lines it takes to say it.");

// Where `widget` stands in `scaffold`'s page.
QRect placed(const SettingsScaffold& scaffold, const QWidget* widget)
{
    // mapTo() needs `widget` to be a descendant of the scrolled content widget. Coordinates are
    // relative to that content, not to the viewport, so they stay the same however far the page is
    // scrolled.
    return QRect(widget->mapTo(scaffold.widget(), QPoint(0, 0)), widget->size());
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in `_data` is not a test itself: it
// fills the table for the slot of the same name, which then runs once for each row.
class TestSettingsBlocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The column: at most 720 wide, 44 from the left when leading, in the middle when
    // centred, the width between the margins in a narrow window; 30 from the top.
    void scaffoldColumn_data()
    {
        // The column names and types must match the QFETCH lines of scaffoldColumn(), or the fetch
        // fails at run time.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("columnWidth");
        QTest::newRow("wide, leading") << 1400 << false << 44 << 720;
        QTest::newRow("wide, centred") << 1400 << true << (1400 - 720) / 2 << 720;
        // The boundary case: 808 less a 44 margin on both sides is exactly 720, so the column
        // reaches its maximum with no room to spare.
        QTest::newRow("just wide enough") << 808 << false << 44 << 720;
        QTest::newRow("narrow, leading") << 600 << false << 44 << 512;
        // At 600 wide the column gets 600 - 88 = 512. It then fills the space between the margins,
        // so centring cannot move it and x stays 44 as in the leading case.
        QTest::newRow("narrow, centred") << 600 << true << 44 << 512;
    }
    void scaffoldColumn()
    {
        QFETCH(int, width);
        QFETCH(bool, centred);
        QFETCH(int, x);
        QFETCH(int, columnWidth);
        SettingsScaffold page(QStringLiteral("Profile"), std::nullopt, centred ? Qt::AlignHCenter : Qt::AlignLeft);
        // The description is doubled so that it needs more than two lines even in the 720 wide
        // column; a shorter one could not show whether text is cut.
        auto* row = new SettingsRow(QStringLiteral("Email"), longText + longText, nullptr);
        page.addContent(new SettingsCard({row}));
        page.resize(width, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QRect column = placed(page, page.column());
        QCOMPARE(column.x(), x);
        QCOMPARE(column.width(), columnWidth);
        QCOMPARE(column.y(), SettingsScaffold::topMargin);
        // The title alone, and the first entry 26 below it.
        QVERIFY(!page.subtitleLabel());
        const QRect title = placed(page, page.titleLabel());
        // The row was handed to the card, so its parent widget is used to reach the card's
        // geometry without keeping a second pointer.
        const QRect card = placed(page, row->parentWidget());
        QCOMPARE(card.y() - title.bottom() - 1, SettingsScaffold::entrySpacing);
        QCOMPARE(card.width(), columnWidth);
        // The description shows in full.
        QVERIFY(row->descriptionLabel()->height() >= row->descriptionLabel()->heightForWidth(row->descriptionLabel()->width()));
        // The height check before this would also hold for a text of one line. This one proves
        // that the text really wrapped to more than two.
        QVERIFY(row->descriptionLabel()->height() > 2 * row->descriptionLabel()->fontMetrics().height());
    }

    // A tall page scrolls, and 52 points stay below its last entry; the subtitle stands 4 below the title.
    void scaffoldScrolls()
    {
        SettingsScaffold page(QStringLiteral("Billing"), QStringLiteral("Tokens and plans."));
        QWidget* last = nullptr;
        // Twelve long rows make the content taller than the 500 high window. After the loop `last`
        // points to the twelfth card, the one the bottom margin is measured from.
        for (int i = 0; i < 12; ++i)
            page.addContent(last = new SettingsCard({new SettingsRow(QStringLiteral("Row %1").arg(i), longText, nullptr)}));
        page.resize(880, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.verticalScrollBar()->maximum() > 0);
        // The content widget's full height is used, not the viewport's, so the margin is found
        // without scrolling to the end.
        QCOMPARE(page.widget()->height() - placed(page, last).bottom() - 1, SettingsScaffold::bottomMargin);
        QCOMPARE(placed(page, page.subtitleLabel()).y() - placed(page, page.titleLabel()).bottom() - 1,
                 SettingsScaffold::headerSpacing);
    }

    // Embedded, a section has no header and does not scroll; as a page it is a scaffold.
    void sectionBody()
    {
        SettingsSectionBody embedded(QStringLiteral("Sending domain"), QStringLiteral("Sub"), true);
        QVERIFY(embedded.isEmbedded());
        // findChild() searches all descendants, so neither a scroll area nor a label may hide
        // deeper inside the embedded body. The label check covers the title and the subtitle,
        // although both were passed in.
        QVERIFY(!embedded.findChild<QScrollArea*>());
        QVERIFY(!embedded.findChild<QLabel*>());
        SettingsSectionBody page(QStringLiteral("Sending domain"), QStringLiteral("Sub"), false);
        QVERIFY(page.scaffold());
        QCOMPARE(page.scaffold()->titleLabel()->text(), QStringLiteral("Sending domain"));
    }

    // A block's caption stands 11 above its content; without one the content starts at the top.
    void block()
    {
        auto* content = new QWidget;
        // A plain QWidget has no size hint of its own; without a minimum height the content could
        // collapse to nothing and the measured position would say little.
        content->setMinimumHeight(40);
        SettingsBlock captioned(QStringLiteral("Account"), content);
        captioned.resize(400, captioned.sizeHint().height());
        captioned.show();
        QVERIFY(QTest::qWaitForWindowExposed(&captioned));
        // Both positions are relative to the parent widget, so the subtraction is meaningful as
        // long as the caption and the content share one.
        QCOMPARE(content->y() - captioned.captionLabel()->geometry().bottom() - 1, SettingsBlock::spacing);
        auto* bare = new QWidget;
        bare->setMinimumHeight(40);
        SettingsBlock plain(std::nullopt, bare);
        plain.resize(400, plain.sizeHint().height());
        plain.show();
        QVERIFY(!plain.captionLabel());
        QCOMPARE(bare->y(), 0);
    }

    // Only the destructive role colours, and only the title and the symbol; a click anywhere
    // on the row runs it; the pointer's fill comes and goes at once.
    void buttonRow()
    {
        auto* row = new SettingsButtonRow(QStringLiteral("Edit profile"), QStringLiteral("On the web"),
                                          QStringLiteral("arrow.up.right"));
        // The card takes the row into its own widget tree, so the reference `plain` below is valid
        // for as long as `card` lives.
        SettingsCard card({row});
        SettingsButtonRow& plain = *row;
        SettingsButtonRow destructive(QStringLiteral("Sign out"), std::nullopt,
                                      QStringLiteral("rectangle.portrait.and.arrow.right"),
                                      SettingsButtonRow::Role::Destructive);
        // The cast is unchecked: it relies on the title labels being ThemedLabel objects behind
        // the QLabel pointer. A title of another type would have to change this helper too.
        const auto colour = [](QLabel* label) { return static_cast<ThemedLabel*>(label)->color(); };
        QCOMPARE(colour(plain.titleLabel()), Theme::textPrimary.current());
        QCOMPARE(plain.symbol()->color(), Theme::textFaint.current());
        QCOMPARE(colour(destructive.titleLabel()), Theme::danger.current());
        QCOMPARE(destructive.symbol()->color(), Theme::danger.current());

        card.resize(500, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The spy records from here on, so it has to exist before the first click.
        QSignalSpy clicked(&plain, &QAbstractButton::clicked);
        // The empty middle of the row and the description both click.
        QTest::mouseClick(&plain, Qt::LeftButton, {}, QPoint(plain.width() / 2, plain.height() / 2));
        // The event is sent to the label itself, not to the row. The count reaches 2 only if the
        // label lets the click through to the button around it.
        QTest::mouseClick(plain.descriptionLabel(), Qt::LeftButton);
        QCOMPARE(clicked.size(), 2);
        // Enter and leave are sent by hand, which keeps the result independent of where the real
        // pointer is. sendEvent() returns after delivery, so a fill that faded in or changed later
        // would fail the next check.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&plain, &enter);
        QVERIFY(plain.isHovered());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&plain, &leave);
        QVERIFY(!plain.isHovered());
        // The hover fill is cut to the card's corners: the corner pixel keeps the page behind.
        plain.setHovered(true);
        // The sample points come from the picture's own size, not the card's, because a grab on a
        // high-density screen has more pixels than the widget has points. The middle lies between
        // the title and the symbol, where only the fill is drawn.
        const QImage picture = card.grab().toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), Theme::surfaceHi.current());
        QVERIFY(picture.pixelColor(0, 0) != Theme::surfaceHi.current());
    }

    // The destructive title is drawn in `danger`, not only given it.
    void destructiveTitleIsDrawnInDanger()
    {
        auto* row = new SettingsButtonRow(QStringLiteral("Sign out"), std::nullopt,
                                          QStringLiteral("rectangle.portrait.and.arrow.right"),
                                          SettingsButtonRow::Role::Destructive);
        SettingsCard card({row});
        card.resize(400, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Only the label is grabbed, so the symbol, which has the same colour, cannot add to the
        // count.
        const QImage title = row->titleLabel()->grab().toImage();
        const QColor danger = Theme::danger.current();
        int red = 0;
        int dark = 0;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x) {
                const QColor c = title.pixelColor(x, y);
                // Smoothed glyph edges blend with the background, so a pixel counts when red and
                // green are each less than 24 away from `danger`: 23 off counts, 24 does not.
                if (qAbs(c.red() - danger.red()) < 24 && qAbs(c.green() - danger.green()) < 24)
                    ++red;
                // Near-black pixels would mean the title was painted in a dark text colour
                // whatever its colour property says. A background below 60 in all three channels
                // would be counted as well, so the check needs a light one.
                if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                    ++dark;
            }
        // More than 10 matching pixels rules out a few stray ones; the message prints both counts
        // when the check fails.
        QVERIFY2(red > 10 && dark == 0, qPrintable(QStringLiteral("red %1, dark %2").arg(red).arg(dark)));
    }

    // A selected choice card: green outline, tile and symbol; its subtitle ends after two lines.
    void choiceCard()
    {
        SettingsChoiceCard card(QStringLiteral("moon.stars"), QStringLiteral("Dark"), longText + longText, false);
        // The subtitle wraps, so the card's height depends on its width and has to be asked for at
        // the same 300.
        card.resize(300, card.heightForWidth(300));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.subtitleLabel()->shownLines().size(), 2);
        // U+2026 is the ellipsis: the doubled text does not fit in two lines, so the second must
        // end with it.
        QVERIFY(card.subtitleLabel()->shownLines().last().endsWith(QChar(0x2026)));
        const QImage before = card.grab().toImage();
        card.setSelected(true);
        const QImage after = card.grab().toImage();
        // The images are compared whole, so any difference in pixels satisfies this; the
        // individual colours are not looked at.
        QVERIFY(before != after);
        QSignalSpy clicked(&card, &QAbstractButton::clicked);
        QTest::mouseClick(card.titleLabel(), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        // The card was selected before the click and still is, so a click does not toggle it as it
        // would a checkable button.
        QVERIFY(card.isSelected()); // a click only runs the action
    }

    // The error hides a status; with neither, the line takes no room in its column.
    void statusLine_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isError");
        // An optional that holds an empty string counts as no error, just like an optional without
        // a value. Testing only has_value() would hide "Saved" behind a blank error.
        QTest::newRow("status, empty error") << "Saved" << std::optional<QString>(QString()) << "Saved" << false;
        QTest::newRow("status, no error") << "Saved" << std::optional<QString>() << "Saved" << false;
        QTest::newRow("nothing") << "" << std::optional<QString>() << "" << false;
        QTest::newRow("both: the error") << "Saved" << std::optional<QString>("Could not save") << "Could not save" << true;
        QTest::newRow("error only") << "" << std::optional<QString>("Could not save") << "Could not save" << true;
    }
    void statusLine()
    {
        QFETCH(QString, status);
        QFETCH(std::optional<QString>, error);
        QFETCH(QString, shown);
        QFETCH(bool, isError);
        // Made before it is placed (as a form makes it) and set again once shown.
        for (bool placedFirst : {false, true}) {
            // A new form for each pass, so nothing the first pass left in the layout can affect
            // the second; the children are deleted with it.
            QWidget form;
            auto* column = new QVBoxLayout(&form);
            auto* above = new QLabel(QStringLiteral("Above"));
            auto* below = new QLabel(QStringLiteral("Below"));
            column->setSpacing(10);
            column->addWidget(above);
            // In the first pass the line gets its texts in the constructor, before it has a
            // parent. In the second it starts empty and receives them through set() after the form
            // is on screen.
            auto* line = new SettingsStatusLine(placedFirst ? QString() : status, placedFirst ? std::nullopt : error);
            column->addWidget(line);
            column->addWidget(below);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            if (placedFirst)
                line->set(status, error);
            // Visibility may settle after the event loop has run, so this retries for a while
            // instead of checking once.
            QTRY_COMPARE(line->isVisible(), !shown.isEmpty());
            QCOMPARE(line->shownText(), shown);
            if (shown.isEmpty()) {
                // One spacing of 10 means the hidden line is left out of the layout. If it were
                // still laid out at zero height, the gap would be 10 + 10 = 20.
                QCOMPARE(below->y() - above->geometry().bottom() - 1, 10);
                continue;
            }
            QCOMPARE(line->showsError(), isError);
            QCOMPARE(line->label()->color(), (isError ? Theme::danger : Theme::success).current());
        }
    }

    // Busy: the spinner and "Saving…" in place of the title, and no click gets through; the
    // capsule is 32 high and hugs its text.
    void primaryButton()
    {
        // The callback holds a reference to this counter, so it is declared before the button and
        // outlives it.
        int clicks = 0;
        SettingsPrimaryButton button(QStringLiteral("Save identity"), false, [&clicks] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.height(), 32);
        QCOMPARE(button.text(), QStringLiteral("Save identity"));
        QVERIFY(!button.spinner()->isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        const int idleWidth = button.sizeHint().width();
        // The 36 is the room left and right of the text together. The measure uses the button's
        // own font, so it holds whatever font the platform supplies.
        QCOMPARE(idleWidth, button.fontMetrics().horizontalAdvance(QStringLiteral("Save identity")) + 36);
        button.setBusy(true);
        QCOMPARE(button.text(), QStringLiteral("Saving…"));
        QVERIFY(button.spinner()->isVisible());
        QVERIFY(!button.isEnabled());
        // The counter staying at 1 is the proof that a busy button drops the click; the third
        // click, after setBusy(false), shows that the callback is still connected.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        button.setBusy(false);
        QVERIFY(button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    // Each keystroke goes out; setting the text it shows leaves the field alone.
    void field()
    {
        SettingsField field(QStringLiteral("Display name"), QStringLiteral("e.g. Ada"));
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QCOMPARE(field.captionLabel()->text(), QStringLiteral("Display name"));
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("e.g. Ada"));
        QStringList edits;
        connect(&field, &SettingsField::edited, this, [&edits](const QString& text) { edits << text; });
        QTest::keyClicks(field.lineEdit(), QStringLiteral("Ada"));
        // keyClicks() sends one key at a time, and each signal carries the whole text so far, not
        // only the new letter.
        QCOMPARE(edits, (QStringList{"A", "Ad", "Ada"}));
        // QLineEdit::setText() puts the cursor at the end. If setText() on the field passed the
        // same "Ada" on, the position would become 3; that it stays 1 shows the call was skipped,
        // so typing is not disturbed.
        field.lineEdit()->setCursorPosition(1);
        field.setText(QStringLiteral("Ada"));
        QCOMPARE(field.lineEdit()->cursorPosition(), 1);
        field.setText(QStringLiteral("Nora"));
        QCOMPARE(field.text(), QStringLiteral("Nora"));
        // Still the three edits typed above: neither setText() call reported an edit. Code that
        // writes a model's value back into the field therefore causes no loop.
        QCOMPARE(edits.size(), 3);
        QCOMPARE(field.lineEdit()->geometry().left(), 12);
    }

    // A long sentence wraps inside the card across its whole width, padded 16.
    void infoCardWraps()
    {
        SettingsInfoCard card(longText);
        card.resize(400, 300);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QLabel* label = card.label();
        // Plain text keeps markup in a message from being interpreted; it appears as typed.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->mapTo(&card, QPoint(0, 0)), QPoint(16, 16));
        // 400 less 16 on both sides leaves 368, at which the long text must take more than two
        // lines.
        QCOMPARE(label->width(), 400 - 32);
        QVERIFY(label->height() > 2 * label->fontMetrics().height());
        card.setText(QStringLiteral("Short."));
        QCOMPARE(card.text(), QStringLiteral("Short."));
    }
};

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because a Q_OBJECT class declared in a .cpp file has its generated code compiled there.
QTEST_MAIN(TestSettingsBlocks)
#include "tst_SettingsBlocks.moc"
