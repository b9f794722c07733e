/*
 * Builds the hiring dialog once as a fixed frame of header, scroll area, error line and footer,
 * and swaps only the scroll area's content when the step changes. Clicks and typing call the
 * HireOnboardingModel, and the model's signals run the sync methods that copy its state back into
 * the widgets. The constructor connects those signals first and then runs the same methods by hand
 * for the initial state. Pointers into the step content are valid only for the step being shown,
 * so code that runs on either step checks them for null.
 */
#include "Views/Marketplace/HireOnboardingSheet.h"

#include "Views/Marketplace/MarketplacePill.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One dot per step, filled in the accent colour up to the step shown.
class StepDots : public QWidget {
public:
    // Keeps a reference to the model and no step of its own, so a step change shows only after
    // update() is called on it. The width counts 7 px per dot and 5 px per gap: two dots give 2 *
    // 7 + 1 * 5 = 19.
    StepDots(const HireOnboardingModel& model, QWidget* parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("stepDots"));
        const int steps = HireOnboardingModel::totalSteps;
        setFixedSize(steps * 7 + (steps - 1) * 5, 7);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int number = 1; number <= HireOnboardingModel::totalSteps; ++number) {
            // Dots already reached stay filled: on step 1 only the first has the accent colour, on
            // step 2 the first two have it.
            painter.setBrush(m_model.step() >= number ? Theme::accent.on(this) : Theme::surfaceHi.on(this));
            // The pitch of 12 is the 7 px dot plus the 5 px gap used for the fixed width, so the
            // second dot spans 12 to 19. Change both places together.
            painter.drawEllipse(QRectF((number - 1) * 12, 0, 7, 7));
        }
    }

private:
    const HireOnboardingModel& m_model;
};

