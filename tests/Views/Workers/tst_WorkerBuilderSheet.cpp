// The worker builder's sheet over its model: each stage's size, texts and controls; Escape
// refused only while saving; the brief's threshold and its Return; the commit's bar by
// phase; the step cards' controls and their writes by position; and, against the stand-in,
// a failed build back at the brief with the keyboard in it,
// a save that closes the sheet, one that keeps it open, one that outlives the sheet, and
// an edited worker's load.

#include "App/Shell/WorkersWiring.h"
#include "HeldReply.h"
#include "Services/Foundation/NotificationHub.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FlowProgressBar.h"
#include "Views/Widgets/FlowTimerChip.h"
#include "Views/Workers/WorkerBuilderSheet.h"
#include "Views/Workers/WorkerErrorStrip.h"
#include "Views/Workers/WorkerReviewStage.h"
#include "Views/Workers/WorkerStepCard.h"
#include "Views/Workers/WorkerTextEditor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using Stage = WorkerBuilderModel::Stage;

JSONObject draftOf(const char* json)
{
    return *JSONValue::parse(json).objectValue();
}

// One step of each type (kept out of a raw string: the code generator reads this file).
const char* const threeSteps = "{\"name\": \"Digest\", \"playbook\": ["
                               "{\"type\": \"llm\", \"name\": \"Think\", \"prompt\": \"p\"},"
                               "{\"type\": \"browse\", \"name\": \"Read\", \"url\": \"https://example.com/feed.rss\"},"
                               "{\"type\": \"tool\", \"name\": \"Send\", \"tool_id\": \"send_message\","
                               " \"args\": {\"content\": \"x\"}}]}";

} // namespace

Q_DECLARE_METATYPE(WorkerBuilderModel::Stage)

class tst_WorkerBuilderSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> standIn;
    NotificationHub hub;

    std::unique_ptr<WorkerBuilderModel> model(std::optional<QString> editing = {})
    {
        return std::make_unique<WorkerBuilderModel>(workerBuilderServices(*standIn->client, hub), editing);
    }
    static bool shown(QWidget* widget, QWidget* sheet) { return widget->isVisibleTo(sheet); }

