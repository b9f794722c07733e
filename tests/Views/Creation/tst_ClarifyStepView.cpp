// The clarify step on screen with the wizard's footer, over a flow whose generation
// requests go to a scripted loopback service: the groups with their titles, numbers and
// buttons, picking and typing into the cards, what "Build draft" and "Let Varnel decide"
// send, the error line, and the grid of tiles at two widths.

#include "CreateAgentViewModelTestSupport.h"

#include "Views/Creation/ClarifyStepView.h"
#include "Views/Creation/CreateFlowFooter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <set>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

// The step above the footer in a window, over a flow on the scripted service.
struct Screen {
    FlowBench bench;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ClarifyStepView* step = nullptr;
    CreateFlowFooter* footer = nullptr;

    Screen(Kind kind, const QJsonArray& questions, int width = 1000) : bench(kind)
    {
        auto* column = new QVBoxLayout(window.get());
        step = new ClarifyStepView(*bench.vm);
        footer = new CreateFlowFooter(*bench.vm, {});
        column->addWidget(step, 1);
        column->addWidget(footer);
        window->resize(width, 700);
        window->show();
        bench.clarifyWith(questions);
        QCoreApplication::processEvents();
    }
    ~Screen()
    {
        window.reset();
        endAndDrain(bench.vm);
    }

    QStringList footerButtons() const
    {
        QStringList texts;
        for (QPushButton* button : footer->buttons())
            texts << button->text();
        return texts;
    }
    void click(const QString& text) const
    {
        QPushButton* button = footer->button(text);
        QVERIFY2(button, qPrintable(text));
        button->click();
    }
    QAbstractButton* tile(int card, int option) const { return step->optionTiles(card).value(option); }
    void type(int card, const QString& text) const
    {
        QLineEdit* field = step->answerField(card);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
};

QJsonArray numbered(int n)
{
    QJsonArray out;
    for (int i = 1; i <= n; ++i)
        out.append(question(QStringLiteral("q%1").arg(i), {"a", "b"}));
    return out;
}

} // namespace

