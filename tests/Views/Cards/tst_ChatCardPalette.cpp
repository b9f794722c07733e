/*
 * Checks that each message tone maps to the right three theme tokens, and that a palette turns
 * them into colours for a given widget. The mapping runs from a data table and relies on the
 * palette's equality operator. Resolving is tried with the error tone on a widget set to the dark
 * appearance, as the colours depend on the widget they are asked for.
 */
#include "Views/Cards/ChatCardPalette.h"

#include <QTest>
#include <QWidget>

// Data columns travel as QVariant, which needs the palette known as a metatype.
Q_DECLARE_METATYPE(ChatCardPalette)

// Card colours by tone, each token at its fixed opacity.
class tst_ChatCardPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokensByTone_data()
    {
        QTest::addColumn<MessageTone>("tone");
        QTest::addColumn<ChatCardPalette>("expected");
        QTest::newRow("neutral") << MessageTone::neutral << ChatCardPalette{Theme::elev, Theme::border, Theme::textSecondary};
        QTest::newRow("info") << MessageTone::info << ChatCardPalette{Theme::infoSurface, Theme::infoBorder, Theme::accent};
        QTest::newRow("success") << MessageTone::success
                                 << ChatCardPalette{Theme::successSurface, Theme::successBorder, Theme::success};
        QTest::newRow("action") << MessageTone::action
                                << ChatCardPalette{Theme::actionSurface, Theme::actionBorder, Theme::warning};
        QTest::newRow("error") << MessageTone::error
                               << ChatCardPalette{Theme::dangerSurface, Theme::dangerBorder, Theme::danger};
    }
    void tokensByTone()
    {
        QFETCH(MessageTone, tone);
        QFETCH(ChatCardPalette, expected);
        QVERIFY(ChatCardPalette::forTone(tone) == expected);
    }

    void opacitiesFollowTheAppearance()
    {
        QWidget dark;
        Theme::setAppearance(&dark, Appearance::Dark);
        const ChatCardPalette palette = ChatCardPalette::forTone(MessageTone::error);
        const QColor fill = palette.backgroundOn(&dark);
        // rgb() reports full alpha, so this compares the hue channels alone and leaves opacity to
        // the checks below.
        QCOMPARE(fill.rgb(), QColor::fromRgb(Theme::dangerSurface.dark).rgb());
        // Alpha is stored in integer steps, so 0.5 may not come back exactly; rounding to whole
        // percent absorbs that.
        QCOMPARE(qRound(fill.alphaF() * 100), 50);
        QCOMPARE(qRound(palette.borderOn(&dark).alphaF() * 100), 55);
        QCOMPARE(palette.accentOn(&dark).rgb(), QColor::fromRgb(Theme::danger.dark).rgb());
        QCOMPARE(qRound(palette.accentOn(&dark).alphaF() * 100), 72);
    }
};

QTEST_MAIN(tst_ChatCardPalette)
#include "tst_ChatCardPalette.moc"