private Q_SLOTS:
    void init()
    {
        standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn->signIn();
    }
    void cleanup()
    {
        drainEvents();
        standIn.reset();
    }

    void stages_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("revising");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("cancel"); // empty: no Cancel on the building screen
        QTest::addColumn<bool>("footer");
        QTest::newRow("prompt") << Stage::prompt << false << false << QSize(640, 0) << "Create a worker"
                                << "Workflow automation" << "" << "" << false;
        QTest::newRow("building") << Stage::building << false << false << QSize(640, 360) << "Create a worker"
                                  << "Building the pipeline\u2026"
                                  << "Building the pipeline \u2014 usually under a minute\u2026" << "Cancel build" << false;
        QTest::newRow("revising") << Stage::building << true << true << QSize(640, 360) << "Edit pipeline"
                                  << "Building the pipeline\u2026"
                                  << "Applying your change to the pipeline \u2014 usually under a minute\u2026"
                                  << "Cancel revision" << false;
        QTest::newRow("loading an edited worker") << Stage::building << true << false << QSize(640, 360) << "Edit pipeline"
                                                  << "Building the pipeline\u2026" << "Loading the worker\u2026" << ""
                                                  << false;
        QTest::newRow("review") << Stage::review << false << false << QSize(860, 680) << "Create a worker"
                                << "Fine-tune each step before you activate the worker." << "" << "" << true;
        QTest::newRow("committing") << Stage::committing << true << false << QSize(640, 360) << "Edit pipeline"
                                    << "Saving and activating\u2026" << "" << "" << false;
    }
    void stages()
    {
        QFETCH(Stage, stage);
        QFETCH(bool, editing);
        QFETCH(bool, revising);
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, copy);
        QFETCH(QString, cancel);
        QFETCH(bool, footer);
        auto builder = model(editing ? std::optional<QString>(QStringLiteral("nope")) : std::nullopt);
        WorkerBuilderModel::Preview preview;
        preview.stage = stage;
        preview.revising = revising;
        preview.draft = draftOf(threeSteps);
        preview.committingLabel = WorkerBuilderModel::savePhase;
        WorkerBuilderSheet sheet(*builder);
        sheet.show();
        if (editing) // the sheet's own load of the worker ends first ("nope" is unknown)
            QTRY_COMPARE(builder->stage(), Stage::review);
        builder->showPreview(preview);
        QCOMPARE(sheet.width(), size.width());
        if (size.height())
            QCOMPARE(sheet.height(), size.height());
        else
            QVERIFY(sheet.height() > 200 && sheet.height() < 520); // as tall as the brief's screen
        QCOMPARE(sheet.titleLabel()->text(), title);
        QCOMPARE(sheet.subtitleLabel()->text(), subtitle);
        if (stage == Stage::building) {
            QCOMPARE(sheet.currentScreen(), sheet.buildingScreen());
            QCOMPARE(sheet.buildingCopyLabel()->text(), copy);
            QCOMPARE(sheet.buildingBar()->caption(),
                     revising ? QStringLiteral("Revising the pipeline") : QStringLiteral("Building the pipeline"));
        }
        QCOMPARE(shown(sheet.cancelBuildButton(), &sheet), !cancel.isEmpty());
        if (!cancel.isEmpty())
            QCOMPARE(sheet.cancelBuildButton()->text(), cancel);
        QCOMPARE(shown(sheet.footer(), &sheet), footer);
        if (footer)
            QCOMPARE(sheet.saveButton()->text(), editing ? QStringLiteral("Save changes") : QStringLiteral("Save & activate"));
        QCOMPARE(sheet.closeButton()->isEnabled(), stage != Stage::committing);
        QVERIFY(!shown(sheet.timerChip(), &sheet)); // no stage start in the preview

        // Escape closes the sheet in every stage but the save's.
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(sheet.isVisible(), stage == Stage::committing);
    }

    // The brief takes 10 user-perceived characters between its blanks; Return in the brief
    // reaches the model even when the button refuses, which answers with its text.
    void briefThreshold_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nine, spaced") << " \n123456789  " << false;
        QTest::newRow("ten") << "1234567890" << true;
        QTest::newRow("nine emoji with skin tones and one more") << QString("\U0001F44D\U0001F3FD").repeated(9) + "a" << true;
        QTest::newRow("nine emoji with skin tones") << QString("\U0001F44D\U0001F3FD").repeated(9) << false;
    }
    void briefThreshold()
    {
        QFETCH(QString, brief);
        QFETCH(bool, enabled);
        auto builder = model();
        WorkerBuilderSheet sheet(*builder);
        sheet.show();
        sheet.briefField()->setPlainText(brief);
        QCOMPARE(builder->promptDraft(), brief);
        QCOMPARE(sheet.buildButton()->isEnabled(), enabled);
        if (enabled)
            return;
        sheet.briefField()->setFocus();
        QTest::keyClick(sheet.briefField(), Qt::Key_Return);
        QVERIFY(shown(sheet.promptError(), &sheet));
        QCOMPARE(sheet.promptError()->label()->text(), QStringLiteral("Describe the worker in at least 10 characters."));
    }

    void commitPhases_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("target");
        QTest::newRow("unpublish") << WorkerBuilderModel::unpublishPhase << 0.03 << 0.12;
        QTest::newRow("save") << WorkerBuilderModel::savePhase << 0.12 << 0.40;
        QTest::newRow("check") << WorkerBuilderModel::dryRunPhase << 0.40 << 0.70;
        QTest::newRow("activate") << WorkerBuilderModel::activatePhase << 0.70 << 0.84;
        QTest::newRow("schedule") << WorkerBuilderModel::schedulePhase << 0.84 << 0.92;
        QTest::newRow("publish") << WorkerBuilderModel::publishPhase << 0.92 << 0.99;
        QTest::newRow("a label told apart by its case") << QStringLiteral("activating") << 0.92 << 0.99;
    }
    void commitPhases()
    {
        QFETCH(QString, label);
        QFETCH(double, base);
        QFETCH(double, target);
        QCOMPARE(WorkerBuilderSheet::commitPhase(label), (WorkerBuilderSheet::PhaseRange{base, target}));
    }

    // The committing screen: the phase's caption, its bar from the phase's base, and
    // " → publish" only when the worker will be published.
    void committingScreen()
    {
        auto builder = model();
        WorkerBuilderSheet sheet(*builder);
        const QDateTime start = QDateTime::currentDateTimeUtc();
        sheet.setClock([start] { return start.addSecs(600); });
        WorkerBuilderModel::Preview preview;
        preview.stage = Stage::committing;
        preview.committingLabel = WorkerBuilderModel::publishPhase;
        preview.stageStartedAt = start;
        preview.marketplaceAvailable = true;
        builder->showPreview(preview);
        sheet.show();
        QCOMPARE(sheet.committingBar()->caption(), WorkerBuilderModel::publishPhase);
        QCOMPARE(sheet.committingBar()->percentText(), QStringLiteral("97%"));
        QCOMPARE(sheet.committingLineLabel()->text(), QStringLiteral("Save \u2192 dry-run check \u2192 activate \u2192 publish."));
        QVERIFY(shown(sheet.timerChip(), &sheet));
        preview.marketplaceAvailable = false;
        builder->showPreview(preview);
        QCOMPARE(sheet.committingLineLabel()->text(), QStringLiteral("Save \u2192 dry-run check \u2192 activate."));
    }

    void stepControls_data()
    {
        QTest::addColumn<qsizetype>("index");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("remove");
        QTest::newRow("the only step") << qsizetype(0) << qsizetype(1) << false << false << false;
        QTest::newRow("first of two") << qsizetype(0) << qsizetype(2) << false << true << true;
        QTest::newRow("second of two") << qsizetype(1) << qsizetype(2) << true << false << true;
        QTest::newRow("middle of three") << qsizetype(1) << qsizetype(3) << true << true << true;
    }
    void stepControls()
    {
        QFETCH(qsizetype, index);
        QFETCH(qsizetype, count);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(bool, remove);
        QCOMPARE(WorkerStepCard::controlsFor(index, count), (WorkerStepCard::Controls{up, down, remove}));
    }

    // The cards follow the steps: moved by id with their widgets, a type change renames a
    // default name and switches the fields, a write from a position the list lost is
    // dropped, and the last step cannot be deleted.
    void stepCards()
    {
        auto builder = model();
        WorkerBuilderModel::Preview preview;
        preview.stage = Stage::review;
        preview.draft = draftOf(threeSteps);
        builder->showPreview(preview);
        WorkerBuilderSheet sheet(*builder);
        sheet.show();
        WorkerReviewStage* review = sheet.reviewStage();
        QList<WorkerStepCard*> cards = review->cards();
        QCOMPARE(cards.size(), 3);
        QVERIFY(shown(cards.at(0)->promptEditor(), &sheet) && !shown(cards.at(0)->urlField(), &sheet));
        QVERIFY(shown(cards.at(1)->urlField(), &sheet) && shown(cards.at(1)->instructionsEditor(), &sheet));
        QVERIFY(shown(cards.at(2)->toolField(), &sheet) && shown(cards.at(2)->argsEditor(), &sheet));
        QVERIFY(!cards.at(0)->upButton()->isEnabled());
        QVERIFY(!cards.at(2)->downButton()->isEnabled());

        WorkerStepCard* first = cards.at(0);
        QTest::mouseClick(first->downButton(), Qt::LeftButton);
        QCOMPARE(review->cards().at(1), first); // the same card, now second
        QCOMPARE(first->numberLabel()->text(), QStringLiteral("2"));
        QCOMPARE(builder->steps().at(1).name, QStringLiteral("Think"));

        // Typed text lands in the step standing at the card's place.
        first->promptEditor()->editor()->setFocus();
        QTest::keyClicks(first->promptEditor()->editor(), QStringLiteral("!"));
        QCOMPARE(builder->steps().at(1).prompt, QStringLiteral("!p"));

        builder->addLlmStep();
        WorkerStepCard* added = review->cards().last();
        QTRY_VERIFY(added->isVisible()); // a card placed on a shown page shows from the event loop
        QCOMPARE(added->numberLabel()->text(), QStringLiteral("4"));
        QCOMPARE(added->nameField()->text(), QStringLiteral("Reason over results"));
        QVERIFY(added->promptEditor()->text().isEmpty());
        added->typeControl()->setCurrentIndex(1);
        Q_EMIT added->typeControl()->activated(1);
        QCOMPARE(added->nameField()->text(), QStringLiteral("Collect source"));
        QVERIFY(shown(added->urlField(), &sheet) && !shown(added->promptEditor(), &sheet));

        // A card shown at a place the list no longer has writes nothing.
        const QList<WorkerStepDraft> before = builder->steps();
        added->present(9, builder->steps().last(), 4);
        added->nameField()->setFocus();
        QTest::keyClicks(added->nameField(), QStringLiteral("x"));
        QCOMPARE(builder->steps(), before);

        while (builder->steps().size() > 1)
            QTest::mouseClick(review->cards().first()->deleteButton(), Qt::LeftButton);
        QVERIFY(!review->cards().first()->deleteButton()->isEnabled());
        QTest::mouseClick(review->cards().first()->deleteButton(), Qt::LeftButton);
        QCOMPARE(builder->steps().size(), 1);
    }

    // Against the stand-in: a save whose check fails keeps the sheet on the review with the
    // text; fixed, the next one closes it. An empty name keeps it open.
    void saving()
    {
        auto builder = model();
        builder->setPromptDraft(QStringLiteral("Watch the shops' prices every six hours."));
        WorkerBuilderSheet sheet(*builder);
        sheet.show();
        QTest::mouseClick(sheet.buildButton(), Qt::LeftButton);
        // The stand-in's job answers on its third poll, 2.5 s apart.
        QTRY_COMPARE_WITH_TIMEOUT(sheet.currentScreen(), static_cast<QWidget*>(sheet.reviewStage()), 20000);
        QCOMPARE(sheet.size(), QSize(860, 680));

        WorkerReviewStage* review = sheet.reviewStage();
        review->nameField()->clear();
        Q_EMIT review->nameField()->textEdited(QString());
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        QVERIFY(sheet.isVisible());
        QCOMPARE(review->errorStrip()->label()->text(), QStringLiteral("The worker needs a name and at least one step."));

        review->nameField()->setText(QStringLiteral("Prices"));
        Q_EMIT review->nameField()->textEdited(QStringLiteral("Prices"));
        review->cards().at(1)->promptEditor()->editor()->clear();
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!builder->isBusy());
        QVERIFY(sheet.isVisible());
        QCOMPARE(review->errorStrip()->label()->text(),
                 QStringLiteral("Step 2 has an empty prompt. The saved workflow remains private."));

        QTest::keyClicks(review->cards().at(1)->promptEditor()->editor(), QStringLiteral("Compare the prices."));
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }

    // A failed build returns to the brief: kept, its error under it, the keyboard in it.
    void aFailedBuildReturnsToTheBrief()
    {
        standIn->server.script("POST", "/api/v2/custom-agents/generate", {500, errorBody("The builder is busy.")});
        auto builder = model();
        WorkerBuilderSheet sheet(*builder);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        QVERIFY(sheet.briefField()->hasFocus());
        QTest::keyClicks(sheet.briefField(), QStringLiteral("Watch the shops' prices."));
        QTest::mouseClick(sheet.buildButton(), Qt::LeftButton);
        QCOMPARE(sheet.currentScreen(), sheet.buildingScreen());
        QVERIFY(!sheet.briefField()->hasFocus());
        QTRY_COMPARE(sheet.currentScreen(), sheet.promptScreen());
        QCOMPARE(sheet.briefField()->toPlainText(), QStringLiteral("Watch the shops' prices."));
        QVERIFY(shown(sheet.promptError(), &sheet));
        QCOMPARE(sheet.promptError()->label()->text(), QStringLiteral("The builder is busy."));
        QVERIFY(sheet.briefField()->hasFocus());
    }

    // The sheet goes while its save waits for the service (its window closed): the save
    // runs to its end and reports, touching no widget of the sheet.
    void aSaveOutlivesItsSheet()
    {
        const std::string worker = "/api/v2/custom-agents/6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52";
        HeldReply held;
        LocalServer* server = &standIn->server;
        server->handle("PATCH", worker, [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        auto builder = model(QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52"));
        QString notice;
        builder->setOnFinished([&notice](const QString& text) { notice = text; });
        auto sheet = std::make_unique<WorkerBuilderSheet>(*builder);
        sheet->show();
        QTRY_COMPARE(sheet->currentScreen(), static_cast<QWidget*>(sheet->reviewStage()));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(standIn->server.requests("PATCH", worker).size(), size_t(1));
        sheet.reset();
        held.release();
        QTRY_VERIFY(!builder->isBusy());
        QCOMPARE(notice, QStringLiteral("\u2068invoice-digest\u2069 is ready to run."));
        QVERIFY(!builder->error());
    }

    // An edited worker opens loading (no chip, no Cancel, the bar at 4 %), then its steps.
    void loadingAnEditedWorker()
    {
        auto builder = model(QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52"));
        WorkerBuilderSheet sheet(*builder);
        sheet.show();
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Edit pipeline"));
        QCOMPARE(sheet.currentScreen(), sheet.buildingScreen());
        QCOMPARE(sheet.buildingCopyLabel()->text(), QStringLiteral("Loading the worker\u2026"));
        QCOMPARE(sheet.buildingBar()->percentText(), QStringLiteral("4%"));
        QVERIFY(!shown(sheet.timerChip(), &sheet));
        QVERIFY(!shown(sheet.cancelBuildButton(), &sheet));
        QTRY_COMPARE(sheet.currentScreen(), static_cast<QWidget*>(sheet.reviewStage()));
        QCOMPARE(sheet.size(), QSize(860, 680));
        QCOMPARE(sheet.reviewStage()->cards().size(), 3);
        QCOMPARE(sheet.reviewStage()->nameField()->text(), QStringLiteral("invoice-digest"));
        QCOMPARE(sheet.saveButton()->text(), QStringLiteral("Save changes"));
    }
};

QTEST_MAIN(tst_WorkerBuilderSheet)
#include "tst_WorkerBuilderSheet.moc"
