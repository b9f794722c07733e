// The AI edit bar and the marketplace switch on the worker review, in the builder's sheet:
// the counter and when "Apply edit" may start, a long paste cut at 2000 characters without
// splitting one, the picker's choices (a blank name alone) and the texts by target, undo
// only while a revision can be undone, Ctrl+Return, everything but the picker and undo
// still while the model works, the switch of an installed copy, and a card's "Edit with AI"
// that targets its step, scrolls the bar to the top and puts the keyboard in it.

#include "App/Shell/WorkersWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Workers/WorkerAiEditBar.h"
#include "Views/Workers/WorkerBuilderSheet.h"
#include "Views/Workers/WorkerMarketplaceSwitch.h"
#include "Views/Workers/WorkerReviewStage.h"
#include "Views/Workers/WorkerStepCard.h"
#include "Views/Workers/WorkerTextEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {

using Stage = WorkerBuilderModel::Stage;

// Three steps, the second without a name (kept out of a raw string: the code generator
// reads this file).
const char* const threeSteps = "{\"name\": \"Digest\", \"playbook\": ["
                               "{\"type\": \"browse\", \"name\": \"Collect Source\", \"url\": \"https://example.com/feed.rss\"},"
                               "{\"type\": \"llm\", \"name\": \"  \", \"prompt\": \"p\"},"
                               "{\"type\": \"tool\", \"name\": \"Send\", \"tool_id\": \"send_message\","
                               " \"args\": {\"content\": \"x\"}}]}";

const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD"); // one character, four units

} // namespace

class TestWorkerAiEditBar : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> standIn;
    // Shared by all the tests of the run, unlike the fixture, model and sheet around it. The model
    // is built on it, so it is declared before the model and is destroyed after it.
    NotificationHub hub;
    std::unique_ptr<WorkerBuilderModel> model;
    std::unique_ptr<WorkerBuilderSheet> sheet;

    // Looked up afresh on each call, so it stays right when a test replaces the sheet by a second
    // open().
    WorkerAiEditBar* bar() const { return sheet->reviewStage()->aiEditBar(); }
    QPlainTextEdit* editor() const { return bar()->instruction()->editor(); }

    // Takes the preview by value and overwrites its stage and draft: a caller sets only the other
    // fields, such as undoAvailable or busy, and gets the three steps on the review in any case.
    void open(WorkerBuilderModel::Preview preview = {})
    {
        model = std::make_unique<WorkerBuilderModel>(workerBuilderServices(*standIn->client, hub),
                                                     std::nullopt);
        preview.stage = Stage::review;
        preview.draft = *JSONValue::parse(threeSteps).objectValue();
        // The preview goes in before the sheet is built, so the sheet comes up on the review with
        // its cards instead of passing through the brief.
        model->showPreview(preview);
        sheet = std::make_unique<WorkerBuilderSheet>(*model);
        sheet->show();
        // Keyboard focus is real only in an active window; without this and the wait below,
        // hasFocus() would stay false in the test of the card's button.
        QApplication::setActiveWindow(sheet.get());
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
    }

