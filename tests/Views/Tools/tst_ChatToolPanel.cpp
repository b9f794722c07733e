// The tool panel frame: the header with or without its action, a subtitle that wraps
// inside the fixed width, and the action called once per click.

#include "Views/Tools/ChatToolPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

class tst_ChatToolPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutAction()
    {
        ChatToolPanel panel(QStringLiteral("Coordination"), QStringLiteral("How the team routes and reviews work."), 340,
                            std::nullopt, new QWidget);
        panel.show();
        QCOMPARE(panel.headerButton(), nullptr);
        QCOMPARE(panel.width(), 340);
        QCOMPARE(panel.titleLabel()->x(), 16);
    }

    // A long subtitle wraps onto further lines and pushes the content down; the panel
    // keeps its width.
    void longSubtitleWraps()
    {
        auto* shortContent = new QWidget;
        shortContent->setFixedHeight(20);
        ChatToolPanel brief(QStringLiteral("Loop mode"), QStringLiteral("One line."), 340, std::nullopt, shortContent);
        auto* longContent = new QWidget;
        longContent->setFixedHeight(20);
        ChatToolPanel wordy(QStringLiteral("Loop mode"),
                            QStringLiteral("Draft, review and refine before delivering the strongest round, and then "
                                           "explain every round to the owner in plain words, twice over."),
                            340, std::nullopt, longContent);
        brief.show();
        wordy.show();
        brief.adjustSize();
        wordy.adjustSize();
        QCOMPARE(wordy.width(), 340);
        QVERIFY(wordy.subtitleLabel()->height() > brief.subtitleLabel()->height());
        QVERIFY(longContent->y() > shortContent->y());
        QVERIFY(wordy.height() > brief.height());
    }

    void actionCalledOncePerClick()
    {
        int calls = 0;
        ChatToolPanel panel(QStringLiteral("Employee goals"), QStringLiteral("Active goals and their progress."), 340,
                            ChatToolPanel::HeaderAction{QStringLiteral("+ New goal"), [&calls] { ++calls; }}, new QWidget);
        panel.show();
        QAbstractButton* button = panel.headerButton();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("+ New goal"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(calls, 1);
        QVERIFY(panel.isVisible());
        // The button sits at the right edge, inside the padding.
        QCOMPARE(button->geometry().right(), panel.width() - 16 - 1);
    }
};

QTEST_MAIN(tst_ChatToolPanel)
#include "tst_ChatToolPanel.moc"
