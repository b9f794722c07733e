// The labels lay out only what they can show of a long text: each helper, given a megabyte
// name, measures and holds the start that ShownText gives (a line's worth, a few lines'
// worth, one step when wrapped), keeps the whole text where it is asked for, and follows a
// text given through QLabel's own setText. Short texts are untouched.

#include "Models/Text/ShownText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/TextMeasures.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>
#include <QTest>

namespace {

QString words(qsizetype units)
{
    QString text;
    text.reserve(units + 32);
    while (text.size() < units)
        text += QStringLiteral("lorem ipsum dolor sit amet ");
    text.truncate(units);
    return text;
}

int advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int exactAdvance(const QFont& font, const QString& text)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

} // namespace

class TestPlainLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holdsWhatItCanShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Ceramics webshop");
        QTest::newRow("1 MB of words") << words(1024 * 1024);
        QTest::newRow("5 MB without spaces") << QString(5 * 1024 * 1024, u'x');
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(100000);
    }
    void holdsWhatItCanShow()
    {
        QFETCH(QString, text);
        PlainLabel line(text);
        QCOMPARE(line.text(), ShownText::line(text));
        QCOMPARE(line.fullText(), text);
        QCOMPARE(line.isCut(), text.size() > ShownText::lineLength);
        QVERIFY(line.sizeHint().width() <= advance(line.font(), ShownText::line(text)) + 8);

        ThemedLabel wrapped(text, AppFonts::inter(11.5), Theme::textPrimary);
        wrapped.setWordWrap(true);
        QCOMPARE(wrapped.text(), ShownText::bounded(text, ShownText::stepLength).text);
        QCOMPARE(wrapped.fullText(), text);
        wrapped.setShownSteps(2);
        QCOMPARE(wrapped.text(), ShownText::bounded(text, 2 * ShownText::stepLength).text);
        QCOMPARE(wrapped.fullText(), text);

        TokenLabel token(text);
        QCOMPARE(token.text(), text);
        QCOMPARE(token.sizeHint().width(), exactAdvance(token.font(), ShownText::line(text)) + 1);

        ClampedLabel clamped(text, AppFonts::inter(11), Theme::textSecondary, 3);
        QCOMPARE(clamped.sizeHint().width(), advance(clamped.font(), ShownText::line(text)) + 1);
        const QString laidOut = ClampedLabel::lines(text, clamped.font(), 200, 3).join(QLatin1Char(' '));
        QVERIFY(laidOut.size() <= 3 * ShownText::lineLength + 2);

        CardText card(text, AppFonts::inter(11), Theme::textPrimary);
        card.setOneLine();
        QVERIFY(card.text().size() <= ShownText::lineLength + 1);

        QVERIFY(PlainToolTip::of(text).size() <= PlainToolTip::tipLines * ShownText::lineLength + 64);
    }

    // A selectable wrapped label is measured apart from the document Qt draws it with: its
    // height for each width is still the document's (nothing is clipped or left loose),
    // and its preferred and least sizes are those of the same label unselectable.
    void measuresSelectableAsDrawn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Sell hand-thrown stoneware online.");
        QTest::newRow("a step of words") << words(20000);
        QTest::newRow("without spaces") << QString(20000, u'x');
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(600);
        QTest::newRow("lines and emoji")
            << QStringLiteral("Price sheet\n\n\U0001F9E0 tiers: bronze, silver, gold\n\U0001F468\u200D\U0001F469 family plan ")
                   .repeated(40);
    }
    void measuresSelectableAsDrawn()
    {
        QFETCH(QString, text);
        ThemedLabel selectable(text, AppFonts::inter(12.5), Theme::textPrimary);
        selectable.setWordWrap(true);
        selectable.setTextInteractionFlags(Qt::TextSelectableByMouse);
        ThemedLabel plain(text, AppFonts::inter(12.5), Theme::textPrimary);
        plain.setWordWrap(true);
        for (const int width : {90, 300, 764}) {
            const int drawn = selectable.QLabel::heightForWidth(width);
            QCOMPARE(selectable.heightForWidth(width), drawn);
            QCOMPARE(selectable.heightForWidth(width), drawn);
        }
        QCOMPARE(selectable.sizeHint(), plain.sizeHint());
        QCOMPARE(selectable.minimumSizeHint(), plain.minimumSizeHint());
    }

    // A plain text is measured through the shared measures, to the sizes Qt's own label gives
    // the same text set up the same way (so it is laid out and drawn as before): wrapped or
    // not, in either direction, with tabs, indents, margins, a frame and a least width.
    void measuresAsQtLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("setup");
        const QStringList texts{QStringLiteral("Ceramics webshop"), words(600),
                                QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(40),
                                QStringLiteral("Tier\tprice\nbronze\t12\n\nsilver\t18"), QString(300, u'x')};
        const QStringList setups{QStringLiteral("line"),   QStringLiteral("wrapped"), QStringLiteral("centred"),
                                 QStringLiteral("indent"), QStringLiteral("margins"), QStringLiteral("frame"),
                                 QStringLiteral("least width"), QStringLiteral("most width")};
        for (qsizetype t = 0; t < texts.size(); ++t)
            for (const QString& setup : setups)
                QTest::addRow("text %d, %s", int(t), qPrintable(setup)) << texts.at(t) << setup;
    }
    void measuresAsQtLabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, setup);
        PlainLabel ours(text);
        QLabel stock;
        stock.setTextFormat(Qt::PlainText);
        stock.setText(ours.text()); // what the label lays out of a long text
        for (QLabel* label : {static_cast<QLabel*>(&ours), &stock}) {
            label->setFont(AppFonts::inter(12.5));
            label->setWordWrap(setup != "line");
            if (setup == "centred")
                label->setAlignment(Qt::AlignCenter);
            else if (setup == "indent")
                label->setIndent(9);
            else if (setup == "margins") {
                label->setContentsMargins(4, 2, 7, 3);
                label->setMargin(3);
            } else if (setup == "frame")
                label->setFrameShape(QFrame::Box);
            else if (setup == "least width")
                label->setMinimumWidth(140);
            else if (setup == "most width")
                label->setMaximumWidth(210);
        }
        // The base class holds the cut text once the label has taken it up.
        ours.sizeHint();
        stock.setText(ours.text());
        QCOMPARE(ours.sizeHint(), stock.sizeHint());
        QCOMPARE(ours.minimumSizeHint(), stock.minimumSizeHint());
        for (const int width : {0, 60, 250, 800})
            QCOMPARE(ours.heightForWidth(width), stock.heightForWidth(width));
    }

    // A label made again for a text shown before (a row back in view) shapes nothing; one
    // whose text, font or width differs does.
    void aLabelMadeAgainShapesNothing()
    {
        TextMeasures& measures = TextMeasures::shared();
        const QString text = QStringLiteral("Wholesale buyer 7 prefers invoices in euros");
        const auto measure = [&](const QString& shown, const QFont& font, int width) {
            ThemedLabel label(shown, font, Theme::textPrimary);
            label.setWordWrap(true);
            label.sizeHint();
            label.minimumSizeHint();
            return label.heightForWidth(width);
        };
        const int first = measure(text, AppFonts::inter(12), 180);
        const qint64 misses = measures.misses();
        QCOMPARE(measure(text, AppFonts::inter(12), 180), first);
        QCOMPARE(measures.misses(), misses);
        measure(text + u'!', AppFonts::inter(12), 180);
        QVERIFY(measures.misses() > misses);
        const qint64 afterText = measures.misses();
        measure(text, AppFonts::inter(13), 180);
        QVERIFY(measures.misses() > afterText);
        const qint64 afterFont = measures.misses();
        measure(text, AppFonts::inter(12), 181);
        QCOMPARE(measures.misses(), afterFont + 1); // the sizes were kept; only the new width

        ClampedLabel clamped(text, AppFonts::inter(11), Theme::textSecondary, 2);
        clamped.heightForWidth(150);
        const qint64 clampedMisses = measures.misses();
        ClampedLabel again(text, AppFonts::inter(11), Theme::textSecondary, 2);
        QCOMPARE(again.heightForWidth(150), clamped.heightForWidth(150));
        QCOMPARE(again.sizeHint(), clamped.sizeHint());
        QCOMPARE(measures.misses(), clampedMisses + 1); // its line's width, asked by the hint only
        QCOMPARE(again.sizeHint(), clamped.sizeHint());
        QCOMPARE(measures.misses(), clampedMisses + 1);
    }

    // A text given through the base class (a pointer typed QLabel) is bounded as soon as the
    // label is measured, and is still the whole text when asked for.
    void followsTheBaseClassSetText()
    {
        PlainLabel label;
        QLabel& base = label;
        const QString name = QString(1024 * 1024, u'y');
        base.setText(name);
        label.sizeHint();
        QCOMPARE(label.text(), ShownText::line(name));
        QCOMPARE(label.fullText(), name);
        base.setWordWrap(true);
        label.sizeHint();
        QCOMPARE(label.text(), ShownText::bounded(name, ShownText::stepLength).text);
        base.setText(QStringLiteral("Mira"));
        QCOMPARE(label.fullText(), QStringLiteral("Mira"));
        label.sizeHint();
        QCOMPARE(label.text(), QStringLiteral("Mira"));
        QVERIFY(!label.isCut());
    }
};

QTEST_MAIN(TestPlainLabel)
#include "tst_PlainLabel.moc"
