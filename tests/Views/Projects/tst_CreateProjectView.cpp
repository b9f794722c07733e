// The new-project wizard driven as the owner drives it, on the seeded stand-in: the frame's
// texts and lifecycle, each step's fields, the keys, and the hand-off to the new project.

#include "StandInFixture.h"
#include "TestSupport.h"

#include "Models/Projects/ProjectIntakeDraft.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Projects/CreateProjectAboutStep.h"
#include "Views/Projects/CreateProjectAnswerChip.h"
#include "Views/Projects/CreateProjectButton.h"
#include "Views/Projects/CreateProjectFooterRow.h"
#include "Views/Projects/CreateProjectPeopleStep.h"
#include "Views/Projects/CreateProjectQuestionCard.h"
#include "Views/Projects/CreateProjectQuestionsStep.h"
#include "Views/Projects/CreateProjectReviewSection.h"
#include "Views/Projects/CreateProjectReviewStep.h"
#include "Views/Projects/CreateProjectSourceCard.h"
#include "Views/Projects/CreateProjectStepBar.h"
#include "Views/Projects/CreateProjectView.h"
#include "Views/Projects/CreateProjectWorkingView.h"
#include "Views/Projects/ProjectFileDropZone.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using Step = ProjectIntakeStep;
using Phase = CreateProjectViewModel::WorkingPhase;

namespace {

// Fills the fields in order: key, text, options, hint. The text is the key with a question mark,
// "q1" becoming "q1?", and there is no hint unless a test sets one afterwards.
ProjectIntakeQuestion question(const QString& key, const QStringList& options = {QStringLiteral("Yes"),
                                                                                  QStringLiteral("No")})
{
    return {key, key + QStringLiteral("?"), options, std::nullopt};
}

// Builds the result of reading a website. Whether the source card shows is not settled here: that
// hangs on the draft's own website, which the tests set separately.
ProjectIntakeSource reading(const QString& status, const QStringList& facts = {}, const QString& warning = {})
{
    ProjectIntakeSource source;
    source.status = status;
    source.canonicalUrl = QStringLiteral("https://mugs.example/");
    source.title = QStringLiteral("Mugs");
    source.facts = facts;
    source.warning = warning;
    return source;
}

// A draft of a wizard on `step` for the mug shop, for the next wizard to restore.
ProjectIntakeDraft draftOn(const QString& step)
{
    // The name and description are filled in so that a wizard restored from this draft has what
    // its checks ask for; on the about step, Return can then start the reading without any typing.
    ProjectIntakeDraft draft;
    draft.step = step;
    draft.label = QStringLiteral("Mugs");
    draft.description = QStringLiteral("Hand-thrown mugs");
    // A new id for every draft, so no two wizards of these tests create a project under the same
    // request.
    draft.creationRequestID = CreateProjectViewModel::newCreationRequestID();
    return draft;
}

// Has to run before the Wizard is built, because a wizard takes up the stored draft as it is made;
// a draft saved later would not reach it.
void store(const ProjectIntakeDraft& draft)
{
    ProjectIntakeDraftStore::save(draft, QDateTime::currentDateTimeUtc());
}

// Empty when nothing is stored. The tests use it both ways: to read back what a wizard saved, and
// to prove that a finished one left nothing behind.
std::optional<ProjectIntakeDraft> storedDraft()
{
    return ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc());
}

// Serves as the clean start of each test, and within a test to show that a later save is the one
// being seen.
void forgetDraft()
{
    ProjectIntakeDraftStore::remove();
}

// The seeded stand-in signed in, its directory, and the wizard over them (inside `host`
// when given, else a window of its own), active and at `width`.
struct Wizard {
    // Stands first because the others are built on it: the directory over its client, and the view
    // over that client and the directory's navigation.
    StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
    std::unique_ptr<AgentListViewModel> directory;
    std::unique_ptr<CreateProjectView> view;
    // Counts the calls of the view's close callback, so a test can tell one closing from two, and
    // leaving by navigation (0) from closing (1).
    int closed = 0;

