/*
 * Tests the clarification rounds of CreateAgentViewModel, where a generation comes back with
 * questions in place of a draft. Questions about the chat channel are answered by the model
 * itself; the rest are shown in groups, and the user's picks and typed texts go out with the next
 * request. A test opens a round with clarifyWith, answers through toggleChoice or setCustom, moves
 * on with clarifyContinue or clarifySkip, and compares the answers found in the last generation
 * request. What the next request should bring back has to be scripted before moving on.
 */
#include "CreateAgentViewModelTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

QJsonArray questions(int n)
{
    QJsonArray out;
    // The keys q1, q2 and so on differ on purpose: answers are stored by key, so equal ones would
    // make the questions share an answer.
    for (int i = 1; i <= n; ++i)
        out.append(question(QStringLiteral("q%1").arg(i), {"a", "b"}));
    return out;
}

QList<int> groupSizes(const CreateAgentViewModel& vm)
{
    QList<int> sizes;
    for (const auto& group : vm.clarifyGroups())
        sizes.append(int(group.size()));
    return sizes;
}

ClarifyQuestion read(const QJsonObject& json)
{
    // Gives the test its own copy of a question. The model finds answers by the question's key or
    // wording, so a copy parsed from the same JSON serves as well as the one the model holds.
    return ClarifyQuestion::fromJson(json);
}

} // namespace