// A step's number in its faint accent circle.
class StepNumber : public QWidget {
public:
    StepNumber(int number, QWidget* parent) : QWidget(parent), m_number(number) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Only this copy of the accent is made faint; the digit is drawn afterwards in the full
        // colour, on top of the circle.
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(Theme::accent.on(this));
        painter.setFont(AppFonts::mono(9.5, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

// Makes a themed label that breaks long text over several lines, which the fixed sheet width needs
// because horizontal scrolling is off.
ThemedLabel* wrapped(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new ThemedLabel(text, font, token, parent);
    label->setWordWrap(true);
    return label;
}

// Font shared by the headings of the skills block and the how-it-works block, with one extra pixel
// between letters.
QFont headingFont()
{
    QFont font = AppFonts::mono(9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

// Shared by "Continue" and the step-two hire button, so the main action looks the same on both
// steps.
MarketplacePill::Look capsuleLook()
{
    return {AppFonts::inter(13, QFont::DemiBold), {ThemeColor{0xFFFFFF, 0xFFFFFF}}, std::nullopt, std::nullopt, QMargins(20, 9, 20, 9),
            {}, 10, true};
}

} // namespace

// Takes over the model, which must not be null because it is read right away. After the
// initialiser list the parameter is empty, so the body goes through m_model only. The callbacks
// are stored until startHire() needs them.
HireOnboardingSheet::HireOnboardingSheet(std::unique_ptr<HireOnboardingModel> model, HireOnboardingModel::Hired onHired,
                                         HireOnboardingModel::Notice notice, QWidget* parent)
    : ThemedDialog(parent)
    , m_model(std::move(model))
    , m_onHired(std::move(onHired))
    , m_notice(std::move(notice))
{
    setObjectName(QStringLiteral("hireOnboardingSheet"));
    // Blocks input to the parent window while the sheet is open, but not to unrelated windows of
    // the application.
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetSize);
    setWindowTitle(QStringLiteral("Hiring ") + m_model->worker().name());
    const MarketplaceWorker& worker = m_model->worker();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(10);
    header->addWidget(new AvatarView(worker.fields().avatarUrl, worker.name(), 30, false, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    m_title = new ThemedLabel(m_model->title(), AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary, this);
    m_stepText = new ThemedLabel(m_model->stepText(), AppFonts::mono(10), Theme::textFaint, this);
    titles->addWidget(m_title);
    titles->addWidget(m_stepText);
    header->addLayout(titles);
    header->addStretch(1);
    m_dots = new StepDots(*m_model, this);
    header->addWidget(m_dots, 0, Qt::AlignVCenter);
    auto* close = new SymbolButton(QStringLiteral("xmark"), 12, QSize(20, 20), this);
    close->setColor(Theme::textFaint);
    close->setObjectName(QStringLiteral("hireClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    // The local keeps the concrete type for calls such as setColor(); the member holds just the
    // general button type that the accessor returns.
    m_close = close;
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so that its labels wrap instead of
    // running out of sight.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, m_scroll));
    // The stretch gives this area all spare height. A long error message therefore takes room from
    // the scrolling content and not from the footer.
    column->addWidget(m_scroll, 1);

    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger, this);
    m_error->setObjectName(QStringLiteral("hireError"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(24, 0, 24, 10);
    column->addWidget(m_error);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal, this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 16, 16, 16);
    auto* back = new MarketplacePill(QStringLiteral("Cancel"),
                                     {AppFonts::inter(13, QFont::Medium), {Theme::textSecondary},
                                      MarketplacePill::Tint{Theme::bg, 0}, std::nullopt, QMargins(0, 6, 0, 6), {}, 10, true},
                                     this);
    back->setObjectName(QStringLiteral("hireBack"));
    m_back = back;
    footer->addWidget(m_back);
    footer->addStretch(1);
    // Holds both step-one buttons, so syncFooter() shows or hides them with a single call.
    m_stepOneActions = new QWidget(this);
    auto* stepOne = new QHBoxLayout(m_stepOneActions);
    stepOne->setContentsMargins(0, 0, 0, 0);
    stepOne->setSpacing(14);
    auto* later = new MarketplacePill(QStringLiteral("Hire now, set a goal later"),
                                      {AppFonts::inter(12.5, QFont::DemiBold), {Theme::accent},
                                       MarketplacePill::Tint{Theme::bg, 0}, std::nullopt, QMargins(0, 6, 0, 6), {}, 10, true},
                                      m_stepOneActions);
    later->setObjectName(QStringLiteral("hireLater"));
    m_hireLater = later;
    auto* next = new MarketplacePill(QStringLiteral("Continue \u2192"), capsuleLook(), m_stepOneActions);
    next->setObjectName(QStringLiteral("hireContinue"));
    m_continue = next;
    stepOne->addWidget(m_hireLater);
    stepOne->addWidget(m_continue);
    footer->addWidget(m_stepOneActions);
    // The text here is only a start value; syncFooter() replaces it with the model's hireLabel()
    // before the constructor ends.
    auto* hire = new MarketplacePill(QStringLiteral("Hire & set goal"), capsuleLook(), this);
    hire->setObjectName(QStringLiteral("hireGo"));
    m_hire = hire;
    footer->addWidget(m_hire);
    column->addLayout(footer);

    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    // One button serves both steps: past step one it goes back a step, on step one it closes the
    // sheet as rejected. It matches the label that syncFooter() sets.
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_model->step() > 1)
            m_model->back();
        else
            reject();
    });
    connect(m_continue, &QAbstractButton::clicked, this, [this] {
        if (!m_model->isHiring())
            m_model->next();
    });
    connect(m_hireLater, &QAbstractButton::clicked, this, &HireOnboardingSheet::startHire);
    connect(m_hire, &QAbstractButton::clicked, this, &HireOnboardingSheet::startHire);

    HireOnboardingModel* hireModel = m_model.get();
    // The content is rebuilt first, then the header and footer are brought to the same step.
    connect(hireModel, &HireOnboardingModel::stepChanged, this, [this] {
        buildStep();
        syncHeader();
        syncFooter();
    });
    connect(hireModel, &HireOnboardingModel::detailChanged, this, &HireOnboardingSheet::syncHowItWorks);
    connect(hireModel, &HireOnboardingModel::hiringChanged, this, &HireOnboardingSheet::syncFooter);
    // Handles goals that come from a suggestion as well as from typing. The field exists only on
    // step two. The comparison leaves it alone when it already holds the text: setting it again
    // would move the cursor to the start on every keystroke and emit textChanged, which calls
    // setGoal() once more.
    connect(hireModel, &HireOnboardingModel::goalChanged, this, [this] {
        if (m_goalField && m_goalField->toPlainText() != m_model->goal())
            m_goalField->setPlainText(m_model->goal());
        syncFooter();
    });
    connect(hireModel, &HireOnboardingModel::errorChanged, this, &HireOnboardingSheet::syncError);
    // Lets the model end the dialog as accepted; like the other ways out, this passes through
    // done().
    connect(hireModel, &HireOnboardingModel::closeRequested, this, &QDialog::accept);

    // The signals report only later changes, so the initial state has to be put in place by hand.
    buildStep();
    syncHeader();
    syncFooter();
    syncError();
    retheme();
}

HireOnboardingSheet::~HireOnboardingSheet() = default;

// Paints the sheet's background through its palette. The colour is looked up again on each call,
// so a changed theme takes effect when this runs.
void HireOnboardingSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    setAutoFillBackground(true);
}

// A dialog can receive more than one show event, for example when it is hidden and shown again,
// but the model's appear() must run just once. The flag is set before the call, so even a nested
// show event cannot repeat it.
void HireOnboardingSheet::showEvent(QShowEvent* event)
{
    ThemedDialog::showEvent(event);
    if (m_appeared)
        return;
    m_appeared = true;
    m_model->appear();
}

// Both accept() and reject() end up here, so the close button, "Cancel", Escape and the model's
// close request share this path. The model is told before the base class hides the dialog and
// reports the result.
void HireOnboardingSheet::done(int result)
{
    // A hire that runs goes on; only the details read ends with the sheet.
    m_model->disappear();
    ThemedDialog::done(result);
}

// Serves both "Hire now, set a goal later" and the step-two button. The guard ignores a second
// request while a hire runs. The callbacks are passed without being moved from, so they are still
// there for another try after a failure.
void HireOnboardingSheet::startHire()
{
    if (m_model->isHiring())
        return;
    m_model->hire(m_onHired, m_notice);
}

void HireOnboardingSheet::syncHeader()
{
    m_stepText->setText(m_model->stepText());
    // The dots read the step while painting, so a repaint is all they need.
    m_dots->update();
}

// Without an error the label is hidden and not just emptied, so that its bottom margin of 10 takes
// no room above the footer.
void HireOnboardingSheet::syncError()
{
    m_error->setText(m_model->error().value_or(QString()));
    m_error->setVisible(m_model->error().has_value());
}

QString HireOnboardingSheet::hireButtonText() const
{
    // The cast relies on the constructor, which puts a MarketplacePill into m_hire; syncFooter()
    // relies on the same for m_hireLater. Another button type there would break both.
    auto* pill = static_cast<MarketplacePill*>(m_hire);
    return pill->isBusy() ? QString() : pill->text();
}

// Sets the footer from the step and the hiring state together, so it can run after a change to
// either. With two steps, step 1 shows "Cancel" and the pair of step-one buttons, and step 2 shows
// "Back" and the hire button.
void HireOnboardingSheet::syncFooter()
{
    const bool stepOne = m_model->step() < HireOnboardingModel::totalSteps;
    const bool hiring = m_model->isHiring();
    m_back->setText(stepOne ? QStringLiteral("Cancel") : QStringLiteral("\u2190 Back"));
    m_back->updateGeometry();
    m_stepOneActions->setVisible(stepOne);
    m_hire->setVisible(!stepOne);
    // All three forward buttons are locked during a hire, whichever started it. The back button is
    // left enabled, so the user can still leave.
    m_hireLater->setEnabled(!hiring);
    m_continue->setEnabled(!hiring);
    m_hire->setEnabled(!hiring);
    // Only the hire button belonging to the current step shows as busy: on step 1 that is "Hire
    // now, set a goal later", on step 2 the main hire button. When the hire ends, both are
    // cleared.
    static_cast<MarketplacePill*>(m_hireLater)->setBusy(hiring && stepOne);
    auto* hire = static_cast<MarketplacePill*>(m_hire);
    hire->setText(m_model->hireLabel());
    hire->updateGeometry();
    hire->setBusy(hiring && !stepOne);
}

// Replaces the scroll area's content with new widgets for the model's current step. Nothing is
// carried over from the old widgets; what the user entered survives because it lives in the model.
void HireOnboardingSheet::buildStep()
{
    // These point into the content about to be discarded, so they are cleared before a builder
    // sets those that its step has. Clearing the list drops pointers only; the buttons belong to
    // the old content.
    m_howItWorks = nullptr;
    m_howHolder = nullptr;
    m_goalField = nullptr;
    m_suggestions.clear();
    m_stepContent = m_model->step() == 1 ? buildIntro() : buildGoal();
    // Calling setWidget() with the old content still in place would delete it immediately. Taking
    // it out first hands it back, and deleteLater() waits for the event loop, so a handler still
    // running on one of its widgets can finish.
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(m_stepContent);
    if (old)
        old->deleteLater();
}

// Builds step one from top to bottom, leaving out each optional part the model has nothing for.
// The widget has no parent yet; the scroll area takes ownership when buildStep() installs it.
QWidget* HireOnboardingSheet::buildIntro()
{
    const HireOnboardingModel& model = *m_model;
    const MarketplaceWorker& worker = model.worker();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("hireIntro"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    if (const auto joining = model.joiningText()) {
        auto* chip = new MarketplacePill(*joining,
                                         {AppFonts::inter(11.5, QFont::DemiBold), {Theme::accent},
                                          MarketplacePill::Tint{Theme::accent, 0.10}, MarketplacePill::Tint{Theme::accent, 0.25},
                                          QMargins(10, 5, 10, 5), QStringLiteral("person.3.fill"), 10},
                                         content);
        chip->setObjectName(QStringLiteral("hireJoining"));
        column->addWidget(chip, 0, Qt::AlignLeft);
    }

    auto* identity = new QHBoxLayout;
    identity->setSpacing(12);
    identity->addWidget(new AvatarView(worker.fields().avatarUrl, worker.name(), 52, false, content));
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(new ThemedLabel(worker.name(), AppFonts::inter(21, QFont::DemiBold), Theme::textPrimary, content));
    if (const auto sector = model.sectorLine()) {
        auto* line = new ThemedLabel(*sector, AppFonts::inter(12.5), Theme::textSecondary, content);
        line->setObjectName(QStringLiteral("hireSector"));
        names->addWidget(line);
    }
    identity->addLayout(names, 1);
    column->addLayout(identity);

    if (const auto description = model.description())
        column->addWidget(wrapped(*description, AppFonts::inter(13.5), Theme::textSecondary, content));

    const QStringList skills = model.skillNames();
    // The heading is inside this block, so an employee without skills shows neither heading nor
    // empty space.
    if (!skills.isEmpty()) {
        auto* block = new QWidget(content);
        block->setObjectName(QStringLiteral("hireSkills"));
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(7);
        blockColumn->addWidget(new ThemedLabel(model.whatHeading(), headingFont(), Theme::textFaint, block));
        auto* chips = new FlowLayout(6, 6, Qt::AlignLeft);
        for (const QString& skill : skills)
            chips->addWidget(new MarketplacePill(skill,
                                                 {AppFonts::system(11.5, QFont::DemiBold), {Theme::textSecondary},
                                                  MarketplacePill::Tint{Theme::surfaceHi}, std::nullopt, QMargins(9, 4, 9, 4)},
                                                 block));
        blockColumn->addLayout(chips);
        column->addWidget(block);
    }

    // An empty layout reserves the place of the how-it-works block between the skills and the
    // closing note. Details that arrive later then appear there without rebuilding the step. It
    // has to be set before syncHowItWorks(), which does nothing without it.
    m_howHolder = new QVBoxLayout;
    m_howHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_howHolder);
    syncHowItWorks();

    column->addWidget(wrapped(model.closingNote(), AppFonts::inter(12.5), Theme::textFaint, content));
    // The scroll area stretches short content to its own height; this takes up the surplus and
    // keeps the parts together at the top.
    column->addStretch(1);
    return content;
}

// Rebuilds the how-it-works block from the model, both while step one is being built and whenever
// the details change.
void HireOnboardingSheet::syncHowItWorks()
{
    // There is no holder on step two. Details that arrive then are not lost, because buildIntro()
    // reads the model again when the user goes back.
    if (!m_howHolder)
        return;
    if (m_howItWorks) {
        // Deletion waits for the event loop, so the old block is also hidden and taken out of the
        // layout; otherwise it could show next to its replacement for a moment.
        m_howItWorks->deleteLater();
        m_howItWorks->hide();
        m_howHolder->removeWidget(m_howItWorks);
        m_howItWorks = nullptr;
    }
    const HireOnboardingModel& model = *m_model;
    const QStringList steps = model.shownSteps();
    // The old block is already gone and m_howItWorks is null here, so having no steps leaves
    // nothing on screen.
    if (steps.isEmpty())
        return;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("hireHowItWorks"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    column->addWidget(new ThemedLabel(model.howHeading(), headingFont(), Theme::textFaint, block));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(5);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // Indexes start at 0 but people count from 1, so the step at index 0 gets the number 1.
        row->addWidget(new StepNumber(int(i + 1), block), 0, Qt::AlignTop);
        row->addWidget(wrapped(steps.at(i), AppFonts::inter(12.5), Theme::textSecondary, block), 1, Qt::AlignTop);
        rows->addLayout(row);
    }
    if (const auto more = model.moreStepsText()) {
        auto* line = new ThemedLabel(*more, AppFonts::mono(9.5), Theme::textFaint, block);
        line->setObjectName(QStringLiteral("hireMoreSteps"));
        // The indent of 24 is the 16 px number circle plus the 8 px row spacing, which lines this
        // text up with the step texts above.
        line->setContentsMargins(24, 0, 0, 0);
        rows->addWidget(line);
    }
    column->addLayout(rows);
    if (const auto summary = model.summaryText()) {
        auto* line = new ThemedLabel(*summary, AppFonts::mono(9.5), Theme::textFaint, block);
        line->setObjectName(QStringLiteral("hireSummary"));
        column->addWidget(line);
    }
    m_howItWorks = block;
    // The block was made without a parent; adding it to the holder, which already sits in the
    // content's layout, makes it a child of the content, so it is deleted with it.
    m_howHolder->addWidget(block);
}

// Builds step two around the goal held by the model. Suggestions and the text field both write to
// that one value, so neither needs to know about the other.
QWidget* HireOnboardingSheet::buildGoal()
{
    const HireOnboardingModel& model = *m_model;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("hireGoal"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->addWidget(wrapped(model.goalTitle(), AppFonts::inter(21, QFont::DemiBold), Theme::textPrimary, content));
    column->addWidget(wrapped(QStringLiteral("Optional \u2014 pick a starting outcome, write your own, or hire without one."),
                              AppFonts::inter(12.5), Theme::textSecondary, content));
    if (!model.suggestions().isEmpty()) {
        auto* chips = new FlowLayout(7, 7, Qt::AlignLeft);
        for (const QString& suggestion : model.suggestions()) {
            auto* chip = new MarketplacePill(suggestion,
                                             {AppFonts::inter(12, QFont::DemiBold), {Theme::accent},
                                              MarketplacePill::Tint{Theme::accent, 0.10},
                                              MarketplacePill::Tint{Theme::accent, 0.25}, QMargins(12, 6, 12, 6), {}, 10, true},
                                             content);
            chip->setObjectName(QStringLiteral("goalSuggestion"));
            // Captures a copy of the text, since the loop's reference does not outlive the loop.
            // The click changes only the model; the goalChanged handler then puts the text into
            // the field.
            connect(chip, &QAbstractButton::clicked, this, [this, suggestion] { m_model->setGoal(suggestion); });
            m_suggestions.append(chip);
            chips->addWidget(chip);
        }
        column->addLayout(chips);
    }
    m_goalField = new ComposerField(2, 5, content);
    m_goalField->setObjectName(QStringLiteral("goalField"));
    m_goalField->setFont(AppFonts::inter(13.5));
    m_goalField->setPlaceholderText(QStringLiteral("\u2026or write your own goal"));
    // Restores a goal chosen or typed earlier, for instance after going back to step one. It comes
    // before the connection below, so filling the field does not count as an edit.
    m_goalField->setPlainText(model.goal());
    // Passes each edit on to the model at once, so the goal is current when a hire starts and no
    // separate save is needed.
    connect(m_goalField, &QPlainTextEdit::textChanged, this, [this] { m_model->setGoal(m_goalField->toPlainText()); });
    column->addWidget(new FieldBox(m_goalField, QMargins(12, 12, 12, 12), 10, Theme::surface, Theme::border, content));
    column->addStretch(1);
    return content;
}
