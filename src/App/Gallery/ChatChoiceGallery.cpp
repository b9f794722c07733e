// The one-tap replies and the worker's pill: the solo choice bar after a report and after
// an error, the same bar while files upload (every chip disabled), and the worker pill in
// its forms (Run, busy, Running, compact).

#include "Gallery.h"

#include "App/Shell/ChatWiring.h"
#include "App/Shell/WorkersWiring.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/ChatBackend.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Transcript/SoloChoiceBar.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Workers/WorkerRunControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Builds a single page of choice bars and worker pills and registers it. The page first creates a
// chat model and a worker model over the shared API client, since the bars and the run controls
// take them by reference. The three bars share that one chat model and differ in their chips,
// their width and whether the chips are enabled. The first pill is driven by the worker model,
// while the others are plain buttons put into their state by hand.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFonts::inter(12, QFont::DemiBold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Theme::textSecondary.current());
    label->setPalette(p);
    return label;
}

// Each call creates new ids, so two bars never share a chip id. The second chip leaves its
// optional last field unset, while the first carries a full sentence there.
QList<SoloChoiceChip> reportChips()
{
    return {{QUuid::createUuid(), QStringLiteral("\U0001F6E0"), QStringLiteral("Fix the top issue"),
             QStringLiteral("Start with the most important issue from this report and fix it.")},
            {QUuid::createUuid(), QStringLiteral("\U0001F3AF"), QStringLiteral("Track as a goal"), std::nullopt}};
}

// The first three chips have a symbol and a longer sentence behind a short label. The last two
// have no symbol and repeat the label as their text. One of them contains an ampersand, which Qt
// button text otherwise reads as a shortcut marker.
QList<SoloChoiceChip> errorChips()
{
    return {{QUuid::createUuid(), QStringLiteral("\U0001F501"), QStringLiteral("Try again"),
             QStringLiteral("Try that again, please.")},
            {QUuid::createUuid(), QStringLiteral("\u23ED\uFE0F"), QStringLiteral("Skip and continue"),
             QStringLiteral("Skip that step and continue with the rest.")},
            {QUuid::createUuid(), QStringLiteral("\U0001F9ED"), QStringLiteral("Try another approach"),
             QStringLiteral("Try a different approach for that step.")},
            {QUuid::createUuid(), QString(), QStringLiteral("Northfold"), QStringLiteral("Northfold")},
            {QUuid::createUuid(), QString(), QStringLiteral("Hessian & Co"), QStringLiteral("Hessian & Co")}};
}

class Page : public QWidget {
public:
    Page()
    {
        // An id and a name are all that is set here; the other fields keep their defaults.
        Agent agent;
        agent.id = QStringLiteral("a-gallery");
        agent.name = QStringLiteral("Mira");
        // Parented to the page, so the model lasts as long as the bars that hold a reference to
        // it.
        m_chat = new ChatViewModel(ChatBackend::agent(agent), std::nullopt, chatServices(APIClient::shared()), this);
        m_worker = new WorkerRunViewModel(QStringLiteral("w-gallery"), workerRunServices(APIClient::shared()), this);

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(32, 24, 32, 24);
        column->setSpacing(12);

        column->addWidget(caption(QStringLiteral("After a report")));
        column->addWidget(new SoloChoiceBar(*m_chat, reportChips(), [] {}));
        column->addSpacing(8);
        column->addWidget(caption(QStringLiteral("After an error, with the employee's options")));
        // The width limit sits on a wrapper, so the five chips get less room while the rest of the
        // column keeps its full width.
        auto* narrow = new QWidget;
        narrow->setMaximumWidth(460);
        auto* narrowColumn = new QVBoxLayout(narrow);
        // Layouts have margins by default; clearing them keeps this bar in line with the left edge
        // of the others.
        narrowColumn->setContentsMargins(0, 0, 0, 0);
        narrowColumn->addWidget(new SoloChoiceBar(*m_chat, errorChips(), [] {}));
        column->addWidget(narrow);
        column->addSpacing(8);
        column->addWidget(caption(QStringLiteral("While files upload")));
        // Keeps chips 0 to 2 and so drops the two without a symbol.
        auto* uploading = new SoloChoiceBar(*m_chat, errorChips().mid(0, 3), [] {});
        // What the bar does while the chat model reports an upload in flight.
        for (ChipButton* chip : uploading->chipButtons())
            chip->setEnabled(false);
        column->addWidget(uploading);
        column->addSpacing(16);

        column->addWidget(caption(QStringLiteral("Worker pill: idle, busy, running, compact")));
        auto* pills = new QHBoxLayout;
        pills->setSpacing(12);
        pills->addWidget(new WorkerRunControls(*m_worker, *m_chat, false));
        // Puts a bare pill into a given state, with no model behind it. It adds to the row
        // directly, so the calls below set the order from left to right.
        const auto pill = [&](const char* symbol, const char* label, bool prominent, bool busy, bool compact) {
            auto* button = new HeaderPillButton;
            button->setSymbol(QString::fromLatin1(symbol));
            button->setText(QString::fromLatin1(label));
            button->setTint(Theme::textSecondary);
            button->setProminent(prominent);
            button->setBusy(busy);
            button->setCompact(compact);
            // Busy and enabled are separate settings on the button, so a busy pill has to be
            // disabled here to refuse clicks.
            button->setEnabled(!busy);
            pills->addWidget(button);
        };
        // Busy, and therefore disabled. The two after it are enabled and differ only in the
        // compact flag.
        pill("play.fill", "Run", false, true, false);
        pill("stop.fill", "Running", false, false, false);
        pill("stop.fill", "Running", false, false, true);
        // Takes up the remaining width, so the pills stay together on the left.
        pills->addStretch(1);
        column->addLayout(pills);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }

private:
    // Plain pointers without a delete: both models are children of the page, and Qt's parent
    // ownership frees them.
    ChatViewModel* m_chat;
    WorkerRunViewModel* m_worker;
};

const Gallery::Registration chatChoices{QStringLiteral("chat-choices"), {720, 520}, [] { return new Page; }, 300};

} // namespace
