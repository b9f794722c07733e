/*
 * Checks how ProjectGoalTree turns a flat goal list with parent ids into roots, children and
 * sections, above all when the parent ids form loops. goals parses a compact notation into a list,
 * the tree is built from that list and a fixed time, and drawn walks it from the roots to text
 * while counting visits per goal. The tree answers in indices into the list, so list and tree must
 * be used together. The table pins exact shapes, and a seeded random test covers many more lists
 * for the rule that each goal is drawn once.
 */
#include "Models/Goals/ProjectGoalTree.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace {

const QDateTime fixedNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

// Goals written compactly, blank-separated: "id", then "^parent" (an empty parent after
// a lone "^"), "=status" (else "active"), and marks: "!" a question for the owner, "*" the
// attention flag, "?" a result waiting for review, "~" one whose review window has passed.
QList<ProjectGoal> goals(const QString& text)
{
    QList<ProjectGoal> out;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ProjectGoal g;
        g.objective = QStringLiteral("Goal");
        g.status = QStringLiteral("active");
        QString rest = word;
        // Marks are taken out before "=" and "^" are looked for, so they may stand anywhere in the
        // word: "A=completed!" leaves "A=completed" to be split.
        for (const QChar mark : {QLatin1Char('!'), QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('~')}) {
            if (!rest.contains(mark))
                continue;
            rest.remove(mark);
            if (mark == QLatin1Char('!')) {
                g.ownerDecision = GoalOwnerDecision{QStringLiteral("channel"), QStringLiteral("pick"), {}, {}};
            } else if (mark == QLatin1Char('*')) {
                g.operational = ProjectGoalOperational();
                g.operational->attention.required = true;
            } else {
                // Only a first value: an "=status" in the same word is applied later and replaces
                // it, while the pending review stays. That is how "C~=Awaiting_Review" gets its
                // mixed case.
                g.status = QStringLiteral("awaiting_review");
                GoalPendingReviewRef review;
                review.runId = QStringLiteral("run-1");
                // One day ahead is open, and one second back has just passed.
                review.reviewDeadline = (mark == QLatin1Char('?') ? fixedNow.addDays(1) : fixedNow.addSecs(-1))
                                            .toString(Qt::ISODate);
                g.pendingReview = review;
            }
        }
        // The status is cut off before the parent because it is written last. "B^C=paused" gives
        // the status "paused" and leaves "B^C", which then splits into parent C and id B.
        const qsizetype equals = rest.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            g.status = rest.mid(equals + 1);
            rest.truncate(equals);
        }
        const qsizetype caret = rest.indexOf(QLatin1Char('^'));
        // "A^" assigns an empty parent id, while a word without a caret leaves the parent unset.
        if (caret >= 0) {
            g.parentGoalId = rest.mid(caret + 1);
            rest.truncate(caret);
        }
        g.id = rest;
        out.append(g);
    }
    return out;
}

QString names(const QList<ProjectGoal>& list, const QList<qsizetype>& indices)
{
    QStringList out;
    for (qsizetype i : indices)
        out.append(list[i].id);
    return out.join(QLatin1Char(' '));
}

// Every card with every subgoal list open: "A(B(C)) D". Counts each drawing of a goal.
QString drawn(const QList<ProjectGoal>& list, const ProjectGoalTree& tree, QList<int>& times)
{
    // A std::function, since the lambda has to call itself by name. Nothing here guards against
    // loops: the walk ends only because the tree hands out children without cycles.
    std::function<QString(qsizetype)> card = [&](qsizetype at) {
        // Counted by index, so the caller must size the list to one entry per goal.
        ++times[at];
        QString text = list[at].id;
        QStringList inner;
        for (qsizetype child : tree.children(at))
            inner.append(card(child));
        if (!inner.isEmpty())
            text += QLatin1Char('(') + inner.join(QLatin1Char(' ')) + QLatin1Char(')');
        return text;
    };
    QStringList out;
    for (qsizetype root : tree.roots())
        out.append(card(root));
    return out.join(QLatin1Char(' '));
}

} // namespace

