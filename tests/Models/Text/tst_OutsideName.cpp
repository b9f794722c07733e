// A name from outside inside a sentence: whatever direction controls or script it holds, the
// sentence's own words keep their order after it, and a name shown alone draws its
// direction controls as visible marks.

#include "Models/Text/OutsideName.h"

#include <QFont>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

namespace {

const QString sentenceTail = QStringLiteral(": Programs and scripts cannot be added to a project.");

// Where each logical position of `text` is drawn, laid out as one left-to-right line.
struct Laid {
    QTextLayout layout;
    explicit Laid(const QString& text) : layout(text, QFont())
    {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
    }
    qreal x(int position) const { return layout.lineAt(0).cursorToX(position); }
};

bool hasDirectionControl(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirLRE || d == QChar::DirRLE || d == QChar::DirLRO || d == QChar::DirRLO || d == QChar::DirPDF
            || d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI || d == QChar::DirPDI
            || c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C))
            return true;
    }
    return false;
}

} // namespace

class TestOutsideName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSentenceKeepsItsOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("invoice.txt");
        QTest::newRow("right-to-left override") << QStringLiteral("invoice-\u202Efdp.txt");
        QTest::newRow("left-to-right override") << QStringLiteral("\u202Dinvoice.txt");
        QTest::newRow("right-to-left embedding") << QStringLiteral("\u202Binvoice.txt");
        QTest::newRow("right-to-left isolate left open") << QStringLiteral("\u2067invoice.txt");
        QTest::newRow("an isolate's end on its own") << QStringLiteral("invoice\u2069.txt");
        QTest::newRow("right-to-left mark") << QStringLiteral("\u200Finvoice.txt");
        QTest::newRow("Arabic") << QStringLiteral("\u0641\u0627\u062A\u0648\u0631\u0629.txt");
        QTest::newRow("Hebrew") << QStringLiteral("\u05D7\u05E9\u05D1\u05D5\u05E0\u05D9\u05EA");
        QTest::newRow("Hebrew with an override") << QStringLiteral("\u05D7\u05E9\u202E\u05D1\u05D5\u05DF");
        QTest::newRow("emoji") << QStringLiteral("\U0001F4C4 report \U0001F1E9\U0001F1EA.pdf");
    }
    void theSentenceKeepsItsOrder()
    {
        QFETCH(QString, name);
        const QString inText = OutsideName::inText(name);
        QVERIFY(inText.startsWith(QChar(0x2068)));
        QVERIFY(inText.endsWith(QChar(0x2069)));
        QVERIFY(!hasDirectionControl(inText.mid(1, inText.size() - 2)));

        const QString sentence = inText + sentenceTail;
        const Laid laid(sentence);
        // Each word of the sentence's own text is drawn to the right of the one before, and
        // all of them to the right of the whole name.
        const int tailStart = int(inText.size());
        qreal nameRight = 0;
        for (int i = 0; i <= tailStart; ++i)
            nameRight = std::max(nameRight, laid.x(i));
        qreal previous = nameRight;
        const QStringList words = sentenceTail.split(QLatin1Char(' '));
        int at = tailStart;
        for (const QString& word : words) {
            const qreal x = laid.x(at + 1); // just inside the word
            QVERIFY2(x > previous, qPrintable(QStringLiteral("\"%1\" is not after what comes before it").arg(word)));
            previous = x;
            at += int(word.size()) + 1;
        }
    }

    // Without the isolate the override reverses the tail: the case above holds because of it.
    void anOverrideLeftBareReversesTheSentence()
    {
        const Laid laid(QStringLiteral("invoice-\u202Efdp.txt") + sentenceTail);
        const int tail = int(QStringLiteral("invoice-\u202Efdp.txt").size());
        QVERIFY(laid.x(tail + 3) < laid.x(tail + 2)); // "Programs" drawn backwards
    }

    void aNameShownAloneDrawsItsControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString mark{QChar(OutsideName::controlMark)};
        QTest::newRow("override") << QStringLiteral("invoice-\u202Efdp.txt") << QStringLiteral("invoice-") + mark + QStringLiteral("fdp.txt");
        QTest::newRow("isolate and its end") << QStringLiteral("a\u2066b\u2069c") << QStringLiteral("a") + mark + QStringLiteral("b") + mark + QStringLiteral("c");
        QTest::newRow("embedding and its end") << QStringLiteral("\u202Aa\u202C") << mark + QStringLiteral("a") + mark;
        QTest::newRow("marks") << QStringLiteral("\u200E\u200F\u061Cx") << mark + mark + mark + QStringLiteral("x");
        QTest::newRow("Hebrew stays") << QStringLiteral("\u05D7\u05E9\u05D1") << QStringLiteral("\u05D7\u05E9\u05D1");
        QTest::newRow("emoji and joiners stay") << QStringLiteral("\U0001F469\u200D\U0001F4BB.png") << QStringLiteral("\U0001F469\u200D\U0001F4BB.png");
    }
    void aNameShownAloneDrawsItsControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(OutsideName::shown(name), shown);
    }
};

QTEST_MAIN(TestOutsideName)
#include "tst_OutsideName.moc"