class tst_ClarifyStepView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { drainEvents(); }

    // Each group shows its own cards numbered from 1 under its title; the footer offers
    // "Back" from the second group and "Build draft" on the last. Picks survive going back.
    void groups_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("3 questions") << int(Kind::Solo) << 3 << QList<int>{3} << QStringList{"A few details"};
        QTest::newRow("4 questions, a team")
            << int(Kind::Team) << 4 << QList<int>{2, 2}
            << QStringList{"Scope & roles · 1 of 2", "Workflow & result · 2 of 2"};
        QTest::newRow("10 questions") << int(Kind::Solo) << 10 << QList<int>{4, 3, 3}
                                      << QStringList{"Role & scope · 1 of 3", "Inputs & workflow · 2 of 3",
                                                     "Delivery & quality · 3 of 3"};
    }
    void groups()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QList<int>, sizes);
        QFETCH(QStringList, titles);
        Screen s(Kind(kind), numbered(count));
        s.tile(0, 1)->click();
        int first = 1;
        for (int g = 0; g < sizes.size(); ++g) {
            QCOMPARE(s.step->title(), titles[g]);
            QCOMPARE(s.step->subtitle(), s.bench.vm->clarifyGroupSubtitle());
            QCOMPARE(s.step->cardCount(), sizes[g]);
            for (int card = 0; card < sizes[g]; ++card) {
                QCOMPARE(s.step->cardNumber(card), QString::number(card + 1));
                QCOMPARE(s.step->cardQuestion(card), QStringLiteral("q%1?").arg(first + card));
            }
            first += sizes[g];
            const bool last = g + 1 == sizes.size();
            QStringList buttons{"Let Varnel decide", last ? "Build draft" : "Continue"};
            if (g >= 1)
                buttons.prepend("Back");
            QCOMPARE(s.footerButtons(), buttons);
            if (!last)
                s.click(QStringLiteral("Continue"));
        }
        for (int g = 1; g < sizes.size(); ++g)
            s.click(QStringLiteral("Back"));
        QCOMPARE(s.step->title(), titles[0]);
        QCOMPARE(s.step->cardQuestion(0), QStringLiteral("q1?"));
        QVERIFY(s.bench.vm->isChosen(s.bench.vm->clarifyQuestions()[0], QStringLiteral("B")));
        QCOMPARE(s.bench.generation.starts().size(), 1);
    }

    // Picking and typing on the cards reaches the request as the composed answers: labels,
    // not values; multiple picks in the order picked with the typed one after; on a single
    // choice the last of a pick and a typed answer wins; a long answer cut to 400.
    void pickTypeAndBuild()
    {
        const QJsonObject tone{{"key", "tone"},
                               {"question", "What tone?"},
                               {"options", QJsonArray{QJsonObject{{"label", "Brief and factual"},
                                                                  {"value", "brief"},
                                                                  {"hint", "short messages"}},
                                                      QJsonObject{{"label", "Warm"}, {"value", "warm"}}}}};
        const QJsonObject sources = question("sources", {"web", "files", "email"}, true);
        const QJsonObject notes{{"key", "notes"}, {"question", "Anything else?"}};
        Screen s(Kind::Solo, {tone, sources, notes});
        const QList<ClarifyQuestion> asked = s.bench.vm->clarifyQuestions();

        QCOMPARE(s.step->cardCount(), 3);
        QCOMPARE(s.tile(0, 0)->text(), QStringLiteral("Brief and factual"));
        QCOMPARE(s.tile(0, 0)->toolTip(),
                 QStringLiteral("Short messages. Varnel will use this choice to focus the draft."));
        QCOMPARE(s.step->optionTiles(2).size(), 0);
        QCOMPARE(s.step->showsMultipleChoiceNote(0), false);
        QCOMPARE(s.step->showsMultipleChoiceNote(1), true);
        QCOMPARE(s.step->answerField(2)->placeholderText(), QStringLiteral("Or type your own answer\u2026"));

        s.type(0, QStringLiteral("Terse"));
        s.tile(0, 0)->click(); // a pick empties the typed answer
        QCOMPARE(s.step->answerField(0)->text(), QString());
        QVERIFY(s.bench.vm->isChosen(asked[0], QStringLiteral("Brief and factual")));
        s.type(0, QStringLiteral("Dry"));
        QVERIFY(!s.bench.vm->isChosen(asked[0], QStringLiteral("Brief and factual")));

        s.tile(1, 1)->click();
        s.tile(1, 0)->click();
        s.type(1, QStringLiteral("Slack"));
        QCOMPARE(s.step->answerField(1)->text(), QStringLiteral("Slack"));

        s.type(2, QString(450, QLatin1Char('n')));

        s.bench.generation.answerAtOnce(readyDraft());
        s.click(QStringLiteral("Build draft"));
        QTRY_COMPARE(s.bench.vm->step(), Step::Review);
        const QJsonObject sent = s.bench.generation.starts().last();
        QCOMPARE(sentAnswers(sent), (QList<QStringList>{{"tone", "What tone?", "Dry"},
                                                         {"sources", "sources?", "FILES, WEB, Slack"},
                                                         {"notes", "Anything else?", QString(400, QLatin1Char('n'))}}));
        QCOMPARE(sent.value("round").toInt(), 2);
    }

    // The cards follow the flow: a second click on a single choice unpicks it, a tile picked
    // from the keyboard and an own answer typed after it on a multiple choice both stand,
    // and an answer the flow sets shows in its field.
    void cardsFollowTheFlow()
    {
        Screen s(Kind::Solo, {question("tone", {"brief", "warm"}), question("sources", {"web", "files"}, true)});
        const QList<ClarifyQuestion> asked = s.bench.vm->clarifyQuestions();
        s.tile(0, 1)->click();
        s.tile(0, 1)->click();
        QVERIFY(s.bench.vm->choices().isEmpty());
        s.tile(1, 0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.tile(1, 0), Qt::Key_Space); // the keyboard picks too
        s.type(1, QStringLiteral("own"));
        QVERIFY(s.bench.vm->isChosen(asked[1], QStringLiteral("WEB")));
        // Answers set by the flow itself reach the field.
        s.bench.vm->setCustom(asked[1], QStringLiteral("from the flow"));
        QCOMPARE(s.step->answerField(1)->text(), QStringLiteral("from the flow"));
    }

    // Nothing answered (blanks count as nothing): "Build draft" shows the error and sends
    // nothing; "Let Varnel decide" then sends no answers of the round, final, and the error goes.
    void nothingAnswered()
    {
        Screen s(Kind::Team, numbered(2));
        QCOMPARE(s.step->errorText(), QString());
        s.type(0, QStringLiteral("   "));
        s.click(QStringLiteral("Build draft"));
        QCOMPARE(s.step->errorText(), CreateAgentViewModel::noAnswerText);
        QCOMPARE(s.bench.vm->step(), Step::Clarify);
        QCOMPARE(s.bench.generation.starts().size(), 1);

        s.bench.generation.answerAtOnce(readyTeam());
        s.click(QStringLiteral("Let Varnel decide"));
        QTRY_COMPARE(s.bench.vm->step(), Step::Review);
        const QJsonObject sent = s.bench.generation.starts().last();
        QCOMPARE(sentAnswers(sent), QList<QStringList>());
        QCOMPARE(sent.value("forceReady").toBool(), true);
        QCOMPARE(s.step->errorText(), QString());
    }

    // The tiles stand in columns at least 205 wide, as many as the card holds, of one
    // width, and at least 64 high.
    void tileGrid_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide: two columns in 640") << 1000 << 2;
        QTest::newRow("narrow: one column") << 420 << 1;
    }
    void tileGrid()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Screen s(Kind::Solo, {question("sources", {"web", "files", "email"}, true)}, width);
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        const QList<QAbstractButton*> tiles = s.step->optionTiles(0);
        std::set<int> lefts, widths;
        for (QAbstractButton* tile : tiles) {
            lefts.insert(tile->x());
            widths.insert(tile->width());
            QVERIFY(tile->height() >= 64);
        }
        QCOMPARE(int(lefts.size()), columns);
        QCOMPARE(int(widths.size()), 1);
        QVERIFY(columns == 1 || *widths.begin() >= ClarifyStepView::minTileWidth);
        QCOMPARE(tiles[0]->y() == tiles[1]->y(), columns > 1);
        QVERIFY(tiles[2]->y() > tiles[0]->y());
    }
};

QTEST_MAIN(tst_ClarifyStepView)
#include "tst_ClarifyStepView.moc"