// Which goals are top-level, what each card nests, and which section each root lands in.
class TestProjectGoalTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rootsAndSections_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("tree"); // every card open
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("inFlight");
        QTest::addColumn<QString>("finished");
        QTest::newRow("no goals") << "" << "" << "" << "" << "";
        QTest::newRow("subgoals nest in list order")
            << "A B^A C^A D^B E" << "A(B(D) C) E" << "" << "A E" << "";
        QTest::newRow("a parent the list lacks makes a root") << "B^X A" << "B A" << "" << "B A" << "";
        QTest::newRow("an empty parent makes a root") << "A^ B^A" << "A(B)" << "" << "A" << "";
        QTest::newRow("a goal naming itself") << "A^A B^A" << "A(B)" << "" << "A" << "";
        // No goal in a loop is a natural root, so the one that comes first in the list becomes the
        // root and the link to its own parent is dropped.
        QTest::newRow("two goals naming each other") << "A^B B^A" << "A(B)" << "" << "A" << "";
        QTest::newRow("a ring of three") << "A^C B^A C^B" << "A(B(C))" << "" << "A" << "";
        // The same ring as above, listed from B: C names B and A names C, so the card reads
        // B(C(A)).
        QTest::newRow("a ring entered from its middle") << "B^A A^C C^B" << "B(C(A))" << "" << "B" << "";
        // X names C1 but comes before the whole ring, so it is made a root first and is not drawn
        // again under C1.
        QTest::newRow("a goal hanging off a ring comes first")
            << "X^C1 C1^C2 C2^C1" << "X C1(C2)" << "" << "X C1" << "";
        // D comes after the ring in the list and still nests under A, so breaking a ring does not
        // disturb ordinary goals.
        QTest::newRow("a ring beside ordinary goals")
            << "A B^C=paused C^B D^A" << "A(D) B(C)" << "" << "A B" << "";
        // An id stands for the first goal that has it. The second A therefore names the first one
        // as its parent, not itself, and B joins it there.
        QTest::newRow("the second of two goals with one id hangs under the first")
            << "A A^A B^A" << "A(A B)" << "" << "A" << "";
        // A and B have ended but carry a question and an attention flag, so they wait for the
        // owner. "done" is not among the terminal statuses, so D stays in flight.
        QTest::newRow("needing the owner wins over terminal")
            << "A=completed! B=failed* C=Completed D=done E=archived"
            << "A B C D E" << "A B" << "D" << "C E";
        QTest::newRow("a review with its window open waits; a passed one is in flight")
            << "A? B~ C~=Awaiting_Review" << "A B C" << "A" << "B C" << "";
        // The root alone decides the section: A is reached, so the whole card is finished although
        // B and C both wait for the owner.
        QTest::newRow("a subgoal waiting for the owner stays in its parent's card")
            << "A=reached B^A! C^A?" << "A(B C)" << "" << "" << "A";
        QTest::newRow("a list made only of rings still shows its goals")
            << "A^B B^A C^C" << "A(B) C" << "" << "A C" << "";
    }
    void rootsAndSections()
    {
        QFETCH(QString, list);
        QFETCH(QString, tree);
        QFETCH(QString, waiting);
        QFETCH(QString, inFlight);
        QFETCH(QString, finished);
        const QList<ProjectGoal> g = goals(list);
        const ProjectGoalTree t(g, fixedNow);
        QList<int> times(g.size(), 0);
        QCOMPARE(drawn(g, t, times), tree);
        // The text cannot tell two goals with the same id apart. The counts per index can, and
        // they also show a goal that was never drawn.
        QCOMPARE(times, QList<int>(g.size(), 1));
        QCOMPARE(names(g, t.section(ProjectGoalTree::Section::waitingForYou)), waiting);
        QCOMPARE(names(g, t.section(ProjectGoalTree::Section::inFlight)), inFlight);
        QCOMPARE(names(g, t.section(ProjectGoalTree::Section::finished)), finished);
    }

    // Parents picked at random among the goals, loops of every length included: opening
    // every card ends, and draws each goal exactly once.
    void everyGoalIsDrawnOnce()
    {
        // A fixed seed gives the same lists on each run, so a failing round can be repeated.
        QRandomGenerator random(62);
        for (int round = 0; round < 200; ++round) {
            const int n = 1 + int(random.bounded(40));
            QList<ProjectGoal> list;
            for (int i = 0; i < n; ++i) {
                ProjectGoal g;
                g.id = QString::number(random.bounded(n + 2)); // some ids twice
                g.status = QStringLiteral("active");
                // With n = 3, ids run from 0 to 4 and pick from 0 to 5, where 5 means no parent.
                // Other picks may name the goal itself, a later goal or an id that no goal has.
                const quint32 pick = random.bounded(n + 3);
                if (pick < quint32(n + 2))
                    g.parentGoalId = QString::number(pick);
                list.append(g);
            }
            const ProjectGoalTree t(list, fixedNow);
            QList<int> times(n, 0);
            // The text is dropped; only the counts matter here.
            drawn(list, t, times);
            QVERIFY2(times == QList<int>(n, 1), qPrintable(QStringLiteral("round %1").arg(round)));
            qsizetype sectioned = 0;
            for (auto s : {ProjectGoalTree::Section::waitingForYou, ProjectGoalTree::Section::inFlight,
                           ProjectGoalTree::Section::finished})
                sectioned += t.section(s).size();
            // A root missing from every section, or placed in two, would throw this sum off.
            QCOMPARE(sectioned, t.roots().size());
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalTree)
#include "tst_ProjectGoalTree.moc"
