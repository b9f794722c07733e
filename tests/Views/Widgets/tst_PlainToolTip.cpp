#include "TestSupport.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Transcript/ChoiceChipsRow.h"
#include "Views/Creation/DraftChip.h"
#include "Views/Widgets/PlainToolTip.h"
#include "WatchedPicture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

namespace {

// The tool tip on screen: Qt's tip label.
QLabel* shownTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

// The text a label reads as the user sees it: its markup read, when it reads its text as
// markup.
QString seenText(const QLabel& label)
{
    const bool markup = label.textFormat() == Qt::RichText
                     || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!markup)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

enum class Source { choiceOption, skillDescription, anyText };

} // namespace

Q_DECLARE_METATYPE(Source)

class TestPlainToolTip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QToolTip::hideText(); }

    // A widget whose tool tip holds text from the service, hovered: the tip shows the text as
    // written and never opens the local picture the text names.
    void hoveredTipsShowTheirTextAsWritten_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("text"); // {name}: a name holding a picture of a watched file
        QTest::addColumn<QString>("prefix"); // what the widget puts before the text

        const QString name = QStringLiteral("{name}");
        QTest::newRow("reply choice") << Source::choiceOption << name << QStringLiteral("Reply: ");
        QTest::newRow("skill description") << Source::skillDescription << name << QString();
        QTest::newRow("markup on the first line") << Source::anyText << name + QStringLiteral("\n  second  line")
                                                   << QString();
        QTest::newRow("markup after the first line")
            << Source::anyText << QStringLiteral("First line\n<b>bold</b>") << QString();
        QTest::newRow("an escaped angle") << Source::anyText << QStringLiteral("1 &lt; 2") << QString();
        QTest::newRow("plain") << Source::anyText << QStringLiteral("Open the weekly report") << QString();
    }
    void hoveredTipsShowTheirTextAsWritten()
    {
        QFETCH(Source, source);
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        WatchedPicture picture;
        text.replace(QStringLiteral("{name}"), picture.markupName());

        QWidget window;
        window.resize(300, 200);
        QWidget* hovered = nullptr;
        switch (source) {
        case Source::choiceOption: {
            auto* row = new ChoiceChipsRow({text}, [](const QString&) {}, &window);
            hovered = row->chips().first();
            break;
        }
        case Source::skillDescription: {
            GeneratedSkill skill;
            skill.name = QStringLiteral("Pricing research");
            skill.description = text;
            hovered = DraftChip::skill(skill, 12, 11, 6);
            hovered->setParent(&window);
            break;
        }
        case Source::anyText:
            hovered = new QWidget(&window);
            hovered->resize(40, 20);
            PlainToolTip::set(*hovered, text);
            break;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // What hovering does: the widget shows its tip.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), hovered->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(hovered, &help);
        QLabel* tip = nullptr;
        QTRY_VERIFY((tip = shownTip()));
        tip->grab(); // laid out and drawn
        QVERIFY(!picture.wasOpened());
        QCOMPARE(seenText(*tip), prefix + text);

        // Shown at once (a link's address over a message) it reads the same.
        QToolTip::hideText();
        PlainToolTip::show(hovered->mapToGlobal(QPoint(4, 4)), text, hovered);
        QTRY_VERIFY((tip = shownTip()));
        tip->grab();
        QVERIFY(!picture.wasOpened());
        QCOMPARE(seenText(*tip), text);
    }
};

QTEST_MAIN(TestPlainToolTip)
#include "tst_PlainToolTip.moc"