private Q_SLOTS:
    void init()
    {
        // A new service for each data row too, so the requests it has recorded start from none and
        // can be counted exactly.
        standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn->signIn();
    }
    void cleanup()
    {
        sheet.reset();
        model.reset();
        drainEvents();
        standIn.reset();
    }

    // The counter takes the text as typed, blanks included, while the button looks at what stands
    // between them: "  ab \n" counts 6 but holds only two letters, one short of the three needed.
    // The emoji row tells characters from UTF-16 units: two thumbs and a letter are 3 characters
    // in 9 units.
    void counterAndApply_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << "0/2000" << false;
        QTest::newRow("two letters between blanks") << "  ab \n" << "6/2000" << false;
        QTest::newRow("three letters") << "abc" << "3/2000" << true;
        QTest::newRow("two emoji and a letter") << thumb + thumb + "a" << "3/2000" << true;
    }
    void counterAndApply()
    {
        QFETCH(QString, typed);
        QFETCH(QString, counter);
        QFETCH(bool, enabled);
        open();
        QCOMPARE(editor()->placeholderText(),
                 QStringLiteral("For example: add a duplicate check before delivery and use only official sources."));
        editor()->setFocus();
        // Inserted as an edit at the cursor, so the model has to learn of it from the editor. It
        // must receive the text untrimmed.
        editor()->insertPlainText(typed);
        QCOMPARE(model->reviseDraft(), typed);
        QCOMPARE(bar()->counterLabel()->text(), counter);
        QCOMPARE(bar()->applyButton()->isEnabled(), enabled);
        QCOMPARE(editor()->toPlainText().isEmpty(), typed.isEmpty()); // the placeholder shows only while empty
    }

    // 1999 letters and the thumb make exactly 2000 characters, but 2003 UTF-16 units. A cut at
    // 2000 units would fall inside the emoji; the right one keeps all of it and drops the 500
    // letters after it.
    void aLongPasteIsCut()
    {
        open();
        editor()->setFocus();
        editor()->insertPlainText(QString(1999, QLatin1Char('a')) + thumb + QString(500, QLatin1Char('b')));
        QCOMPARE(editor()->toPlainText(), QString(1999, QLatin1Char('a')) + thumb);
        QCOMPARE(model->reviseDraft(), editor()->toPlainText());
        QCOMPARE(bar()->counterLabel()->text(), QStringLiteral("2000/2000"));
        // Typing on at the limit leaves nothing.
        QTest::keyClicks(editor(), QStringLiteral("zz"));
        QCOMPARE(model->reviseDraft(), QString(1999, QLatin1Char('a')) + thumb);
        // Cutting the text must not throw the cursor back to the start. Positions count UTF-16
        // units, as size() does, so both are 2003 here.
        QCOMPARE(editor()->textCursor().position(), editor()->toPlainText().size());
    }

    // Choice 0 is the entire workflow and choice n is step n. The description puts the step's name
    // in lower case between U+2068 and U+2069, which isolate its writing direction from the
    // sentence around it. A name of blanks alone counts as none, so the second step shows just its
    // number.
    void texts_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("placeholder");
        const QString step = QStringLiteral("For example: make this stage compare the findings and keep citations.");
        QTest::newRow("entire workflow") << 0 << "Describe what to change in entire workflow. Other stages stay unchanged."
                                         << "For example: add a duplicate check before delivery and use only official sources.";
        QTest::newRow("a named step") << 1
                                      << "Describe what to change in step 1 \u00B7 \u2068collect source\u2069. Other stages "
                                         "stay unchanged."
                                      << step;
        QTest::newRow("a step without a name") << 2 << "Describe what to change in step 2. Other stages stay unchanged."
                                               << step;
    }
    void texts()
    {
        QFETCH(int, choice);
        QFETCH(QString, description);
        QFETCH(QString, placeholder);
        open();
        QComboBox* picker = bar()->targetPicker();
        QCOMPARE(picker->accessibleName(), QStringLiteral("Target stage"));
        QStringList choices;
        for (int i = 0; i < picker->count(); ++i)
            choices << picker->itemText(i);
        QCOMPARE(choices, (QStringList{"Entire workflow", "Step 1 \u00B7 Collect Source", "Step 2", "Step 3 \u00B7 Send"}));
        QCOMPARE(picker->currentIndex(), 0);
        picker->setCurrentIndex(choice);
        // setCurrentIndex() from code does not emit activated(), which Qt keeps for a user's
        // choice, so the test emits it by hand.
        Q_EMIT picker->activated(choice);
        // The picker is one ahead of the model's step index because of its first entry: choice 2
        // gives index 1, and choice 0 gives no index at all.
        QCOMPARE(model->revisionStepIndex(), choice ? std::optional<qsizetype>(choice - 1) : std::nullopt);
        QCOMPARE(bar()->descriptionLabel()->text(), description);
        QCOMPARE(editor()->placeholderText(), placeholder);
    }

    void undoOnlyWithABackup()
    {
        WorkerBuilderModel::Preview revised;
        revised.undoAvailable = true;
        open(revised);
        QVERIFY(bar()->undoButton()->isVisible());
        QTest::mouseClick(bar()->undoButton(), Qt::LeftButton);
        QVERIFY(!model->canUndoRevision());
        QVERIFY(!bar()->undoButton()->isVisible());
        // The sheet must go first: open() replaces the model, and the old sheet still refers to
        // the old one.
        sheet.reset();
        open();
        QVERIFY(!bar()->undoButton()->isVisible());
    }

    // Against the stand-in: Ctrl+Return applies an instruction long enough, and nothing
    // else; the revision comes back with the undo.
    void ctrlReturn()
    {
        open();
        editor()->setFocus();
        QTest::keyClicks(editor(), QStringLiteral("ab"));
        QTest::keyClick(editor(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(model->stage(), Stage::review);
        QVERIFY(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").empty());
        // Brings the text to "ab rename", past the three characters that the first Ctrl+Return
        // lacked.
        QTest::keyClicks(editor(), QStringLiteral(" rename"));
        QTest::keyClick(editor(), Qt::Key_Return, Qt::ControlModifier);
        // Checked without waiting: the stage changes within the key press, before the service can
        // answer.
        QCOMPARE(model->stage(), Stage::building);
        QCOMPARE(sheet->currentScreen(), sheet->buildingScreen());
        QTRY_COMPARE(model->stage(), Stage::review);
        QCOMPARE(model->name(), QStringLiteral("Renamed worker"));
        QVERIFY(model->reviseDraft().isEmpty());
        QVERIFY(editor()->toPlainText().isEmpty());
        QVERIFY(bar()->undoButton()->isVisible());
        // One request for the two presses: the refused one sent nothing.
        QCOMPARE(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").size(), size_t(1));
    }

    // The instruction is long enough to apply and an undo is at hand, so a disabled "Apply edit"
    // can come only from the work in progress, and an enabled undo shows that it is exempt.
    void stillWhileBusy()
    {
        WorkerBuilderModel::Preview busy;
        busy.busy = true;
        busy.reviseDraft = QStringLiteral("make it faster");
        busy.undoAvailable = true;
        open(busy);
        QVERIFY(!bar()->instruction()->isEnabled());
        QVERIFY(!bar()->applyButton()->isEnabled());
        QVERIFY(!sheet->reviewStage()->marketplaceSwitch()->toggle()->isEnabled());
        QVERIFY(bar()->targetPicker()->isEnabled());
        QVERIFY(bar()->undoButton()->isEnabled());
    }

    // Help is the visible line under the title; hint is the toggle's accessible description. The
    // two differ in wording, so each is given per row.
    void theSwitch_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a copy") << true << false << false << false
                                << "Marketplace copies stay private and cannot be republished."
                                << "Installed workflow copies cannot be published";
        QTest::newRow("published") << false << true << true << true
                                   << "Others can add a free private copy. Schedules and credentials are not shared."
                                   << "Makes this validated workflow available as a free private copy";
    }
    // Clicks the toggle in both rows. The locked copy must ignore it and stay off, while the
    // published worker goes from on to off; in both, the toggle must end up agreeing with the
    // model.
    void theSwitch()
    {
        QFETCH(bool, locked);
        QFETCH(bool, available);
        QFETCH(bool, on);
        QFETCH(bool, enabled);
        QFETCH(QString, help);
        QFETCH(QString, hint);
        WorkerBuilderModel::Preview preview;
        preview.marketplaceLocked = locked;
        preview.marketplaceAvailable = available;
        open(preview);
        WorkerMarketplaceSwitch* control = sheet->reviewStage()->marketplaceSwitch();
        QCOMPARE(control->titleLabel()->text(), QStringLiteral("Available in Marketplace"));
        QCOMPARE(control->toggle()->isChecked(), on);
        QCOMPARE(control->toggle()->isEnabled(), enabled);
        QCOMPARE(control->helpLabel()->text(), help);
        QCOMPARE(control->toggle()->accessibleDescription(), hint);
        QTest::mouseClick(control->toggle(), Qt::LeftButton);
        QCOMPARE(model->marketplaceAvailable(), enabled ? !available : available);
        QCOMPARE(control->toggle()->isChecked(), model->marketplaceAvailable());
    }

    void editWithAiOnTheSecondCard()
    {
        open();
        WorkerReviewStage* stage = sheet->reviewStage();
        QScrollBar* scroll = stage->verticalScrollBar();
        // The page can scroll only once it has been laid out, so the range is waited for.
        QTRY_VERIFY(scroll->maximum() > 0);
        // Starts from the far end, leaving the bar above the view; otherwise there would be no
        // scrolling to see.
        scroll->setValue(scroll->maximum());
        // The step without a name: index 1 in the model, the third entry of the picker, and "Step
        // 2" as its text.
        WorkerStepCard* second = stage->cards().at(1);
        QTest::mouseClick(second->aiEditButton(), Qt::LeftButton);
        QCOMPARE(model->revisionStepIndex(), std::optional<qsizetype>(1));
        QCOMPARE(bar()->targetPicker()->currentText(), QStringLiteral("Step 2"));
        QCOMPARE(editor()->placeholderText(),
                 QStringLiteral("For example: make this stage compare the findings and keep citations."));
        QVERIFY(editor()->hasFocus());
        // The bar comes to the top of the page over the animation's 0.2 s.
        QVERIFY(scroll->value() > bar()->y());
        // The bar is at the top when the scroll value equals its y. Both are read again on each
        // try, so the check holds even if the layout shifts meanwhile.
        QTRY_COMPARE(scroll->value(), bar()->y());
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests.
// The include after it brings in the meta-object code, needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestWorkerAiEditBar)
#include "tst_WorkerAiEditBar.moc"
