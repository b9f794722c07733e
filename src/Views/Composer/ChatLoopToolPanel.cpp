/*
 * Builds the controls once, then drives them from the state last passed to setState, kept in
 * m_state. A click or pick goes through change, which edits a copy of the held settings, puts the
 * controls back to the held values and hands the copy to m_onSave. The new value shows when
 * setState is next called with it; until then the old one stays on screen.
 */
#include "Views/Composer/ChatLoopToolPanel.h"

#include "Models/Agents/LoopToolOptions.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Each entry stores its value as a variant of exactly T beside the label, so setState can find the
// entry by value and the handlers can read it back by index. The box has no parent until a layout
// takes it.
template <class T>
QComboBox* picker(const QString& name, const QList<T>& values, QString (*label)(T))
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setFont(AppFonts::inter(12));
    for (const T value : values)
        box->addItem(label(value), QVariant::fromValue(value));
    return box;
}

ThemedLabel* caption(const QString& text)
{
    auto* label = new ThemedLabel(text.toUpper(), AppFonts::mono(9), Theme::textFaint);
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    label->setFont(font);
    return label;
}

} // namespace

ChatLoopToolPanel::ChatLoopToolPanel(const State& state, std::function<void(const LoopToolConfig&)> onSave,
                                     std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
    , m_onSave(std::move(onSave))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);

    m_switch = new QCheckBox(QStringLiteral("Loop mode"));
    m_switch->setObjectName(QStringLiteral("loopSwitch"));
    m_switch->setFont(AppFonts::inter(12));
    column->addWidget(m_switch);

    m_grid = new QWidget;
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    m_iterations = picker<qint64>(QStringLiteral("iterationsPicker"), LoopToolOptions::iterations(),
                                  &LoopToolOptions::iterationsLabel);
    m_tokens = picker<qint64>(QStringLiteral("tokensPicker"), LoopToolOptions::maxTokens(), &LoopToolOptions::maxTokensLabel);
    m_cost = picker<double>(QStringLiteral("costPicker"), LoopToolOptions::maxCostUsd(), &LoopToolOptions::maxCostLabel);
    m_quality = picker<qint64>(QStringLiteral("qualityPicker"), LoopToolOptions::quality(), &LoopToolOptions::qualityLabel);
    const QList<QPair<QString, QComboBox*>> rows{{QStringLiteral("Max iterations"), m_iterations},
                                                 {QStringLiteral("LLM token cap"), m_tokens},
                                                 {QStringLiteral("Spend cap"), m_cost},
                                                 {QStringLiteral("Quality bar"), m_quality}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(caption(rows[i].first), i, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(rows[i].second, i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The empty third column takes the spare width, which keeps captions and pickers packed to the
    // left.
    grid->setColumnStretch(2, 1);
    column->addWidget(m_grid);

    m_stop = new QCheckBox(QStringLiteral("Stop when the score stops improving"));
    m_stop->setObjectName(QStringLiteral("stopCheckbox"));
    m_stop->setFont(AppFonts::inter(11.5));
    column->addWidget(m_stop);

    m_spinner = new ThemedSpinner(Theme::textFaint, 12);
    column->addWidget(m_spinner, 0, Qt::AlignLeft);

    m_strip = new ToolStatusStrip;
    column->addWidget(m_strip);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ChatToolPanel(QStringLiteral("Loop mode"),
                                       QStringLiteral("Draft, review and refine before delivering the strongest round."), 340,
                                       std::nullopt, content));

    // clicked and activated stay silent when setState calls setChecked or setCurrentIndex; toggled
    // and currentIndexChanged would fire then and lead back into change.
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) { change([on](LoopToolConfig& c) { c.enabled = on; }); });
    connect(m_stop, &QCheckBox::clicked, this,
            [this](bool on) { change([on](LoopToolConfig& c) { c.stopOnNoImprove = on; }); });
    connect(m_iterations, &QComboBox::activated, this, [this](int i) {
        const qint64 v = m_iterations->itemData(i).toLongLong();
        change([v](LoopToolConfig& c) { c.iterations = v; });
    });
    connect(m_tokens, &QComboBox::activated, this, [this](int i) {
        const qint64 v = m_tokens->itemData(i).toLongLong();
        change([v](LoopToolConfig& c) { c.maxTokens = v; });
    });
    connect(m_cost, &QComboBox::activated, this, [this](int i) {
        const double v = m_cost->itemData(i).toDouble();
        change([v](LoopToolConfig& c) { c.maxCostUsd = v; });
    });
    connect(m_quality, &QComboBox::activated, this, [this](int i) {
        const qint64 v = m_quality->itemData(i).toLongLong();
        change([v](LoopToolConfig& c) { c.quality = v; });
    });
    connect(m_strip, &ToolStatusStrip::retryClicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    // Runs last because it touches all the controls; by now the spinner has a parent, so
    // setVisible shows it inside the panel and not as a window of its own.
    setState(state);
}

void ChatLoopToolPanel::change(const std::function<void(LoopToolConfig&)>& edit)
{
    LoopToolConfig next = m_state.config;
    edit(next);
    // The controls go back to what the opener holds; they show the change once the
    // opener passes it in.
    setState(m_state);
    // Picking the entry already shown still emits activated, but the copy then equals the held
    // settings and nothing is saved. If 5 iterations are held, picking 5 ends here, while picking
    // 8 passes on a copy with iterations 8 and the other fields unchanged.
    if (next != m_state.config && m_onSave)
        m_onSave(next);
}

void ChatLoopToolPanel::setState(const State& state)
{
    m_state = state;
    const LoopToolConfig& c = state.config;
    m_switch->setChecked(c.enabled);
    m_stop->setChecked(c.stopOnNoImprove);
    // findData gives -1 for a value that is not among the entries, and setCurrentIndex(-1) leaves
    // the picker blank; the held setting is kept and still goes along when another field is
    // edited.
    m_iterations->setCurrentIndex(m_iterations->findData(QVariant::fromValue(c.iterations)));
    m_tokens->setCurrentIndex(m_tokens->findData(QVariant::fromValue(c.maxTokens)));
    m_cost->setCurrentIndex(m_cost->findData(QVariant::fromValue(c.maxCostUsd)));
    m_quality->setCurrentIndex(m_quality->findData(QVariant::fromValue(c.quality)));

    const bool editable = state.loaded && !state.busy;
    m_switch->setEnabled(editable);
    // c.enabled is the held value, so the limits open up after the opener passes in the enabled
    // settings, not at the click on the switch.
    m_grid->setEnabled(editable && c.enabled);
    m_stop->setEnabled(editable && c.enabled);
    m_spinner->setVisible(state.busy);
    // The last argument is for a failed load: it is true with loaded and loading both false and an
    // error set. An error that comes while loaded is true shows without the offer to retry.
    m_strip->setTexts(state.notice, state.error, !state.loaded && !state.loading && state.error.has_value());
}
