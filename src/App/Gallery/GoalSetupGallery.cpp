// The project goal set-up sheet in every screen it shows (the objective, a question with
// its suggestions and the answers so far, the service at work, a setup pause, the started
// goal, a failure with its error line, an outcome without success, a status it does not
// know), and the failures card with one open step, several, and a list it could not read.

#include "Gallery.h"

#include "Views/Goals/GoalAutoStartSheet.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGridLayout>
#include <QJsonDocument>
#include <QVBoxLayout>

namespace {

// Decodes one set-up state. Text that does not parse gives an empty object and no error, so a typo
// in a sample shows up as a state with missing fields.
GoalAutoStart state(const char* json)
{
    return GoalAutoStart::fromJson(QJsonDocument::fromJson(json).object());
}

// A fragment, not a document: it has no outer braces. Each sample puts it after a trailing comma
// and adds the closing brace itself.
const char* const history = R"("history":[{"question":"How do you count an order?","answer":"Paid orders in the web shop"}])";

// Draws the set-up sheet in one state under a caption. With no state in `shown` the sheet is at
// its first screen, the objective; a state moves it on to the screen for its status. The error is
// handed over with the state, so a failure can be shown on either.
QWidget* sheet(const QString& caption, std::optional<GoalAutoStart> shown, const QString& objective = {},
               const QString& answer = {}, const QString& error = {})
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary, box));
    auto* model = new GoalAutoStartModel(QStringLiteral("ceramics-webshop"), {});
    model->setObjective(objective);
    model->setAnswer(answer);
    model->adopt(std::move(shown), error);
    auto* dialog = new GoalAutoStartSheet(model, box);
    // The sheet has a parent but would still open as a window of its own; with plain widget flags
    // the column can hold it.
    dialog->setWindowFlags(Qt::Widget);
    column->addWidget(dialog);
    return box;
}

QWidget* sheets()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    grid->addWidget(sheet(QStringLiteral("The objective"), std::nullopt,
                          QStringLiteral("Reach 40 online orders a month by the end of the spring")),
                    0, 0);
    // The first piece is made a std::string because two literals cannot be joined with +. For a
    // status of "interpreting" the joined text is
    // {"status":"interpreting","request_id":"gas-1","history":[...]}. The pointer from c_str()
    // stays valid until the whole statement ends, and state() has decoded the text by then. The
    // sample is at step 2 of 3 with one earlier answer, and the answer given matches the first
    // suggestion.
    grid->addWidget(sheet(QStringLiteral("A question with suggestions"),
                          state((std::string(R"({"status":"clarification_required","request_id":"gas-1",
                              "question":"Which orders should count toward the 40?","step":2,"total_steps":3,
                              "options":["Web shop only","Web shop and markets","Every paid order"],)")
                                 + history + "}")
                                    .c_str()),
                          {}, QStringLiteral("Web shop only")),
                    0, 1);
    grid->addWidget(sheet(QStringLiteral("The service at work"),
                          state((std::string(R"({"status":"interpreting","request_id":"gas-1",)") + history + "}").c_str())),
                    0, 2);
    // Unlike the other states without a question, this one carries a message, which tells the user
    // what to set up before the goal can go on.
    grid->addWidget(sheet(QStringLiteral("Waiting on a setup"),
                          state((std::string(R"({"status":"setup_required","request_id":"gas-1",
                              "message":"Connect a payment provider under Metrics so that orders can be counted.",)")
                                 + history + "}")
                                    .c_str())),
                    1, 0);
    grid->addWidget(sheet(QStringLiteral("Started"),
                          state((std::string(R"({"status":"started","request_id":"gas-1",)") + history + "}").c_str())),
                    1, 1);
    // There is no state here, only an error, so the sheet stays on the objective with the text
    // still in it and the user can try again.
    grid->addWidget(sheet(QStringLiteral("A failed start"), std::nullopt, QStringLiteral("Reach 40 online orders a month"),
                          {}, QStringLiteral("The service is busy. Try again in a minute.")),
                    1, 2);
    grid->addWidget(sheet(QStringLiteral("The service gave up"),
                          state((std::string(R"({"status":"clarification_exhausted","request_id":"gas-1",)") + history + "}")
                                    .c_str())),
                    2, 0);
    // "queued" stands for any status the sheet has no screen for; this cell shows what it falls
    // back to.
    grid->addWidget(sheet(QStringLiteral("A status the sheet does not know"),
                          state((std::string(R"({"status":"queued","request_id":"gas-1",)") + history + "}").c_str())),
                    2, 1);
    return page;
}

