/*
 * Builds artifact cards from made-up presentations and checks the label, picture, symbol, pointer
 * handling and title height that result. presentationOf supplies the data, and a test varies the
 * field it is about. The last constructor argument, the open callback, decides how a card behaves:
 * with one it has an arrow, a menu, a tool tip and an active state under the pointer, and without
 * one it has none of these. Tests that send pointer events size and show the card first, while the
 * others read it straight after construction.
 */
#include "TestSupport.h"

#include "Views/Transcript/ChatArtifactCardView.h"
#include "Views/Media/ChatRemoteImage.h"
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

MessagePresentation presentationOf(const QString& type, const QString& url = {}, const QString& icon = {})
{
    MessagePresentation p;
    p.variant = MessageVariant::artifact;
    p.title = QStringLiteral("Spring launch plan");
    p.icon = icon;
    // Null and empty differ here: QString() leaves the artifact unset, while an empty string that
    // is not null would still make an artifact with an empty type.
    if (!type.isNull()) {
        ChatArtifactReference artifact;
        artifact.type = type;
        artifact.name = QStringLiteral("plan.pdf");
        if (!url.isEmpty())
            artifact.url = QUrl(url);
        p.artifact = artifact;
    }
    return p;
}

} // namespace

// The artifact card: its kind label, its picture, and the one action it offers when it can
// be opened.
class tst_ChatArtifactCardView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeLabel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("site") << "site" << "WEBSITE";
        QTest::newRow("image") << "image" << "IMAGE";
        QTest::newRow("video") << "video" << "VIDEO";
        QTest::newRow("table") << "table" << "TABLE";
        QTest::newRow("note") << "note" << "NOTE";
        QTest::newRow("payment") << "payment" << "PAYMENT LINK";
        QTest::newRow("link") << "link" << "LINK";
        // Types are matched with case, so "Site" is not taken for "site" and gets DOCUMENT.
        QTest::newRow("Site with a capital") << "Site" << "DOCUMENT";
        QTest::newRow("document") << "document" << "DOCUMENT";
        // The null type gives a presentation with no artifact at all, which has a label of its own
        // and does not fall to DOCUMENT.
        QTest::newRow("no artifact") << QString() << "ARTIFACT";
    }
    void typeLabel()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        ChatArtifactCardView card(presentationOf(type), std::nullopt, {});
        QCOMPARE(card.typeLine(), label);
    }

    void pictureOnlyForAnImageWithAnAddress()
    {
        ChatArtifactCardView image(presentationOf(QStringLiteral("image"), QStringLiteral("https://x.example/a.png")),
                                   std::nullopt, {});
        QVERIFY(image.image());
        // The height is asked for right after construction, with no wait for a download, so the
        // row's size does not hang on the picture arriving.
        QCOMPARE(image.image()->heightForWidth(400), 220);
        // The card is a temporary that lives until the end of this statement, so the pointer is
        // only tested for null and not kept.
        QVERIFY(!ChatArtifactCardView(presentationOf(QStringLiteral("image")), std::nullopt, {}).image());
        QVERIFY(!ChatArtifactCardView(presentationOf(QStringLiteral("video"), QStringLiteral("https://x.example/v.mp4")),
                                      std::nullopt, {})
                     .image());
    }

    void metaLabelAndSymbol()
    {
        ChatArtifactCardView card(presentationOf(QStringLiteral("payment")), QStringLiteral("14:05"), {});
        // The optional second argument follows the kind label after a middle dot; with
        // std::nullopt the label stands alone, as the table above expects.
        QCOMPARE(card.typeLine(), QStringLiteral("PAYMENT LINK \u00B7 14:05"));
        QCOMPARE(card.tileSymbol(), QStringLiteral("doc")); // an empty icon
        ChatArtifactCardView other(presentationOf(QStringLiteral("site"), {}, QStringLiteral("globe")), std::nullopt, {});
        QCOMPARE(other.tileSymbol(), QStringLiteral("globe"));
    }

    void openableCard()
    {
        int opened = 0;
        // The null type means there is no artifact, yet the card opens: the callback alone makes
        // it openable here.
        ChatArtifactCardView card(presentationOf(QString()), std::nullopt, [&] { ++opened; });
        card.resize(420, card.heightForWidth(420));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.toolTip(), QStringLiteral("Open artifact"));
        QVERIFY(card.hasArrow());
        QVERIFY(card.contextMenu());
        QCOMPARE(card.contextMenu()->actions().size(), 1);
        QCOMPARE(card.contextMenu()->actions().first()->text(), QStringLiteral("Open"));
        QCOMPARE(card.accessibleName(), QStringLiteral("ARTIFACT: Spring launch plan"));

        // The pointer over the card makes it active; a click on empty space opens it once.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), card.mapToGlobal(QPointF(5, 5)));
        // The event goes straight to the card, so the result does not depend on where the real
        // pointer is.
        QApplication::sendEvent(&card, &enter);
        QVERIFY(card.isActive());
        // With a width of 420 this is the point (390, 6), near the top right corner. The count of
        // exactly 1 also shows that one click does not open the card twice.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(card.width() - 30, 6));
        QCOMPARE(opened, 1);
        // trigger() runs the action without popping the menu up, which would wait for input. It
        // shares the callback with the click, so the count goes from 1 to 2.
        card.contextMenu()->actions().first()->trigger();
        QCOMPARE(opened, 2);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&card, &leave);
        QVERIFY(!card.isActive());
    }

    void inertCardNeverChanges()
    {
        ChatArtifactCardView card(presentationOf(QStringLiteral("note")), std::nullopt, {});
        card.resize(420, card.heightForWidth(420));
        card.show();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), card.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&card, &enter);
        // The same enter event makes a card with a callback active, so the difference comes from
        // the empty callback.
        QVERIFY(!card.isActive());
        QVERIFY(!card.hasArrow());
        QVERIFY(!card.contextMenu());
        QVERIFY(card.toolTip().isEmpty());
        QVERIFY(card.accessibleName().endsWith(QLatin1String(", unavailable")));
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(20, 20)); // nothing to call
    }

    void titleStopsAfterTwoLines()
    {
        MessagePresentation p = presentationOf(QStringLiteral("document"));
        // Eight copies of a 38-character phrase make 304 characters, far more than two lines hold
        // at a width of 360.
        p.title = QString(QStringLiteral("A very long title that goes on and on ")).repeated(8);
        ChatArtifactCardView card(p, std::nullopt, {});
        card.resize(360, card.heightForWidth(360));
        const int line = QFontMetrics(card.titleLabel()->font()).lineSpacing();
        QVERIFY(card.titleLabel()->height() <= 2 * line);
        // The two bounds together ask for a second line and no third: with a line spacing of 16
        // the label must be higher than 16 and at most 32.
        QVERIFY(card.titleLabel()->height() > line);
    }
};

QTEST_MAIN(tst_ChatArtifactCardView)
#include "tst_ChatArtifactCardView.moc"