// The clarification round: what the model answers itself, the groups and their headings,
// choices and typed answers, moving through a round, and the option hint.
class TestCreateAgentViewModelClarify : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- What the model answers itself ----------------------------------------------------

    // A round the model can answer whole goes out at once, one round further and final,
    // without ever showing the questions.
    void aRoundTheModelAnswersGoesOutAtOnce_data()
    {
        QTest::addColumn<QJsonObject>("draft");
        QTest::addColumn<QList<QStringList>>("answers");
        // The second question has neither key nor wording and its option no label, yet the
        // option's value in_app_chat marks it as the channel question. It goes out under the key
        // "channel", with an empty wording and a standard label.
        QTest::newRow("every question is the channel")
            << clarifyDraft({channelQuestion(),
                             QJsonObject{{"options", QJsonArray{QJsonObject{{"value", "in_app_chat"}}}}}})
            << QList<QStringList>{{"where", "Where should it talk to you?", "The app's chat"},
                                  {"channel", "", "Varnel chat (built-in)"}};
        // A round with no questions leaves nothing to show, so it is treated as answered whole:
        // the next request goes out at once, without answers. A missing list is read in the same
        // way.
        QTest::newRow("an empty list") << clarifyDraft({}) << QList<QStringList>();
        QTest::newRow("no list") << QJsonObject{{"mode", "clarify"}} << QList<QStringList>();
    }
    void aRoundTheModelAnswersGoesOutAtOnce()
    {
        QFETCH(QJsonObject, draft);
        QFETCH(QList<QStringList>, answers);
        FlowBench bench(Kind::Team);
        // Only the request of round 1 gets the questions. If the model repeated that round instead
        // of moving one further, it would be sent the same draft again.
        bench.generation.setStart([&](const QJsonObject& body) {
            return json(body.value("round").toInt() == 1 ? draft : readyTeam());
        });
        QList<Step> steps;
        connect(bench.vm.get(), &CreateAgentViewModel::stepChanged, this,
                [&] { steps.append(bench.vm->step()); });
        runTask(bench.vm->generate(false));
        // Generating appears once although two requests were sent: the step holds through the
        // automatic round, and Clarify never shows up.
        QCOMPARE(steps, (QList<Step>{Step::Generating, Step::Review}));
        const QList<QJsonObject> starts = bench.generation.starts();
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[1].value("round").toInt(), 2);
        QCOMPARE(starts[1].value("forceReady").toBool(), true); // a team is not final by round 2 alone
        QCOMPARE(sentAnswers(starts[1]), answers);
        QCOMPARE(bench.vm->round(), 2);
    }

    // The channel question among three is answered by the model; the user sees the other
    // two, and the model's answers go first.
    void oneQuestionOfThreeIsTheModels()
    {
        FlowBench bench;
        const QJsonObject tone = question("tone", {"brief", "warm"});
        // The channel question stands in the middle, so that taking it out has to leave the other
        // two in their order.
        bench.clarifyWith({tone, channelQuestion(QStringLiteral("channel")), question("cadence", {"daily"})});
        QCOMPARE(bench.vm->step(), Step::Clarify);
        QCOMPARE(bench.vm->clarifyQuestions(), (QList<ClarifyQuestion>{read(tone), read(question("cadence", {"daily"}))}));
        QCOMPARE(groupSizes(*bench.vm), QList<int>{2});
        QCOMPARE(bench.vm->clarifyGroupTitle(), QStringLiteral("A few details"));
        QCOMPARE(bench.vm->clarifyGroupSubtitle(), QStringLiteral("Only the decisions that change your employee."));

        bench.vm->toggleChoice(read(tone), QStringLiteral("warm"));
        bench.generation.answerAtOnce(readyDraft());
        runTask(bench.vm->clarifyContinue());
        // The model's answer comes first although its question was the second asked. "cadence" was
        // left open and is missing altogether, not sent with an empty text.
        QCOMPARE(sentAnswers(bench.generation.starts().last()),
                 (QList<QStringList>{{"channel", "Where should it talk to you?", "The app's chat"},
                                     {"tone", "tone?", "warm"}}));
        QCOMPARE(bench.vm->step(), Step::Review);
    }

    // ---- Groups and headings -------------------------------------------------------------

    void groups_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QStringList>("titles");    // per group, in order
        QTest::addColumn<QStringList>("subtitles"); // per group, in order
        const int solo = int(Kind::Solo), team = int(Kind::Team);
        // Up to three questions stay together under a general heading, without the "1 of n" that
        // the larger rounds carry.
        QTest::newRow("3 questions: one group") << solo << 3 << QList<int>{3} << QStringList{"A few details"}
                                                << QStringList{"Only the decisions that change your employee."};
        // From two groups on, a heading names its place in the round. The first heading and its
        // subtitle depend on the kind; the later ones read the same for an employee and a team.
        QTest::newRow("4 questions: two of 2")
            << solo << 4 << QList<int>{2, 2}
            << QStringList{"Role & scope · 1 of 2", "Workflow & result · 2 of 2"}
            << QStringList{"First, sharpen what this employee owns.", "Now define how the work should run and land."};
        // An odd question goes to the front: 5 = 2 × 2 + 1 gives 3 and 2.
        QTest::newRow("5 questions: 3 and 2") << team << 5 << QList<int>{3, 2}
                                              << QStringList{"Scope & roles · 1 of 2", "Workflow & result · 2 of 2"}
                                              << QStringList{"First, sharpen what this team owns.",
                                                             "Now define how the work should run and land."};
        // Seven questions make three groups, not two: 7 = 3 × 2 + 1, with the extra one again in
        // the first group. The middle heading exists only in this form.
        QTest::newRow("7 questions: 3, 2, 2")
            << solo << 7 << QList<int>{3, 2, 2}
            << QStringList{"Role & scope · 1 of 3", "Inputs & workflow · 2 of 3", "Delivery & quality · 3 of 3"}
            << QStringList{"First, sharpen what this employee owns.",
                           "What it gets to work with, and how the work flows.",
                           "How the result should land — and what good looks like."};
        // 10 = 3 × 3 + 1 gives 4, 3 and 3. There is no fourth group, so larger rounds grow the
        // groups instead.
        QTest::newRow("10 questions: 4, 3, 3")
            << team << 10 << QList<int>{4, 3, 3}
            << QStringList{"Scope & roles · 1 of 3", "Inputs & workflow · 2 of 3", "Delivery & quality · 3 of 3"}
            << QStringList{"First, sharpen what this team owns.", "What it gets to work with, and how the work flows.",
                           "How the result should land — and what good looks like."};
    }
    void groups()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QList<int>, sizes);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, subtitles);
        FlowBench bench{Kind(kind)};
        bench.clarifyWith(questions(count));
        QCOMPARE(groupSizes(*bench.vm), sizes);
        // The groups take the questions in order.
        QList<ClarifyQuestion> joined;
        // Joining the groups again has to give back the full list, which rules out a question that
        // is lost, doubled or moved.
        for (const auto& group : bench.vm->clarifyGroups())
            joined += group;
        QCOMPARE(joined, bench.vm->clarifyQuestions());
        // "Continue" walks the groups and sends nothing, answered or not.
        for (int g = 0; g < sizes.size(); ++g) {
            QCOMPARE(bench.vm->questionGroup(), g);
            QCOMPARE(bench.vm->currentGroupQuestions(), bench.vm->clarifyGroups()[g]);
            QCOMPARE(bench.vm->clarifyGroupTitle(), titles[g]);
            QCOMPARE(bench.vm->clarifyGroupSubtitle(), subtitles[g]);
            // The last group is left out of the walk, because "Continue" means something else
            // there: it would try to send the round.
            if (g + 1 < sizes.size())
                runTask(bench.vm->clarifyContinue());
        }
        QCOMPARE(bench.generation.starts().size(), 1);
        QVERIFY(!bench.vm->error());
        // From the last group, nothing answered: refused, nothing sent.
        runTask(bench.vm->clarifyContinue());
        // The refusal leaves the round open with its questions, so the user can still answer; the
        // error is the only thing that changes.
        QCOMPARE(bench.vm->error(), std::optional(CreateAgentViewModel::noAnswerText));
        QCOMPARE(bench.vm->step(), Step::Clarify);
        QCOMPARE(bench.generation.starts().size(), 1);
        // Back to the first group, and no further.
        for (int g = 0; g < sizes.size() + 1; ++g)
            bench.vm->clarifyBack();
        // The loop went back once more often than there are groups, so stopping at 0 is tested
        // even for a round with a single group.
        QCOMPARE(bench.vm->questionGroup(), 0);
    }

    // ---- Choices and typed answers --------------------------------------------------------

    // Each step: "pick:<value>" or "type:<text>"; then the answer and the choices.
    void answers_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("chosen");
        // The typed text is trimmed to "beta" before it is compared with the picks, so it is not
        // repeated in the answer.
        QTest::newRow("multi: picks in order, a typed one already picked")
            << true << QStringList{"pick:alpha", "pick:beta", "type: beta \n"} << "alpha, beta"
            << QStringList{"alpha", "beta"};
        QTest::newRow("multi: a typed one last") << true << QStringList{"pick:alpha", "pick:beta", "type:gamma"}
                                                 << "alpha, beta, gamma" << QStringList{"alpha", "beta"};
        // The order of picking is what remains: after alpha is taken out, beta stands alone,
        // without a stray separator.
        QTest::newRow("multi: picking again removes") << true << QStringList{"pick:alpha", "pick:beta", "pick:alpha"}
                                                      << "beta" << QStringList{"beta"};
        QTest::newRow("multi: typing keeps the picks") << true << QStringList{"pick:alpha", "type:x"} << "alpha, x"
                                                       << QStringList{"alpha"};
        QTest::newRow("single: the pick") << false << QStringList{"type:", "pick:alpha"} << "alpha"
                                          << QStringList{"alpha"};
        QTest::newRow("single: another pick replaces it") << false << QStringList{"pick:alpha", "pick:beta"} << "beta"
                                                          << QStringList{"beta"};
        QTest::newRow("single: picking it again unpicks") << false << QStringList{"pick:alpha", "pick:alpha"} << ""
                                                          << QStringList();
        // With a single choice, the pick and the typed text exclude each other, and the later one
        // wins. The answer is trimmed, and the list of choices is left empty.
        QTest::newRow("single: typing replaces the pick") << false << QStringList{"pick:alpha", "type: own words "}
                                                          << "own words" << QStringList();
        // Typing only blanks is no answer yet, so it must not cost the user the pick already made.
        QTest::newRow("single: blanks keep the pick") << false << QStringList{"pick:alpha", "type: \t "} << "alpha"
                                                      << QStringList{"alpha"};
        QTest::newRow("single: a pick drops the typed text") << false << QStringList{"type:mine", "pick:alpha"}
                                                             << "alpha" << QStringList{"alpha"};
        // Blank is meant in the wide sense here: the no-break space U+00A0 and the em space U+2003
        // count as well as the ordinary one.
        QTest::newRow("single: no-break and wide spaces keep the pick")
            << false << QStringList{"pick:alpha", "type:\u00A0\u2003 "} << "alpha" << QStringList{"alpha"};
        // A line break is not among the blanks that keep a pick, so it removes alpha as real text
        // would. The answer is trimmed of line breaks too, though, and nothing is left.
        QTest::newRow("single: a line break unpicks, and answers nothing")
            << false << QStringList{"pick:alpha", "type:\n"} << "" << QStringList();
        QTest::newRow("cut to 400 characters") << false << QStringList{"type:" + QString(500, QLatin1Char('x'))}
                                               << QString(400, QLatin1Char('x')) << QStringList();
        // A character is what the reader sees as one: a thumb with its skin tone is one.
        const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");
        // Each thumb is two code points and four UTF-16 units, so 400 of them are 1600 units. A
        // cut by code units would stop after 100 thumbs.
        QTest::newRow("cut to 400 characters, not code units")
            << false << QStringList{"type:" + thumb.repeated(401)} << thumb.repeated(400) << QStringList();
        // The limit holds for the joined answer and not for the typed part alone: "alpha, " takes
        // 7 characters, which leaves 393 for the x.
        QTest::newRow("multi: the joined answer is cut")
            << true << QStringList{"pick:alpha", "type:" + QString(500, QLatin1Char('x'))}
            << "alpha, " + QString(393, QLatin1Char('x')) << QStringList{"alpha"};
    }
    void answers()
    {
        QFETCH(bool, multi);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QStringList, chosen);
        FlowBench bench;
        const QJsonObject q = question("sources", {"alpha", "beta"}, multi);
        bench.clarifyWith({q});
        const ClarifyQuestion asked = read(q);
        for (const QString& step : steps) {
            // Both prefixes are five characters long, so mid(5) gives the value or the text in
            // either branch. Nothing is trimmed here, since the blanks are part of what is tested.
            if (step.startsWith(QLatin1String("pick:")))
                bench.vm->toggleChoice(asked, step.mid(5));
            else
                bench.vm->setCustom(asked, step.mid(5));
        }
        QCOMPARE(bench.vm->answerFor(asked), answer);
        // The picks are stored apart from the typed text, under the question's key. A question
        // whose pick was taken back reads as an empty list.
        QCOMPARE(bench.vm->choices().value("sources"), chosen);
        // Both options are checked, so a value that should not be chosen is tested as well as one
        // that should.
        for (const QString& value : {QStringLiteral("alpha"), QStringLiteral("beta")})
            QCOMPARE(bench.vm->isChosen(asked, value), chosen.contains(value));
    }

    // Answers are kept under the question's key, else its wording; questions that share
    // one share their answers.
    void answersAreKeptByQuestion()
    {
        FlowBench bench;
        const QJsonObject unkeyed{{"question", "Which region?"}};
        const QJsonObject first = question("tone", {"brief"});
        QJsonObject again = question("tone", {"brief"});
        // Same key, other wording: the answer is shared, but each question is still sent with its
        // own wording.
        again.insert("question", "Once more: tone?");
        bench.clarifyWith({first, again, unkeyed});
        bench.vm->toggleChoice(read(first), QStringLiteral("brief"));
        bench.vm->setCustom(read(unkeyed), QStringLiteral("Europe"));
        QCOMPARE(bench.vm->answerFor(read(again)), QStringLiteral("brief"));
        // Without a key, the wording itself is where the text is stored.
        QCOMPARE(bench.vm->customAnswers().value("Which region?"), QStringLiteral("Europe"));
        bench.generation.answerAtOnce(readyDraft());
        runTask(bench.vm->clarifyContinue());
        // One pick yields two entries, since both questions under "tone" are now answered. The
        // question without a key is sent with an empty one; its wording does not move into that
        // place.
        QCOMPARE(sentAnswers(bench.generation.starts().last()),
                 (QList<QStringList>{{"tone", "tone?", "brief"},
                                     {"tone", "Once more: tone?", "brief"},
                                     {"", "Which region?", "Europe"}}));
    }

    // ---- Moving on ------------------------------------------------------------------------

    // Skipping sends what was answered (here nothing but the model's own answers) as final.
    void skippingSendsWhatThereIs()
    {
        FlowBench bench;
        // The last two questions stay open on purpose: skipping has to get past the lack of
        // answers that would stop "Continue" on the last group.
        bench.clarifyWith({channelQuestion(), question("tone", {"brief"}), question("cadence", {"daily"})});
        bench.generation.answerAtOnce(readyDraft());
        runTask(bench.vm->clarifySkip());
        const QJsonObject sent = bench.generation.starts().last();
        // Open questions are left out of the request, so only the channel answer that the model
        // gave itself remains.
        QCOMPARE(sentAnswers(sent), (QList<QStringList>{{"where", "Where should it talk to you?", "The app's chat"}}));
        QCOMPARE(sent.value("round").toInt(), 2);
        QCOMPARE(sent.value("forceReady").toBool(), true);
        QCOMPARE(bench.vm->step(), Step::Review);
    }

    // Each answered round replaces the last one's answers; the model's own accumulate.
    void roundsReplaceTheirAnswers()
    {
        FlowBench bench(Kind::Team);
        const QJsonObject tone = question("tone", {"brief"});
        const QJsonObject size = question("size", {"3"});
        bench.clarifyWith({channelQuestion(QStringLiteral("one")), tone});
        bench.vm->toggleChoice(read(tone), QStringLiteral("brief"));
        // The second round brings a channel question under another key, which shows whether the
        // model's answers add up or replace each other.
        bench.generation.answerAtOnce(clarifyDraft({channelQuestion(QStringLiteral("two")), size}));
        runTask(bench.vm->clarifyContinue());
        QCOMPARE(bench.vm->step(), Step::Clarify);
        QVERIFY(bench.vm->choices().isEmpty()); // a new round starts empty
        bench.vm->toggleChoice(read(size), QStringLiteral("3"));
        bench.generation.answerAtOnce(readyTeam());
        runTask(bench.vm->clarifyContinue());
        // "tone" is gone, because the user's answers belong to the round that asked for them.
        // "one" and "two" are both there, ahead of "size", in the order of their rounds.
        QCOMPARE(sentAnswers(bench.generation.starts().last()),
                 (QList<QStringList>{{"one", "Where should it talk to you?", "The app's chat"},
                                     {"two", "Where should it talk to you?", "The app's chat"},
                                     {"size", "size?", "3"}}));
        QCOMPARE(bench.generation.starts().last().value("round").toInt(), 3);
    }

    // A generation that fails after a round returns to the brief with the round and its
    // answers kept, so the next one (from a rewritten brief too) goes out with them.
    void aFailureAfterARoundKeepsItsAnswers()
    {
        FlowBench bench;
        const QJsonObject tone = question("tone", {"brief"});
        bench.clarifyWith({tone});
        bench.vm->toggleChoice(read(tone), QStringLiteral("brief"));
        // From here on each generation request fails. The round has already moved to 2 when this
        // one is sent, and the failure does not take it back.
        bench.generation.setStart([](const QJsonObject&) { return json({{"error", "Too busy"}}, 503); });
        runTask(bench.vm->clarifyContinue());
        QCOMPARE(bench.vm->step(), Step::Describe);
        QCOMPARE(bench.vm->error(), std::optional(QStringLiteral("Too busy")));
        // Only the step goes back to the brief; the round, its question and the answer stay. This
        // is the difference from backToDescribe, which clears them.
        QCOMPARE(bench.vm->round(), 2);
        QCOMPARE(bench.vm->clarifyQuestions().size(), 1);
        bench.vm->setBrief(QStringLiteral("Another brief about ceramics prices"));
        bench.generation.answerAtOnce(readyDraft());
        runTask(bench.vm->generate(false));
        const QJsonObject sent = bench.generation.starts().last();
        // Generating again repeats round 2 and does not open a third, and the answer given under
        // the old brief goes out with the new one.
        QCOMPARE(sent.value("round").toInt(), 2);
        QCOMPARE(sentAnswers(sent), (QList<QStringList>{{"tone", "tone?", "brief"}}));
    }

    // ---- The option hint ------------------------------------------------------------------

    void optionHint_data()
    {
        QTest::addColumn<QString>("wording");
        QTest::addColumn<QString>("label"); // "<none>" for no label
        QTest::addColumn<QString>("hint");  // "<none>" for no hint
        QTest::addColumn<QString>("text");
        // Follows a hint, which has been made a full sentence by then. The blank in front is the
        // separator between the two.
        const QString en = QStringLiteral(" Varnel will use this choice to focus the draft.");
        const QString ru = QStringLiteral(" Varnel учтёт этот выбор в рабочем фокусе черновика.");
        // Without a hint, the label is worked into a complete text of its own, so the closing
        // sentence used after a hint is not added again.
        const auto enLabel = [](const QString& label) {
            return QStringLiteral("Choose “") + label
                   + QStringLiteral("” if it matters for this employee. Varnel will use this focus in the draft; you "
                                    "can still change it before hiring.");
        };
        const auto ruLabel = [](const QString& label) {
            return QStringLiteral("Выберите «") + label
                   + QStringLiteral("», если это важно для задачи сотрудника. Varnel учтёт этот фокус в черновике; до "
                                    "найма его можно изменить.");
        };
        // The hint is trimmed, its first letter made a capital and a full stop added, so that the
        // closing sentence can follow it.
        QTest::newRow("a hint becomes a sentence") << "Who reads it?" << "Customers" << " replies customers read \n"
                                                   << "Replies customers read." + en;
        // A hint that already ends in a question mark, an exclamation mark or an ellipsis gets no
        // full stop after it. A closing parenthesis does not count as an ending, as a later row
        // shows.
        QTest::newRow("a question mark stays") << "Q?" << "A" << "is it public?" << "Is it public?" + en;
        QTest::newRow("an ellipsis stays") << "Q?" << "A" << "and so on…" << "And so on…" + en;
        QTest::newRow("an exclamation mark stays") << "Q?" << "A" << "fast!" << "Fast!" + en;
        QTest::newRow("a parenthesis gets a full stop") << "Q?" << "A" << "weekly (Mondays)"
                                                        << "Weekly (Mondays)." + en;
        QTest::newRow("a digit first stays") << "Q?" << "A" << "3 drafts a week" << "3 drafts a week." + en;
        // Only the very first character is ever made a capital. If that is a quotation mark, the
        // letter after it stays small.
        QTest::newRow("punctuation first stays") << "Q?" << "A" << "«quoted» note" << "«quoted» note." + en;
        // The language is chosen by the question and the label alone. The hint is in Russian here,
        // yet the sentence added to it is English.
        QTest::newRow("a Russian hint under English stays English") << "Who reads it?" << "Customers"
                                                                    << "для клиентов" << "Для клиентов." + en;
        // One Cyrillic label is enough for Russian, even under an English question and with an
        // English hint.
        QTest::newRow("a Cyrillic label makes it Russian") << "Who reads it?" << "Клиенты" << "customers"
                                                           << "Customers." + ru;
        // The question's wording alone decides here too; the label is quoted as it stands, in its
        // own language.
        QTest::newRow("a Russian question") << "Кто читает?" << "Customers" << "<none>" << ruLabel("Customers");
        QTest::newRow("capital Russian letters") << "КТО ЧИТАЕТ" << "A" << "<none>" << ruLabel("A");
        QTest::newRow("ё counts") << "Ё" << "A" << "<none>" << ruLabel("A");
        // Cyrillic, but not one of the letters а to я and ё.
        QTest::newRow("a Ukrainian і alone does not") << "і" << "A" << "<none>" << enLabel("A");
        // The label is trimmed before it is quoted.
        QTest::newRow("a label without a hint") << "Which team?" << " Marketing " << "<none>" << enLabel("Marketing");
        QTest::newRow("a blank hint counts as none") << "Which team?" << "Marketing" << "  \n " << enLabel("Marketing");
        // With no label the quotes stay empty. The option built below does have a value, so this
        // row also shows that the value is not used in its place.
        QTest::newRow("neither label nor hint") << "Which team?" << "<none>" << "<none>" << enLabel("");
    }
    void optionHint()
    {
        QFETCH(QString, wording);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, text);
        const auto given = [](const QString& s) {
            return s == QLatin1String("<none>") ? std::nullopt : std::optional(s);
        };
        // The question and option are filled in by hand, not parsed, which allows a missing label
        // or hint to be told apart from an empty one.
        ClarifyQuestion q;
        q.question = wording;
        ClarifyOption option;
        option.label = given(label);
        option.value = QStringLiteral("value");
        option.hint = given(hint);
        QCOMPARE(CreateAgentViewModel::optionHint(q, option), text);
    }
};

// Like the other creation tests, this needs an event loop but no GUI, and the .moc include below
// belongs to the Q_OBJECT class defined here.
QTEST_GUILESS_MAIN(TestCreateAgentViewModelClarify)
#include "tst_CreateAgentViewModelClarify.moc"