// Like state(), this turns text that does not parse into an empty object, so the sample lists
// below have to be valid JSON to show what their captions say.
GoalFailuresResponse failures(const char* json)
{
    return GoalFailuresResponse::fromJson(QJsonDocument::fromJson(json).object());
}

// Draws the failures card for one reply. `openForm` is the id of the resolution whose form is
// open, and `reason` is used only when that id is given. The reply is adopted first, so the id
// refers to an entry the model already has.
QWidget* card(const QString& caption, const GoalFailuresResponse& reply, const QString& openForm = {},
              const QString& reason = {}, const QString& error = {})
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(caption, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary, box));
    auto* model = new GoalFailuresModel(QStringLiteral("ceramics-webshop"), QStringLiteral("goal_7f3a21"), {});
    model->adopt(reply, error);
    if (!openForm.isEmpty()) {
        model->openForm(openForm);
        model->setReason(reason);
    }
    column->addWidget(new GoalFailuresCard(model, false, box));
    return box;
}

QWidget* cards()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(18);
    column->addWidget(card(QStringLiteral("One failed step"), failures(R"({"resolutions":[
        {"id":"fr-1","failed_child_goal_id":"goal_e90d44","status":"open",
         "failed_child":{"id":"goal_e90d44","objective":"Open a Pinterest shop page","status":"failed"},
         "replacement_goal":{"id":"goal_e90d45","objective":"Open a Pinterest page through the business account","status":"active"}}]})")));
    // Of the four entries three are open and fr-3 is waived, so it is not an open step. fr-2 names
    // its failed goal by id alone, with no objective to show, and fr-4 has a long objective and a
    // replacement. The form is open on fr-1, with the reason typed in and the refusal beside it.
    column->addWidget(card(QStringLiteral("Several, one being dropped after a refusal"), failures(R"({"resolutions":[
        {"id":"fr-1","failed_child_goal_id":"goal_e90d44","status":"open",
         "failed_child":{"id":"goal_e90d44","objective":"Open a Pinterest shop page","status":"failed"}},
        {"id":"fr-2","failed_child_goal_id":"goal_b41c10","status":"open"},
        {"id":"fr-3","failed_child_goal_id":"goal_b41c11","status":"waived"},
        {"id":"fr-4","failed_child_goal_id":"goal_b41c12","status":"open",
         "failed_child":{"id":"goal_b41c12","objective":"Publish a gift guide for the spring markets with twelve vases and their prices","status":"failed"},
         "replacement_goal":{"id":"goal_b41c13","objective":"Publish a shorter gift guide with six vases","status":"active"}}]})"),
                           QStringLiteral("fr-1"), QStringLiteral("We sell on Etsy instead; Pinterest brought no orders."),
                           QStringLiteral("This step is already settled.")));
    // Neither entry says which goal failed, and the second has no id either. The text is valid
    // JSON, so it is the missing fields, not a parse error, that make the list unreadable.
    column->addWidget(card(QStringLiteral("A list it could not read"),
                           failures(R"({"resolutions":[{"id":"fr-1","status":"open"},{"status":"open"}]})")));
    column->addStretch(1);
    return page;
}

// Both pages are passed as functions, so their widgets are not built while these constants are
// initialized.
const Gallery::Registration autoStartSheet{"goal-auto-start-sheet", {1560, 1640}, sheets};
const Gallery::Registration failuresCard{"goal-failures-card", {640, 760}, cards};

} // namespace
