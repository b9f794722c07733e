// The staffing card driven through its controls: what shows for which state, the buttons
// while a hire runs, the dismiss form, the brief editor, the Retry after a failed reload,
// and a card that hides before its host is told.

#include "CardHost.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

namespace {

// Reads and answers share this one path: GET fetches the state, POST sends a hire, a dismissal or
// a build. Scripts and request counts are therefore told apart by method.
const std::string path = "/api/v2/projects/shop/goals/g1/staffing";

// Goes through the same fromJson parsing as text from outside, so a test can leave keys out to
// check their defaults. Malformed text would become an empty object here, without an error.
GoalStaffingState stateOf(const char* json)
{
    return GoalStaffingState::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

// Each test calls show with a state, presses the card's controls and reads the result from the
// card, from the requests the server recorded and from told.
class TestGoalStaffingCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<CardHost> window;
    // Null until show has placed a card, so a test calls show before it touches this.
    GoalStaffingCard* card = nullptr;
    // One entry for each time the host callback ran, saying whether the card was visible at that
    // moment. This is how the tests check the order of hiding and telling.
    QStringList told;

    // A card on screen over a state, without a load.
    void show(const char* json)
    {
        auto* model = new GoalStaffingModel(
            QStringLiteral("shop"), QStringLiteral("g1"),
            [this]() -> QCoro::Task<void> {
                // Reads card when the callback runs, not when the lambda is made; at that point
                // show has not set it yet.
                told.append(card->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
                co_return;
            },
            GoalStaffingService(*f->client));
        // Adopted before the card is built, so the card has its state from the start and no GET
        // needs a script.
        model->adopt(stateOf(json));
        window = std::make_unique<CardHost>(QSize(520, 700));
        card = window->place(new GoalStaffingCard(model, false));
        window->show();
        // isVisible is true only if the window and every parent are shown as well, so the
        // visibility checks in the tests depend on this.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        // The test object lives through all the tests, so entries from the one before would still
        // be here.
        told.clear();
    }
    void cleanup()
    {
        // The window goes before the fixture, since the model's service was built over the
        // fixture's client.
        window.reset();
        f.reset();
    }

    // A candidate who is not ready can't be hired but can still be turned down. The empty role
    // hides its label, and offers absent from the state leave their blocks hidden.
    void notReadyCandidate()
    {
        show(R"({"candidate":{"listing_id":"l2","name":"Tomas Berg","role":"","ready":false}})");
        QVERIFY(card->isVisible());
        QCOMPARE(card->candidateName()->text(), QStringLiteral("Tomas Berg"));
        QVERIFY(!card->candidateRole()->isVisible());
        QVERIFY(card->notReadyLabel()->isVisible());
        QCOMPARE(card->notReadyLabel()->text(), QStringLiteral("not hireable yet"));
        QVERIFY(!card->hireButton()->isEnabled());
        QVERIFY(card->notThisButton()->isEnabled());
        QVERIFY(!card->playbookBlock()->isVisible());
        QVERIFY(!card->buildBlock()->isVisible());
        QVERIFY(!card->reminderLabel()->isVisible());
    }

    // Only a roster fit: no card; add a one-blank message and the card shows the roster line.
    void rosterFitAlone()
    {
        // needs_owner alone is not enough to bring the card up either.
        show(R"({"roster_fit":"Mira","needs_owner":true})");
        QVERIFY(!card->isVisible());
        // The message is a single blank and still counts as one; it is not trimmed away. The
        // checks follow without a wait, so adopt has to update the card directly.
        card->model().adopt(stateOf(R"({"roster_fit":"Mira","needs_owner":true,"message":" "})"));
        QVERIFY(card->isVisible());
        QCOMPARE(card->rosterLabel()->text(), QStringLiteral("Mira already fits this work"));
        QVERIFY(card->rosterLabel()->isVisible());
        QVERIFY(card->messageLabel()->isVisible());
        QVERIFY(card->reminderLabel()->isVisible());
        QCOMPARE(card->reminderLabel()->text(), GoalStaffingCard::reminderText);
        QVERIFY(!card->candidateBlock()->isVisible());
    }

    void catalogueOffer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("name");
        // Empty means the catalogue label must be hidden, not shown with empty text.
        QTest::addColumn<QString>("from");
        QTest::newRow("named, from a catalogue")
            << QByteArray(R"({"playbook_offer":{"available":true,"key":"fair","name":"Fair manager","catalog":"Events"}})")
            << true << "Fair manager" << "from Events";
        QTest::newRow("no name shows its key, no catalogue no from")
            << QByteArray(R"({"playbook_offer":{"available":true,"key":"fair"}})") << true << "fair" << "";
        // The message keeps the card itself visible, so this row tests the hidden offer block and
        // not a hidden card.
        QTest::newRow("not available beside a message")
            << QByteArray(R"({"playbook_offer":{"available":false,"key":"fair"},"message":"Later"})") << false << "" << "";
    }
    void catalogueOffer()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, shown);
        QFETCH(QString, name);
        QFETCH(QString, from);
        show(json.constData());
        QVERIFY(card->isVisible());
        QCOMPARE(card->playbookBlock()->isVisible(), shown);
        // With the block hidden, its name and catalogue texts are not compared.
        if (!shown)
            return;
        QCOMPARE(card->playbookName()->text(), name);
        QCOMPARE(card->catalogLabel()->isVisible(), !from.isEmpty());
        if (!from.isEmpty())
            QCOMPARE(card->catalogLabel()->text(), from);
    }

    // While the hire runs: the spinner, "Hiring…", and every sending button disabled; the
    // card is gone before the host hears the hire went through.
    void hireInFlight()
    {
        // All three offers are present at once so that every button that sends something is on
        // screen to be checked.
        show(R"({"candidate":{"listing_id":"l1","name":"Ines","role":"EVENTS","ready":true},
                 "playbook_offer":{"available":true,"key":"fair"},"build_offer":{"available":true,"brief":"Runs it"}})");
        QVERIFY(!card->spinner()->isVisible());
        QCOMPARE(card->offerBriefLabel()->text(), QStringLiteral("Runs it"));
        HeldReply held;
        // The reply is held back, which keeps the hire in flight for as long as the checks below
        // need.
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        QTest::mouseClick(card->hireButton(), Qt::LeftButton);
        // These checks run before the event loop does, so the click itself must set the busy
        // state; a second press finds the buttons already disabled.
        QVERIFY(card->spinner()->isVisible());
        QCOMPARE(card->hireButton()->text(), QStringLiteral("Hiring\u2026"));
        QVERIFY(!card->hireButton()->isEnabled());
        QVERIFY(!card->playbookButton()->isEnabled());
        QVERIFY(!card->buildButton()->isEnabled());
        QVERIFY(!card->notThisButton()->isEnabled());
        // The toggle only opens the brief editor and sends nothing, so it stays usable during the
        // hire.
        QVERIFY(card->briefToggle()->isEnabled());
        held.release();
        // "hidden" shows that the card was gone when the callback ran. A callback made before
        // hiding would have recorded "shown".
        QTRY_COMPARE(told, QStringList{"hidden"});
        QVERIFY(!card->isVisible());
    }

    // The form: Cancel empties the note; a refusal keeps it open with its text; a dismissal
    // that went through closes it and shows what the service proposes next.
    void dismissForm()
    {
        show(R"({"candidate":{"listing_id":"l1","name":"Ines","ready":true}})");
        QTest::mouseClick(card->notThisButton(), Qt::LeftButton);
        QVERIFY(card->dismissForm()->isVisible());
        QVERIFY(!card->hireButton()->isVisible());
        QCOMPARE(card->noteField()->placeholderText(), QStringLiteral("Why not \u2014 what profile do you need instead?"));
        QTest::keyClicks(card->noteField(), QStringLiteral("Someone local"));
        QTest::mouseClick(card->cancelButton(), Qt::LeftButton);
        QVERIFY(!card->dismissForm()->isVisible());
        // The note lives in the model, so Cancel must empty it there; the reopened form below then
        // starts blank.
        QCOMPARE(card->model().note(), QString());
        QTest::mouseClick(card->notThisButton(), Qt::LeftButton);
        QCOMPARE(card->noteField()->toPlainText(), QString());
        QTest::keyClicks(card->noteField(), QStringLiteral("Someone local"));

        // The refusal's own text is what the error label shows, and the host is not told: the
        // later compare of told expects a single entry.
        f->server.script("POST", path, {409, errorBody("Already decided")});
        card->lookElsewhereButton()->click();
        QTRY_VERIFY(card->errorLabel()->isVisible());
        QCOMPARE(card->errorLabel()->text(), QStringLiteral("Already decided"));
        QVERIFY(card->dismissForm()->isVisible());
        QCOMPARE(card->noteField()->toPlainText(), QStringLiteral("Someone local"));

        f->server.script("POST", path, {200, "{}"});
        // Scripted before the click because the card reloads by itself once the POST succeeds. The
        // reload brings Tomas in place of Ines.
        f->server.script("GET", path, {200, R"({"candidate":{"listing_id":"l2","name":"Tomas","ready":false}})"});
        card->lookElsewhereButton()->click();
        QTRY_COMPARE(told, QStringList{"shown"});
        // Needs no wait: by the time the host is told, the reloaded state is already on the card.
        QCOMPARE(card->candidateName()->text(), QStringLiteral("Tomas"));
        QVERIFY(!card->dismissForm()->isVisible());
        QVERIFY(!card->errorLabel()->isVisible());
    }

    // The dismissal succeeds and only the reload after it fails. The host is still told, and the
    // card stays up with a Retry line in place of the candidate who was just turned down.
    void reloadFailureOffersRetry()
    {
        show(R"({"candidate":{"listing_id":"l1","name":"Ines","ready":true}})");
        QTest::mouseClick(card->notThisButton(), Qt::LeftButton);
        f->server.script("POST", path, {200, "{}"});
        f->server.script("GET", path, {500, errorBody("Down")});
        card->lookElsewhereButton()->click();
        QTRY_COMPARE(told, QStringList{"shown"});
        QVERIFY(card->reloadLabel()->isVisible());
        QCOMPARE(card->reloadLabel()->text(), QStringLiteral("Could not reload who can do this work."));
        QVERIFY(!card->candidateBlock()->isVisible());
        // Replaces the failing reply before Retry is pressed. The new state has a message and no
        // candidate, so the card has something to show once the reload line goes.
        f->server.script("GET", path, {200, R"({"message":"Mira takes it from here."})"});
        QTest::mouseClick(card->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(!card->reloadLabel()->isVisible());
        QCOMPARE(card->messageLabel()->text(), QStringLiteral("Mira takes it from here."));
    }

    // The editor's toggle and what a build sends from it.
    void briefEditor()
    {
        // The offer carries no brief, so there is no brief text to show and the editor starts
        // closed.
        show(R"({"build_offer":{"available":true}})");
        QVERIFY(!card->offerBriefLabel()->isVisible());
        QVERIFY(!card->briefField()->isVisible());
        QCOMPARE(card->briefToggle()->text(), QStringLiteral("Write my own brief"));
        QTest::mouseClick(card->briefToggle(), Qt::LeftButton);
        QVERIFY(card->briefField()->isVisible());
        // The toggle names what the next press does, so its text changes along with the editor.
        QCOMPARE(card->briefToggle()->text(), QStringLiteral("Use their brief"));
        QTest::keyClicks(card->briefField(), QStringLiteral("Ships samples"));
        f->server.script("POST", path, {200, "{}"});
        QTest::mouseClick(card->buildButton(), Qt::LeftButton);
        // A build that went through hides the card before the host is told, just as a hire does.
        QTRY_COMPARE(told, QStringList{"hidden"});
        // Compared as parsed JSON, so key order and spacing don't matter, but a missing or extra
        // key fails. The typed brief must arrive unchanged beside the build flag.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(f->server.requests("POST", path).at(0).body)),
                 QJsonDocument::fromJson(R"({"build":true,"brief":"Ships samples"})"));
    }
};

QTEST_MAIN(TestGoalStaffingCard)
#include "tst_GoalStaffingCard.moc"
