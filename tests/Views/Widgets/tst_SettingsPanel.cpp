// The framed panel of a header popover: exactly its size, a subtitle kept to one line, a long
// title wrapped, the title alone centred beside the tile, and short content at the top.

#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QTest>

class tst_SettingsPanel : public QObject {
    Q_OBJECT

    static QWidget* shortContent()
    {
        auto* content = new QWidget;
        content->setFixedHeight(80);
        return content;
    }

private Q_SLOTS:
    void geometry_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle"); // "-": none
        QTest::addColumn<bool>("titleWraps");
        const QString longText = QStringLiteral("Everything Ada has learned about wholesale ceramics, every "
                                                "supplier and every price list, kept in one place");
        QTest::newRow("title and subtitle") << QStringLiteral("Memory") << QStringLiteral("Ada") << false;
        QTest::newRow("no subtitle") << QStringLiteral("Memory") << QStringLiteral("-") << false;
        QTest::newRow("long subtitle") << QStringLiteral("Memory") << longText << false;
        QTest::newRow("long title") << longText << QStringLiteral("Ada") << true;
    }
    void geometry()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, titleWraps);
        QWidget* content = shortContent();
        SettingsPanel panel(title, QStringLiteral("brain"),
                            subtitle == QLatin1String("-") ? std::nullopt : std::optional(subtitle), QSize(560, 660),
                            content);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.size(), QSize(560, 660));

        const int line = QFontMetrics(panel.titleLabel()->font()).height();
        QCOMPARE(panel.titleLabel()->height() > line * 3 / 2, titleWraps);
        QCOMPARE(panel.titleLabel()->text(), title);
        if (subtitle == QLatin1String("-")) {
            QVERIFY(!panel.subtitleLabel());
            // The title alone, centred beside the tile.
            const QRect tile(16, 13, SettingsPanel::tileSide, SettingsPanel::tileSide);
            const QRect titleBox(panel.titleLabel()->mapTo(&panel, QPoint(0, 0)), panel.titleLabel()->size());
            QVERIFY2(qAbs(titleBox.center().y() - tile.center().y()) <= 1, qPrintable(QStringLiteral("%1 %2 %3").arg(titleBox.top()).arg(titleBox.height()).arg(tile.center().y())));
        } else {
            TokenLabel* sub = panel.subtitleLabel();
            QVERIFY(sub);
            QCOMPARE(sub->text(), subtitle);
            QCOMPARE(sub->height(), sub->sizeHint().height()); // one line, cut when long
            QVERIFY(sub->height() < QFontMetrics(sub->font()).height() * 2);
            QVERIFY(sub->mapTo(&panel, QPoint(sub->width(), 0)).x() <= panel.width() - 16);
        }
        // The header is as tall as the taller of the tile and the texts, padded 13 each way.
        QCOMPARE(panel.header()->height(), std::max(SettingsPanel::tileSide, panel.header()->layout()->itemAt(1)->geometry().height()) + 26);
        // Short content sits right under the hairline, at its own height; the rest is the page.
        QCOMPARE(content->y(), panel.header()->height() + 1);
        QCOMPARE(content->height(), 80);
        QCOMPARE(content->width(), 560);
    }

    // Content that grows takes all of the rest.
    void growingContentFillsTheRest()
    {
        auto* content = new QWidget;
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        SettingsPanel panel(QStringLiteral("Calendar"), QStringLiteral("calendar"), QStringLiteral("Ada"),
                            QSize(520, 620), content);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(content->geometry().bottom(), 619);
        QCOMPARE(content->width(), 520);
    }
};

QTEST_MAIN(tst_SettingsPanel)
#include "tst_SettingsPanel.moc"