    explicit Wizard(QWidget* host = nullptr, int width = 900)
    {
        // Signs in before the directory and the wizard are made over the client, so neither starts
        // without a session.
        f.signIn();
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*f.client));
        view = std::make_unique<CreateProjectView>(directory->navigation(), [this] { ++closed; },
                                                   createProjectServices(*f.client));
        QWidget* window = view.get();
        if (host) {
            // The layout makes `host` the parent of a widget that `view` also owns. The host must
            // therefore outlive the Wizard, so declare it first: were it destroyed earlier, it
            // would delete the view and `view` would delete it a second time.
            host->layout()->addWidget(view.get());
            window = host;
        }
        window->resize(width, 820);
        window->show();
        // Keyboard focus exists only in an active window; without this and the wait below,
        // focusWidget() would not name the wizard's field.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    ~Wizard()
    {
        // A creation runs on by itself: the test ends once it has.
        if (view)
            QTRY_VERIFY(!vm().busy());
        // The view goes before the directory because it was given the directory's navigation by
        // reference to work on.
        endAndDrain(view);
        endAndDrain(directory);
    }

    // This and the three accessors below follow a pointer without a check, so call the one for a
    // step only while the view has that step.
    CreateProjectViewModel& vm() const { return view->wizard(); }
    CreateProjectAboutStep& about() const { return *view->aboutStep(); }
    CreateProjectQuestionsStep& questions() const { return *view->questionsStep(); }
    CreateProjectReviewStep& review() const { return *view->reviewStep(); }
    void press(const QString& title) const
    {
        // Looks the button up by the title it shows. If the footer has no such button, the check
        // names the missing title in its message and nothing is clicked.
        CreateProjectButton* button = view->footer()->button(title);
        QVERIFY2(button, qPrintable(title));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The questions step of the stand-in's reading, from the typed name and description.
    void analyze(const QString& website = {}) const
    {
        about().nameField()->setFocus();
        QTest::keyClicks(about().nameField(), QStringLiteral("Lindqvist Ceramics"));
        // The default website is an empty string, which types nothing: the field stays blank and
        // the reading has the description alone.
        QTest::keyClicks(about().websiteField(), website);
        QTest::keyClicks(about().descriptionEditor(), QStringLiteral("Hand-thrown mugs and bowls."));
        press(QStringLiteral("Analyze project"));
        QTRY_COMPARE(vm().step(), Step::Questions);
    }
    // From the questions to the review and on to the people step.
    void createProject() const
    {
        // Answers each card with its first chip, so every card needs at least one. The questions
        // also have to fit in one group, since "Build profile" is pressed right after and not
        // "Next questions".
        for (CreateProjectQuestionCard* card : questions().cards())
            QTest::mouseClick(card->chips().first(), Qt::LeftButton);
        press(QStringLiteral("Build profile"));
        QTRY_COMPARE(vm().step(), Step::Review);
        press(QStringLiteral("Create project"));
        // Returns with the project created: the tests read createdProject() straight after this.
        QTRY_COMPARE(vm().step(), Step::People);
    }
};

} // namespace

