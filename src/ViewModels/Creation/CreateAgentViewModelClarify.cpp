// The clarification round of the creation flow: the questions the model answers itself,
// the groups with their headings, choices and typed answers, moving through the groups,
// and the hover help of an option.

#include "ViewModels/Creation/CreateAgentViewModel.h"

#include "Models/Text/Graphemes.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The channel question: an option with this value is the app's own chat, which needs no
// asking.
const QString inAppChatValue = QStringLiteral("in_app_chat");

// Only an explicit true makes a question multiple choice; when the service leaves the flag out, it
// is treated as single choice, where choice and typed text replace each other.
bool isMultipleChoice(const ClarifyQuestion& question)
{
    return question.multiSelect == std::optional<bool>(true);
}

// A space of any width (no-break and em spaces too) or a tab; not a line break.
bool isBlank(QChar c)
{
    // The tab is tested by itself because Unicode files it under control characters, not under
    // space separators.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// The text without blanks at either end (line breaks stay).
QStringView trimmedOfBlanks(QStringView text)
{
    // The result is a view into the caller's text, so it must not outlive that text. For " a " the
    // loops stop at begin 1 and end 2, which leaves "a"; a text of blanks alone ends with begin
    // equal to end and gives an empty view.
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

// ---- Starting and ending a round ---------------------------------------------------------

QCoro::Task<void> CreateAgentViewModel::applyClarify(QList<ClarifyQuestion> questions)
{
    QList<ClarifyQuestion> kept;
    for (const ClarifyQuestion& question : std::as_const(questions)) {
        // The list is held in a local because the iterator found below points into it. A question
        // without options becomes an empty list, finds nothing and is kept.
        const QList<ClarifyOption> options = question.options.value_or(QList<ClarifyOption>());
        const auto chat = std::find_if(options.cbegin(), options.cend(), [](const ClarifyOption& option) {
            return option.value == inAppChatValue;
        });
        if (chat == options.cend()) {
            kept.append(question);
            continue;
        }
        // One matching option is enough to settle the question here, whatever else it offers.
        // Appending keeps the answers given in earlier rounds of the same creation.
        m_defaultClarifications.append({question.key.value_or(QStringLiteral("channel")),
                                        question.question.value_or(QString()),
                                        chat->label.value_or(QStringLiteral("Varnel chat (built-in)"))});
    }
    if (kept.isEmpty()) {
        // Nothing left to ask: the next round goes out at once, and final.
        setRound(m_round + 1);
        // The round is raised before this call because the generation sends it. Its result may
        // bring questions again and so lead back into this method.
        auto next = generate(true);
        co_await next;
        co_return;
    }
    setClarifyQuestions(std::move(kept));
    // A group index left from an earlier, longer round could lie outside the new groups, and old
    // choices could match a new question by id, so all three are cleared before the step changes.
    setQuestionGroup(0);
    setChoices({});
    setCustomAnswers({});
    setStep(Step::Clarify);
}

// Returns the round's data to its initial values, including both lists of answers already
// gathered. The step, the drafts and the error are left to the caller.
void CreateAgentViewModel::resetClarify()
{
    setRound(1);
    m_clarifications.clear();
    m_defaultClarifications.clear();
    setClarifyQuestions({});
    setQuestionGroup(0);
    setChoices({});
    setCustomAnswers({});
    setGenerationStartedAt(std::nullopt);
}

// Goes through every question of the round, not just the group on screen, and leaves out those
// without an answer. An empty list therefore means that nothing was answered at all.
QList<ClarificationAnswer> CreateAgentViewModel::collectAnswers() const
{
    QList<ClarificationAnswer> answers;
    for (const ClarifyQuestion& question : m_clarifyQuestions) {
        const QString answer = answerFor(question);
        if (answer.isEmpty())
            continue;
        answers.append({question.key.value_or(QString()), question.question.value_or(QString()), answer});
    }
    return answers;
}

void CreateAgentViewModel::clarifyBack()
{
    if (m_questionGroup >= 1)
        setQuestionGroup(m_questionGroup - 1);
}

QCoro::Task<void> CreateAgentViewModel::clarifyContinue()
{
    setError(std::nullopt);
    // The size is signed, so with no questions the bound is -1 and control goes on to the answers
    // instead of advancing.
    if (m_questionGroup < clarifyGroups().size() - 1) {
        setQuestionGroup(m_questionGroup + 1);
        co_return;
    }
    QList<ClarificationAnswer> answers = collectAnswers();
    if (answers.isEmpty()) {
        // Leaves before the round is raised or earlier clarifications are replaced, so the user
        // stays on the last group and can try again.
        setError(noAnswerText);
        co_return;
    }
    m_clarifications = std::move(answers);
    setRound(m_round + 1);
    // The round number turns "final" on by itself from here.
    auto next = generate(false);
    co_await next;
}

QCoro::Task<void> CreateAgentViewModel::clarifySkip()
{
    setError(std::nullopt);
    // Unlike continuing, skipping accepts an empty list, and it works from any group.
    m_clarifications = collectAnswers();
    setRound(m_round + 1);
    auto next = generate(true);
    co_await next;
}

// ---- Groups ------------------------------------------------------------------------------

QList<QList<ClarifyQuestion>> CreateAgentViewModel::clarifyGroups() const
{
    const qsizetype n = m_clarifyQuestions.size();
    if (n == 0)
        return {};
    // Up to 3 questions stay together, 4 to 6 make two groups, and 7 or more make three.
    const qsizetype groups = n < 4 ? 1 : n <= 6 ? 2 : 3;
    QList<QList<ClarifyQuestion>> out;
    qsizetype next = 0;
    for (qsizetype g = 0; g < groups; ++g) {
        // The remainder is dealt out one each to the first groups, so sizes differ by at most one:
        // 7 questions give 3, 2 and 2, and 5 give 3 and 2.
        const qsizetype size = n / groups + (g < n % groups ? 1 : 0);
        out.append(m_clarifyQuestions.mid(next, size));
        next += size;
    }
    return out;
}

QList<ClarifyQuestion> CreateAgentViewModel::currentGroupQuestions() const
{
    return clarifyGroups().value(m_questionGroup);
}

QString CreateAgentViewModel::clarifyGroupTitle() const
{
    const qsizetype groups = clarifyGroups().size();
    const QString first = m_kind == Kind::Team ? QStringLiteral("Scope & roles") : QStringLiteral("Role & scope");
    QStringList titles;
    if (groups == 1)
        titles = {QStringLiteral("A few details")};
    else if (groups == 2)
        titles = {first, QStringLiteral("Workflow & result")};
    else
        titles = {first, QStringLiteral("Inputs & workflow"), QStringLiteral("Delivery & quality")};
    QString title = titles.value(m_questionGroup, QStringLiteral("A few details"));
    // The stored index counts from zero and the heading from one: with 5 questions, index 1 reads
    // "Workflow & result · 2 of 2". A single group gets no counter.
    if (groups >= 2)
        title += QStringLiteral(" \u00B7 %1 of %2").arg(m_questionGroup + 1).arg(groups);
    return title;
}

QString CreateAgentViewModel::clarifyGroupSubtitle() const
{
    const qsizetype groups = clarifyGroups().size();
    const QString noun = m_kind == Kind::Team ? QStringLiteral("team") : QStringLiteral("employee");
    if (groups == 1)
        return QStringLiteral("Only the decisions that change your ") + noun + QLatin1Char('.');
    if (m_questionGroup == 0)
        return QStringLiteral("First, sharpen what this ") + noun + QStringLiteral(" owns.");
    if (groups == 2)
        return QStringLiteral("Now define how the work should run and land.");
    if (m_questionGroup == 1)
        return QStringLiteral("What it gets to work with, and how the work flows.");
    return QStringLiteral("How the result should land \u2014 and what good looks like.");
}

// ---- Answers -----------------------------------------------------------------------------

bool CreateAgentViewModel::isChosen(const ClarifyQuestion& question, const QString& value) const
{
    return m_choices.value(question.id()).contains(value);
}

void CreateAgentViewModel::toggleChoice(const ClarifyQuestion& question, const QString& value)
{
    const QString id = question.id();
    // Works on a copy and hands it to the setter, which is what notifies observers; changing the
    // member directly would skip the signal.
    QMap<QString, QStringList> choices = m_choices;
    QStringList chosen = choices.value(id);
    if (isMultipleChoice(question)) {
        if (!chosen.removeOne(value))
            chosen.append(value);
    } else {
        // With "a" chosen, toggling "a" clears the choice, while toggling "b" leaves "b" alone.
        chosen = chosen == QStringList{value} ? QStringList() : QStringList{value};
        QMap<QString, QString> typed = m_customAnswers;
        typed.remove(id);
        setCustomAnswers(std::move(typed));
    }
    // An id without choices is taken out of the map, so no entry holds an empty list.
    if (chosen.isEmpty())
        choices.remove(id);
    else
        choices.insert(id, chosen);
    setChoices(std::move(choices));
}

void CreateAgentViewModel::setCustom(const ClarifyQuestion& question, const QString& text)
{
    const QString id = question.id();
    QMap<QString, QString> typed = m_customAnswers;
    typed.insert(id, text);
    setCustomAnswers(std::move(typed));
    // Text of spaces and tabs alone is stored but leaves the chosen option in place. On multiple
    // choice, both are kept and joined later.
    if (!isMultipleChoice(question) && !trimmedOfBlanks(text).isEmpty()) {
        QMap<QString, QStringList> choices = m_choices;
        choices.remove(id);
        setChoices(std::move(choices));
    }
}

QString CreateAgentViewModel::answerFor(const ClarifyQuestion& question) const
{
    const QString id = question.id();
    const QString typed = m_customAnswers.value(id).trimmed();
    const QStringList chosen = m_choices.value(id);
    QString answer;
    if (isMultipleChoice(question)) {
        QStringList parts = chosen;
        // A typed text equal to a chosen value is not sent twice. Choices "a" and "b" with "c"
        // typed give "a, b, c".
        if (!typed.isEmpty() && !chosen.contains(typed))
            parts.append(typed);
        answer = parts.join(QStringLiteral(", "));
    } else {
        answer = !typed.isEmpty() ? typed : chosen.value(0);
    }
    // The limit applies to the joined answer, so in a long multiple choice the typed text at the
    // end is the first to be cut.
    return Graphemes::left(answer, maxAnswerLength);
}

// ---- Option hint -------------------------------------------------------------------------

QString CreateAgentViewModel::optionHint(const ClarifyQuestion& question, const ClarifyOption& option)
{
    const QString hint = option.hint.value_or(QString()).trimmed();
    const QString label = option.label.value_or(QString()).trimmed();
    // Russian letters in the question or the label (the hint is not looked at).
    static const QRegularExpression russianLetter(QStringLiteral("[а-яё]"), QRegularExpression::CaseInsensitiveOption);
    // The letter ё is listed in the pattern by itself because it lies outside the range а to я.
    const bool russian = russianLetter.match(question.question.value_or(QString()) + QLatin1Char(' ') + label).hasMatch();
    if (hint.isEmpty()) {
        if (russian)
            return QStringLiteral("Выберите «") + label
                   + QStringLiteral("», если это важно для задачи сотрудника. Varnel учтёт этот фокус в черновике; "
                                    "до найма его можно изменить.");
        return QStringLiteral("Choose \u201C") + label
               + QStringLiteral("\u201D if it matters for this employee. Varnel will use this focus in the draft; you "
                                "can still change it before hiring.");
    }
    // The hint is not empty from here on, which taking the last character below relies on. "weekly
    // digest" becomes "Weekly digest." before the remark is added.
    QString sentence = Graphemes::left(hint, 1).toUpper() + Graphemes::dropFirst(hint, 1);
    static const QString finalMarks = QStringLiteral(".!?\u2026");
    if (!finalMarks.contains(sentence.back()))
        sentence += QLatin1Char('.');
    return sentence
           + (russian ? QStringLiteral(" Varnel учтёт этот выбор в рабочем фокусе черновика.")
                      : QStringLiteral(" Varnel will use this choice to focus the draft."));
}