class TestCreateProjectView : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    // Runs once before the tests and gives the settings a place in the temporary directory, which
    // is removed together with this object.
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_CreateProjectView")); }
    // Runs before every test and every data row. A draft left by the one before would otherwise be
    // restored by the next wizard, which would then open on another step with fields already
    // filled.
    void init() { forgetDraft(); }
    void cleanup() { drainEvents(); }

    // ---- The frame ----------------------------------------------------------------------

    // The title counts the question groups once there are two; the column widens for the
    // review only; the step bar says where the wizard stands.
    void heroAndColumn_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("bar");
        // Without questions there is nothing to count, so the title is plain.
        QTest::newRow("about") << "about" << 0 << 0 << "Create a project" << 640
                               << "Project creation step 1 of 4: about";
        // Questions are shown three to a group: four make groups of 3 and 1. The draft's group
        // counts from 0 and the title from 1, so group 1 reads "2 of 2".
        QTest::newRow("4 questions, group 1") << "questions" << 4 << 1 << "A few details \u00B7 2 of 2" << 640
                                              << "Project creation step 2 of 4: questions";
        // Six questions fill two groups exactly; a third, empty group would make this "1 of 3".
        QTest::newRow("6 questions, group 0") << "questions" << 6 << 0 << "A few details \u00B7 1 of 2" << 640
                                              << "Project creation step 2 of 4: questions";
        // The largest number that still fits one group, so the title carries no count.
        QTest::newRow("3 questions") << "questions" << 3 << 0 << "A few details" << 640
                                     << "Project creation step 2 of 4: questions";
        // The same three questions as above, now on the review: the column is 720 wide instead of
        // 640, and the title has nothing to do with groups.
        QTest::newRow("review") << "review" << 3 << 0 << "Review the project profile" << 720
                                << "Project creation step 3 of 4: review";
    }
    void heroAndColumn()
    {
        QFETCH(QString, step);
        QFETCH(int, questions);
        QFETCH(int, group);
        ProjectIntakeDraft draft = draftOn(step);
        for (int i = 0; i < questions; ++i)
            draft.questions.append(question(QStringLiteral("q%1").arg(i)));
        draft.questionGroup = group;
        store(draft);
        Wizard w;
        // QTEST compares with the named column of the current data row, which is why title, width
        // and bar are not fetched above.
        QTEST(w.view->heroTitle(), "title");
        QTEST(w.view->columnMaximumWidth(), "width");
        QTEST(w.view->stepBar()->accessibleName(), "bar");
    }

    // An error of one space still shows its line; an empty one shows none.
    void theErrorLine()
    {
        Wizard w;
        QVERIFY(!w.view->showsError());
        // Name, website and description are all empty here, and the complaint is about the name:
        // it is checked before the rest.
        QTest::mouseClick(w.view->footer()->button(QStringLiteral("Analyze project")), Qt::LeftButton);
        QVERIFY(w.view->showsError());
        QCOMPARE(w.view->errorLine()->text(), CreateProjectViewModel::nameTooShortText);
        // A screen reader hears "Error: " in front, while the line itself shows the bare text.
        QCOMPARE(w.view->errorLine()->accessibleName(), QStringLiteral("Error: ") + CreateProjectViewModel::nameTooShortText);
        QTest::keyClicks(w.about().nameField(), QStringLiteral("Mugs"));
        QTest::mouseClick(w.view->footer()->button(QStringLiteral("Analyze project")), Qt::LeftButton);
        // The name is now long enough, so the check moves on to the next thing lacking, a website
        // or a description, and the new message replaces the old one.
        QCOMPARE(w.view->errorLine()->text(), CreateProjectViewModel::nothingToAnalyzeText);
    }

    // Closing, by the control or by Escape from inside a field, keeps what was typed for
    // the next wizard, which takes it back; once the project exists, closing keeps nothing.
    void closingKeepsTheDraft_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close control") << false;
        QTest::newRow("Escape in the description") << true;
    }
    void closingKeepsTheDraft()
    {
        QFETCH(bool, escape);
        {
            // The block ends the first wizard before the second one is built below.
            Wizard w;
            QTest::keyClicks(w.about().nameField(), QStringLiteral("Spring launch"));
            forgetDraft(); // only the close stores it now
            if (escape) {
                // The key is sent to the editor and not to the wizard, to prove that a text field
                // holding the keyboard does not swallow Escape.
                w.about().descriptionEditor()->setFocus();
                QTest::keyClick(w.about().descriptionEditor(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(w.view->closeButton(), Qt::LeftButton);
            }
            // Exactly one call: neither way out may report the closing twice.
            QCOMPARE(w.closed, 1);
            QVERIFY(storedDraft());
            QCOMPARE(storedDraft()->label, QStringLiteral("Spring launch"));
        }
        Wizard again;
        QCOMPARE(again.about().nameField()->text(), QStringLiteral("Spring launch"));
    }

    void closingAfterTheCreationKeepsNothing()
    {
        Wizard w;
        w.analyze();
        w.createProject();
        // The draft is gone as soon as the project exists, before anything is closed; the second
        // check below proves that closing does not write it back.
        QVERIFY(!storedDraft());
        QTest::mouseClick(w.view->closeButton(), Qt::LeftButton);
        QCOMPARE(w.closed, 1);
        QVERIFY(!storedDraft());
    }

    // ---- The about step -----------------------------------------------------------------

    // Nothing takes the keyboard by itself; Tab goes name, website, description; every
    // keystroke is the wizard's, untrimmed.
    void theAboutFields()
    {
        Wizard w;
        // The wizard opens with the keyboard in the name.
        QCOMPARE(QApplication::focusWidget(), w.about().nameField());
        // Typed into whichever widget has the keyboard, so the text arriving in the model also
        // proves where the focus is. The trailing space must survive.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mugs "));
        QCOMPARE(w.vm().label(), QStringLiteral("Mugs "));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.about().websiteField());
        QTest::keyClicks(w.about().websiteField(), QStringLiteral("mugs.example"));
        QCOMPARE(w.vm().website(), QStringLiteral("mugs.example"));
        // Tab from the single-line website field leads into the multi-line editor, the last of the
        // three.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.about().descriptionEditor());
        QTest::keyClicks(w.about().descriptionEditor(), QStringLiteral("  "));
        QCOMPARE(w.vm().description(), QStringLiteral("  "));
        // The wizard is still open: the draft is saved while typing, not only on closing, and it
        // keeps the two spaces as they are.
        QVERIFY(storedDraft());
        QCOMPARE(storedDraft()->description, QStringLiteral("  "));
    }

    // ---- The source card ----------------------------------------------------------------

    void theSourceCard_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("website");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QString>("heading");
        // Only "analyzed" and "partial" count as a reading that worked.
        QTest::newRow("analyzed") << "analyzed" << "mugs.example" << true << "Website analyzed";
        QTest::newRow("partial") << "partial" << "mugs.example" << true << "Website analyzed";
        // The status is compared with its letter case, so "Analyzed" falls in with the unknown
        // words and gets the heading that asks for help.
        QTest::newRow("letter case") << "Analyzed" << "mugs.example" << true << "Website needs your help";
        QTest::newRow("other word") << "failed" << "mugs.example" << true << "Website needs your help";
        QTest::newRow("empty status") << "" << "mugs.example" << true << "Website needs your help";
        // A website of nothing but spaces and a line break counts as none: the card is hidden and
        // its heading is empty, even though the reading says "analyzed".
        QTest::newRow("blank website") << "analyzed" << " \n " << false << "";
    }
    void theSourceCard()
    {
        QFETCH(QString, status);
        QFETCH(QString, website);
        ProjectIntakeDraft draft = draftOn(QStringLiteral("questions"));
        draft.website = website;
        draft.questions = {question(QStringLiteral("q1"))};
        draft.source = reading(status);
        store(draft);
        Wizard w;
        CreateProjectSourceCard& card = *w.questions().sourceCard();
        // isHidden() asks about the card itself, so the answer does not depend on whether the
        // widgets around it are on screen.
        QTEST(!card.isHidden(), "shows");
        QTEST(card.heading(), "heading");
    }

    // The first three facts, then the warning; clearing the website takes the card away.
    void theSourceCardLines()
    {
        ProjectIntakeDraft draft = draftOn(QStringLiteral("questions"));
        draft.website = QStringLiteral("mugs.example");
        draft.questions = {question(QStringLiteral("q1"))};
        // Five facts and a warning: "Four" and "Five" are left out, while the warning comes after
        // the third fact without a bullet and does not count towards the three.
        draft.source = reading(QStringLiteral("analyzed"), {"One", "Two", "Three", "Four", "Five"},
                               QStringLiteral("Only the home page could be read."));
        store(draft);
        Wizard w;
        CreateProjectSourceCard& card = *w.questions().sourceCard();
        QCOMPARE(card.lines(), (QStringList{"\u2022 One", "\u2022 Two", "\u2022 Three",
                                            "Only the home page could be read."}));
        // Changes the model and not a field: the card has to follow the website while it is on
        // screen, and two spaces are as good as none.
        w.vm().setWebsite(QStringLiteral("  "));
        QVERIFY(card.isHidden());
    }

    // ---- The questions step -------------------------------------------------------------

    // Options longer than the card (a sentence of words, a run of letters without a space)
    // are cut at their end inside the card, through the real wizard at its narrowest: no chip
    // reaches past either side of its card, and a cut one still answers with its whole text.
    void longOptionsAreCutInsideTheCard()
    {
        // 48 characters repeated 20 times make 960, with spaces where a line could break; the run
        // below is 5000 letters with no such place. The two cover both ways in which a text can
        // refuse to fit.
        const QString sentence = QStringLiteral("Restaurants that order plates and bowls in sets ").repeated(20);
        const QString run(5000, u'W');
        ProjectIntakeDraft draft = draftOn(QStringLiteral("questions"));
        draft.questions
            = {question(QStringLiteral("buyers"), {QStringLiteral("Cafes"), sentence, run, QStringLiteral("Shops")})};
        store(draft);
        Wizard w(nullptr, 600);
        CreateProjectQuestionCard& card = *w.questions().cards().first();
        // Lets the pending layout work run, so the positions read below are the final ones.
        QCoreApplication::processEvents();
        for (const CreateProjectAnswerChip* chip : card.chips()) {
            // Expressed in the card's own coordinates, since a chip need not be a direct child of
            // the card.
            const QRect inCard(chip->mapTo(&card, QPoint(0, 0)), chip->size());
            // QRect::right() is left + width - 1, so a chip that exactly fills a card 100 wide
            // ends at 99 and passes. The message quotes only the first 20 characters of the
            // option.
            QVERIFY2(inCard.left() >= 0 && inCard.right() < card.width(), qPrintable(chip->option().left(20)));
        }
        QCOMPARE(card.chips().at(0)->shownText(), QStringLiteral("Cafes"));
        QCOMPARE(card.chips().at(3)->shownText(), QStringLiteral("Shops"));
        // The two long options end in the ellipsis U+2026, while the short ones on either side of
        // them were shown in full.
        for (int i : {1, 2})
            QVERIFY(card.chips().at(i)->shownText().endsWith(QChar(0x2026)));
        QTest::mouseClick(card.chips().at(2), Qt::LeftButton);
        // The answer is the option's full 5000 letters and not the shortened text on the chip.
        QCOMPARE(w.vm().answers().value("buyers"), run);
    }

    // The chips and the typed answer share one entry: whichever was set last is the answer.
    void chipsAndTypedAnswerShareOneAnswer()
    {
        ProjectIntakeDraft draft = draftOn(QStringLiteral("questions"));
        // "Online" is there twice on purpose: answers are kept as text, so the two chips cannot be
        // told apart by the answer.
        draft.questions = {question(QStringLiteral("reach"), {"Local", "Online", "Online"})};
        store(draft);
        Wizard w;
        QCOMPARE(w.questions().cards().size(), 1);
        CreateProjectQuestionCard& card = *w.questions().cards().first();
        // Reads the chips afresh on each call, one flag per chip in their order on the card.
        const auto chosen = [&card] {
            QList<bool> out;
            for (const CreateProjectAnswerChip* chip : card.chips())
                out.append(chip->isSelected());
            return out;
        };
        QLineEdit* field = card.answerField();

        QTest::mouseClick(card.chips().at(0), Qt::LeftButton);
        QCOMPARE(w.vm().answers().value("reach"), QStringLiteral("Local"));
        QCOMPARE(chosen(), (QList<bool>{true, false, false}));
        // A chosen chip does not write its text into the field, so the same answer is never shown
        // in two places.
        QCOMPARE(field->text(), QString());

        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(w.vm().answers().value("reach"), QStringLiteral("x"));
        // "x" is the text of no option, so every chip lets go; the answer now stands in the field
        // alone.
        QCOMPARE(chosen(), (QList<bool>{false, false, false}));

        QTest::mouseClick(card.chips().at(1), Qt::LeftButton);
        QCOMPARE(field->text(), QString());
        QCOMPARE(chosen(), (QList<bool>{false, true, true})); // both chips of that text

        // Typing an option's exact text chooses its chip and empties the field.
        QTest::keyClicks(field, QStringLiteral("Loca"));
        // Four letters of "Local" are still free text and stay in the field; the fifth, typed
        // below, makes the text equal to the option, and the answer moves from the field to the
        // chip.
        QCOMPARE(field->text(), QStringLiteral("Loca"));
        QTest::keyClicks(field, QStringLiteral("l"));
        QCOMPARE(w.vm().answers().value("reach"), QStringLiteral("Local"));
        QCOMPARE(chosen(), (QList<bool>{true, false, false}));
        QCOMPARE(field->text(), QString());
        // The stored draft has followed too, so a wizard opened later would find the same answer.
        QCOMPARE(storedDraft()->answers.value("reach"), QStringLiteral("Local"));
    }

    // Choosing or typing clears the flow's error line; another group replaces the cards.
    void answeringClearsTheErrorAndGroupsReplaceCards()
    {
        ProjectIntakeDraft draft = draftOn(QStringLiteral("questions"));
        // Four questions, so q0 to q2 make the first group and q3 stands alone in the second.
        for (int i = 0; i < 4; ++i)
            draft.questions.append(question(QStringLiteral("q%1").arg(i)));
        draft.questions[0].hint = QStringLiteral("Pick one.");
        // A question without options is allowed: its card has no chips and can be answered only by
        // typing.
        draft.questions[1].options = {};
        store(draft);
        Wizard w;
        QCOMPARE(w.questions().cards().size(), 3);
        QVERIFY(w.questions().cards().at(0)->showsHint());
        QVERIFY(!w.questions().cards().at(2)->showsHint());
        QVERIFY(w.questions().cards().at(1)->chips().isEmpty());
        w.press(QStringLiteral("Next questions"));
        // With answers lacking, the button reports it and the same three cards stay.
        QCOMPARE(w.view->errorLine()->text(), CreateProjectViewModel::unansweredText);
        QTest::keyClicks(w.questions().cards().at(1)->answerField(), QStringLiteral("Soon"));
        // One answer is enough to take the line away, although the other two questions are still
        // open; the check is made again on the next press.
        QVERIFY(!w.view->showsError());
        // Passes over the card without chips, which was answered with "Soon" above and on which
        // first() would have nothing to give.
        for (CreateProjectQuestionCard* card : w.questions().cards())
            if (!card->chips().isEmpty())
                QTest::mouseClick(card->chips().first(), Qt::LeftButton);
        w.press(QStringLiteral("Next questions"));
        QCOMPARE(w.vm().questionGroup(), 1);
        // The cards of the first group are gone, not added to: 1 card and not 4.
        QCOMPARE(w.questions().cards().size(), 1);
        QCOMPARE(w.questions().cards().first()->question().key, QStringLiteral("q3"));
        QCOMPARE(w.view->heroTitle(), QStringLiteral("A few details \u00B7 2 of 2"));
    }

    // An answer that clears the error line leaves the cards where they were: the next click
    // lands on the chip that was under the pointer.
    void answeringKeepsTheCardsUnderThePointer()
    {
        ProjectIntakeDraft draft = draftOn(QStringLiteral("questions"));
        for (int i = 0; i < 4; ++i)
            draft.questions.append(question(QStringLiteral("q%1").arg(i)));
        store(draft);
        Wizard w;
        w.view->resize(900, 1300); // the column stands centred with room above and below
        w.press(QStringLiteral("Next questions"));
        QVERIFY(w.view->showsError());
        // Lets the layout settle with the error line in place, so the position taken below is the
        // one the owner would be pointing at.
        drainEvents();
        QCOMPARE(w.questions().cards().size(), 3);
        // Finds the chip anew each time, so the check holds even if answering were to make new
        // cards.
        const auto nextChip = [&w] { return w.questions().cards().at(1)->chips().first(); };
        // Kept in the view's coordinates, which stay put while the things inside the view may
        // move.
        const QPoint pointer = nextChip()->mapTo(w.view.get(), nextChip()->rect().center());
        QTest::mouseClick(w.questions().cards().at(0)->chips().first(), Qt::LeftButton);
        QVERIFY(!w.view->showsError());
        drainEvents();
        // The error line has gone and yet the chip is at the same point, to the pixel: its going
        // must not shift a column that stands centred.
        QCOMPARE(nextChip()->mapTo(w.view.get(), nextChip()->rect().center()), pointer);
        // Asks what a click at the old point would hit. childAt() gives the innermost widget,
        // which may be the chip or something inside it, so both are accepted.
        QWidget* under = w.view->childAt(pointer);
        QVERIFY(under && (under == nextChip() || nextChip()->isAncestorOf(under)));
    }

    // ---- The review step ----------------------------------------------------------------

    // A section shows the marker while the service asked for it or its text is blank; the
    // owner's first edit answers the service's ask, so then only a blank text keeps it.
    void theMarkers()
    {
        ProjectIntakeDraft draft = draftOn(QStringLiteral("review"));
        ProjectOverview overview;
        overview.description = QStringLiteral("Mugs for cafes.");
        overview.competitors = QStringLiteral("Big chains.");
        overview.constraints = QStringLiteral(" \n ");
        draft.overview = overview;
        // The competitors text is not blank, so only this request from the service can give that
        // section its marker; after the edit below the request no longer counts.
        draft.needsInput = {QStringLiteral("competitors")};
        store(draft);
        Wizard w;
        const auto markers = [&w] {
            QStringList out;
            for (const CreateProjectReviewSection* section : w.review().sectionCards())
                if (section->showsMarker())
                    out.append(section->key());
            return out;
        };
        // Two sections have no text at all, one is asked for by the service, and one holds only
        // spaces and a line break. The description is filled and not asked for, so it is not in
        // the list.
        QCOMPARE(markers(), (QStringList{"product_audience", "desired_result", "competitors", "constraints"}));
        // Only spaces: the marker, and no placeholder (the text is not empty).
        QVERIFY(w.review().sectionCard("constraints")->editor()->toPlainText() == QStringLiteral(" \n "));

        ComposerField* competitors = w.review().sectionCard("competitors")->editor();
        competitors->setFocus();
        // Typing starts where the cursor is, so it is moved to the end; the text below is expected
        // after "Big chains." and not in front of it.
        competitors->moveCursor(QTextCursor::End);
        QTest::keyClicks(competitors, QStringLiteral(" Etsy."));
        QCOMPARE(w.vm().overview().competitors, QStringLiteral("Big chains. Etsy."));
        QCOMPARE(markers(), (QStringList{"product_audience", "desired_result", "constraints"}));
        competitors->selectAll();
        QTest::keyClick(competitors, Qt::Key_Delete);
        // The emptied text brings the marker back by the other rule: the request was answered by
        // the first edit, but a blank section is marked in any case.
        QCOMPARE(markers(), (QStringList{"product_audience", "desired_result", "competitors", "constraints"}));
    }

    void theAddressHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        const QString noAddress = QStringLiteral("Add a letter or digit \u2014 the address is built from the name.");
        QTest::newRow("spaces") << "   " << noAddress;
        // The name becomes lower case, its spaces become hyphens, the digits stay and the "!" is
        // dropped.
        QTest::newRow("words and digits") << "EU Launch 2025!" << "Address: /project/eu-launch-2025";
        // "Group" has letters enough, but the address made from it is reserved, so it gets the
        // same hint as a name that yields none.
        QTest::newRow("reserved word") << "Group" << noAddress;
        // Letters of another script are written out in Latin ones, so such a name has an address
        // too.
        QTest::newRow("Cyrillic") << "Мастерская" << "Address: /project/masterskaya";
    }
    void theAddressHint()
    {
        store(draftOn(QStringLiteral("review")));
        Wizard w;
        QFETCH(QString, name);
        QLineEdit* field = w.review().nameField();
        field->setFocus();
        // The restored name "Mugs" is selected so that the committed text replaces it instead of
        // being added to it.
        field->selectAll();
        // Typed through the input method, as letters beyond Latin-1 arrive.
        QInputMethodEvent typed;
        typed.setCommitString(name);
        QApplication::sendEvent(field, &typed);
        // The model takes the name as it was typed, spaces and capitals included; only the address
        // is derived from it.
        QCOMPARE(w.vm().label(), name);
        QTEST(w.review().shownAddressHint(), "hint");
    }

    // Files come through the drop zone and go by their row's button; the website note shows
    // for any website that is not blank.
    void theMaterials()
    {
        ProjectIntakeDraft draft = draftOn(QStringLiteral("review"));
        draft.website = QStringLiteral("not really an address");
        store(draft);
        Wizard w;
        CreateProjectReviewStep& review = w.review();
        QVERIFY(review.showsWebsiteNote());
        QVERIFY(review.fileNames().isEmpty());
        // The test creates neither file, and both still get a row: the list goes by the file name
        // in the URL. The first name has a space in it, which must come out unescaped.
        const QList<QUrl> picked{QUrl::fromLocalFile(QStringLiteral("/tmp/price list.pdf")),
                                 QUrl::fromLocalFile(QStringLiteral("/tmp/logo.png"))};
        // Stands in for the file dialog, so the click on the drop zone gets its files at once and
        // no window waits for an answer.
        review.dropZone()->setFilePicker([picked](QWidget*) { return picked; });
        QTest::mouseClick(review.dropZone(), Qt::LeftButton);
        QCOMPARE(review.fileNames(), (QStringList{"price list.pdf", "logo.png"}));
        QCOMPARE(review.removeButtons().first()->accessibleName(), QStringLiteral("Remove price list.pdf"));
        QTest::mouseClick(review.removeButtons().first(), Qt::LeftButton);
        // The button of the first row must take away that file and no other, in the wizard's own
        // list as well as in the names shown.
        QCOMPARE(w.vm().files(), QList<QUrl>{picked.at(1)});
        QCOMPARE(review.fileNames(), QStringList{"logo.png"});
        w.vm().setWebsite(QStringLiteral(" "));
        QVERIFY(!review.showsWebsiteNote());
    }

    // ---- Keys ---------------------------------------------------------------------------

    // Return breaks the line in the multi-line editors and presses the step's primary
    // button from the single-line fields; on the people step it opens the project.
    void theReturnKey_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("presses");
        QTest::newRow("name") << "about" << "name" << true;
        QTest::newRow("website") << "about" << "website" << true;
        QTest::newRow("description") << "about" << "description" << false;
        QTest::newRow("answer") << "questions" << "answer" << true;
        QTest::newRow("review name") << "review" << "name" << true;
        // One data row for each section the review step itself lists, so a section added there is
        // covered without a change here.
        for (const auto& section : CreateProjectReviewStep::sections())
            QTest::newRow(qPrintable(section.key)) << "review" << section.key << false;
        QTest::newRow("links") << "review" << "links" << false;
    }
    void theReturnKey()
    {
        QFETCH(QString, step);
        QFETCH(QString, field);
        QFETCH(bool, presses);
        ProjectIntakeDraft draft = draftOn(step);
        draft.questions = {question(QStringLiteral("q1"))};
        // The one question is answered beforehand, so that on the questions step the primary
        // button goes ahead instead of stopping at a missing answer.
        draft.answers = {{QStringLiteral("q1"), QStringLiteral("Yes")}};
        store(draft);
        Wizard w;
        QWidget* target = nullptr;
        // The casts bring the line edits and the editor to one pointer type, which the conditional
        // operator needs for its branches.
        if (step == QLatin1String("about"))
            target = field == QLatin1String("name") ? static_cast<QWidget*>(w.about().nameField())
                : field == QLatin1String("website") ? static_cast<QWidget*>(w.about().websiteField())
                                                    : w.about().descriptionEditor();
        else if (step == QLatin1String("questions"))
            target = w.questions().cards().first()->answerField();
        else if (field == QLatin1String("name"))
            target = w.review().nameField();
        else if (field == QLatin1String("links"))
            target = w.review().linksEditor();
        else
            target = w.review().sectionCard(field)->editor();
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        // Pressing the primary button starts a call to the service, so `busy` right after the key
        // tells a press from none. The Wizard's destructor waits for that call to end.
        QCOMPARE(w.vm().busy(), presses);
        if (auto* editor = qobject_cast<ComposerField*>(target))
            QCOMPARE(editor->toPlainText().count(QLatin1Char('\n')), 1);
        // No reply has been handled yet, so the wizard is still on the step it was restored to,
        // whether or not the button was pressed.
        QCOMPARE(w.vm().step(), ProjectIntakeSteps::restored(step));
    }

    // Return presses nothing while the keyboard is outside the wizard, and from the people
    // step it opens the project.
    void returnOnlyInsideTheWizard()
    {
        // Declared before the Wizard that is placed in it, because it becomes the parent of a view
        // that the Wizard owns.
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* beside = new QLineEdit;
        row->addWidget(beside);
        Wizard w(&window);
        w.analyze();
        beside->setFocus();
        // All answers are still open, but neither a call nor a change of step may follow from a
        // key pressed in the field next to the wizard.
        QTest::keyClick(beside, Qt::Key_Return);
        QVERIFY(!w.vm().busy());
        QCOMPARE(w.vm().step(), Step::Questions);

        w.createProject();
        w.view->peopleStep()->openButton()->setFocus();
        // The wizard was built directly and not opened through the navigation, so the flag is set
        // by hand; otherwise finding it false below would prove nothing.
        w.directory->navigation().setCreatingProject(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!w.directory->navigation().creatingProject());
        // value_or() turns a missing selection into an empty text, which fails the comparison
        // instead of being read while absent.
        QCOMPARE(w.directory->navigation().selectedProjectSlug().value_or(QString()), w.vm().createdProject()->slug);
    }

    // ---- Working and people -------------------------------------------------------------

    // While the reading runs the card shows what the service does, with no footer, and the
    // close control still saves and leaves without waiting.
    void theWorkingPhase()
    {
        Wizard w;
        w.about().nameField()->setFocus();
        QTest::keyClicks(w.about().nameField(), QStringLiteral("Mugs"));
        QTest::keyClicks(w.about().descriptionEditor(), QStringLiteral("Mugs for cafes."));
        w.press(QStringLiteral("Analyze project"));
        QVERIFY(w.view->workingView());
        QVERIFY(!w.view->footerShown());
        QCOMPARE(w.view->heroTitle(), QStringLiteral("Understanding your project\u2026"));
        QCOMPARE(w.view->heroSubtitle(), QStringLiteral("Turning your description into a few useful decisions."));
        // No website was typed, so the card names the description as its only evidence.
        QCOMPARE(w.view->workingView()->text().evidence, QStringLiteral("Your description only"));
        QCOMPARE(w.view->workingView()->badgeTexts(), (QStringList{"01", "02", "03"}));
        // The step does not move while the reading runs; the bar leaves "about" only when the
        // questions have come.
        QCOMPARE(w.view->stepBar()->step(), Step::About);
        QTRY_COMPARE(w.vm().step(), Step::Questions);
        QVERIFY(!w.view->workingView());
        QVERIFY(w.view->footerShown());
    }

    // The chips stand side by side where they fit and stack where they do not.
    void theWorkingChipsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("narrow") << 300 << false;
        QTest::newRow("wide") << 900 << true;
    }
    void theWorkingChipsFollowTheWidth()
    {
        QFETCH(int, width);
        CreateProjectWorkingView view(CreateProjectWorkingText::of(Phase::Overview, QStringLiteral("mugs.example")));
        view.resize(width, 500);
        view.show();
        QTEST(view.chipsSideBySide(), "sideBySide");
        // Goes to the other width, so the two data rows test the change in both directions: 300 to
        // 900 must set the chips side by side, and 900 to 300 must stack them again.
        view.resize(width == 300 ? 900 : 300, 500);
        QCOMPARE(view.chipsSideBySide(), width == 300);
    }

    // "Open the project" leaves the wizard for the new project on the projects tab with
    // nothing else selected, whatever was selected before; neither button closes the wizard.
    void openTheProject()
    {
        Wizard w;
        // With a website this time, so the source card has a reading to show.
        w.analyze(QStringLiteral("lindqvist.example"));
        QCOMPARE(w.questions().sourceCard()->heading(), QStringLiteral("Website analyzed"));
        w.createProject();
        CreateProjectPeopleStep& people = *w.view->peopleStep();
        QCOMPARE(people.title(), w.vm().createdProject()->label);
        QVERIFY(!people.showsWarnings());
        // The name stands in curly quotes and, inside them, between the isolates U+2068 and
        // U+2069, so its writing direction cannot disturb the rest of the title.
        QCOMPARE(w.view->heroTitle(), QStringLiteral("Project \u201C\u2068") + w.vm().createdProject()->label
                                          + QStringLiteral("\u2069\u201D is ready"));
        QVERIFY(!w.view->footerShown());

        // Sets up the opposite of what is expected, another tab, a selected entry and an open
        // wizard, so each check below sees a real change.
        w.directory->navigation().setTab(SidebarTab::Chat);
        w.directory->navigation().setSelectedId(QStringLiteral("someone"));
        w.directory->navigation().setCreatingProject(true);
        QTest::mouseClick(people.openButton(), Qt::LeftButton);
        QCOMPARE(w.directory->navigation().tab(), SidebarTab::Projects);
        QVERIFY(!w.directory->navigation().selectedId());
        QVERIFY(!w.directory->navigation().creatingProject());
        QCOMPARE(w.directory->navigation().selectedProjectSlug().value_or(QString()), w.vm().createdProject()->slug);
        // The wizard is left through the navigation alone; the close callback is not called.
        QCOMPARE(w.closed, 0);
    }

    // Each file the service refused is a bulleted line of its own in the warning box, its
    // name isolated and shown as plain text.
    void eachRefusedFileIsALineOfItsOwn()
    {
        // Real files this time, since they are to be sent with the creation; the directory removes
        // them when the test ends.
        QTemporaryDir dir;
        QList<QUrl> picked;
        for (const QString& name : {QStringLiteral("setup.exe"), QStringLiteral("deploy.sh")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile closes as it goes out of scope at the end of each round, so the bytes are
            // on disk before the wizard reads them.
            file.write("#!");
            picked.append(QUrl::fromLocalFile(file.fileName()));
        }
        Wizard w;
        w.analyze();
        // Spelled out instead of calling createProject(), because the files have to be picked on
        // the review, between "Build profile" and "Create project".
        for (CreateProjectQuestionCard* card : w.questions().cards())
            QTest::mouseClick(card->chips().first(), Qt::LeftButton);
        w.press(QStringLiteral("Build profile"));
        QTRY_COMPARE(w.vm().step(), Step::Review);
        w.review().dropZone()->setFilePicker([picked](QWidget*) { return picked; });
        QTest::mouseClick(w.review().dropZone(), Qt::LeftButton);
        w.press(QStringLiteral("Create project"));
        // The people step is reached although both files are refused: a refused file becomes a
        // warning and does not undo the project.
        QTRY_COMPARE(w.vm().step(), Step::People);

        CreateProjectPeopleStep& people = *w.view->peopleStep();
        QVERIFY(people.showsWarnings());
        const QString why = QStringLiteral(": Programs and scripts cannot be added to a project.");
        const QStringList bullets{QStringLiteral("\u2022 \u2068setup.exe\u2069") + why,
                                  QStringLiteral("\u2022 \u2068deploy.sh\u2069") + why};
        // One line before and one after the bullets, which follow the order in which the files
        // were picked.
        QCOMPARE(people.warningLines(),
                 QStringList{QStringLiteral("The project was created, but some materials did not land:")} + bullets
                     + QStringList{QStringLiteral("Add them again from the project page.")});
        QStringList shown;
        for (const QLabel* label : people.findChildren<QLabel*>()) {
            // Passes over the labels without a bullet, so only the lines for the refused files are
            // collected.
            if (!label->text().contains(QStringLiteral("\u2022")))
                continue;
            shown.append(label->text());
            // As plain text, a file name that looks like markup is shown letter for letter and not
            // interpreted.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // Comparing whole lists also proves that each file has a label to itself: two lines in one
        // label would give a single entry.
        QCOMPARE(shown, bullets);
    }

    void createAnEmployee()
    {
        Wizard w;
        w.analyze();
        w.createProject();
        // Raised by hand so that the button can be seen to lower it as the flow for a new employee
        // takes over.
        w.directory->navigation().setCreatingProject(true);
        QTest::mouseClick(w.view->peopleStep()->createEmployeeButton(), Qt::LeftButton);
        QVERIFY(w.directory->navigation().creatingAgent());
        QVERIFY(!w.directory->navigation().creatingProject());
        // The new flow is already tied to the project just created, so the employee need not be
        // assigned to it later.
        QCOMPARE(w.directory->navigation().createFlow().projectSlug().value_or(QString()), w.vm().createdProject()->slug);
        QCOMPARE(w.closed, 0);
    }
};

// Makes the application object the widgets need and runs the slots in the order they are declared;
// the .moc include belongs to the Q_OBJECT class defined above in this file.
QTEST_MAIN(TestCreateProjectView)
#include "tst_CreateProjectView.moc"
