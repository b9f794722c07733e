/*
 * Keeps one draft text per figure key and the set of keys typed into, and turns the drafts into
 * numbers for a save. seedFigures fills the untyped drafts from the stored month that the month
 * field names, while setField puts a key out of its reach. save first has values check the month
 * and read the drafts, then awaits the service. release hands the object's deletion to whichever
 * comes last, the release itself or the end of a running save.
 */
#include "ViewModels/Metrics/ProjectFinancialMonthModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Text/DecimalNumber.h"
#include "Models/Text/TextTrim.h"
#include "Services/Metrics/ProjectFinancialKeys.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

// Core first, then the unit economics: the order the sheet shows them and names a bad one in.
QStringList allKeys()
{
    return ProjectFinancialKeys::core() + ProjectFinancialKeys::extended();
}

} // namespace

ProjectFinancialMonthModel::ProjectFinancialMonthModel(QString slug, QString currency, QString month,
                                                       QList<ProjectFinancialMonth> months, Services services,
                                                       Saved onSaved, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_currency(std::move(currency))
    , m_month(std::move(month))
    , m_months(std::move(months))
    , m_service(std::move(services.metrics))
    , m_onSaved(std::move(onSaved))
{
    // The month draft must stand before seedFigures, which looks up the stored month by it.
    m_monthDraft = m_month.isEmpty() ? currentMonth() : m_month;
    seedFigures();
    // Runs after the seeding: one stored unit economics figure is enough to open that section.
    for (const QString& key : ProjectFinancialKeys::extended())
        if (!m_drafts.value(key).isEmpty())
            m_showExtended = true;
}

ProjectFinancialMonthModel::~ProjectFinancialMonthModel()
{
    m_lifetime.end();
}

QString ProjectFinancialMonthModel::currentMonth()
{
    // The C locale keeps the digits plain ASCII whatever the system's language.
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM"));
}

QString ProjectFinancialMonthModel::figureText(double value)
{
    if (!std::isfinite(value))
        return {};
    const double magnitude = std::fabs(value);
    QString text;
    // Zero and magnitudes from 0.0001 to below 1e16 are written in plain digits, others with an
    // exponent: 0.00001 gives 1e-05.
    if (magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16))
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    else
        text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    // Marks whole numbers as decimals, so 0 becomes 0.0, while 1e+16 has its exponent and stays as
    // it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> ProjectFinancialMonthModel::typedFigure(const QString& text, bool* readable)
{
    *readable = true;
    QString figure;
    // Blanks may group digits: "1 500,5" becomes "1500,5" here and "1500.5" below. A comma is a
    // decimal point and not a thousands mark, so "1,500" reads as 1.5.
    for (QChar c : TextTrim::spacesAndTabs(text))
        if (!TextTrim::isSpaceOrTab(c))
            figure += c;
    // Also returns no number, but with readable still true, which is how values tells an emptied
    // field from a bad one.
    if (figure.isEmpty())
        return std::nullopt;
    figure.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<JSONValue> read = DecimalNumber::read(figure);
    const std::optional<double> number = read ? read->numberValue() : std::nullopt;
    if (!number || !std::isfinite(*number)) {
        *readable = false;
        return std::nullopt;
    }
    return number;
}

const QStringList& ProjectFinancialMonthModel::coreKeys()
{
    return ProjectFinancialKeys::core();
}

const QStringList& ProjectFinancialMonthModel::extendedKeys()
{
    return ProjectFinancialKeys::extended();
}

QString ProjectFinancialMonthModel::caption(const QString& key)
{
    return ProjectFinancialKeys::label(key);
}

QString ProjectFinancialMonthModel::title() const
{
    if (m_month.isEmpty())
        return QStringLiteral("Record a month");
    return QStringLiteral("Edit ") + m_month;
}

QString ProjectFinancialMonthModel::currencyLine() const
{
    return QStringLiteral("Amounts in ") + m_currency;
}

void ProjectFinancialMonthModel::seedFigures()
{
    const QString month = TextTrim::spacesAndTabs(m_monthDraft);
    const ProjectFinancialMonth* stored = nullptr;
    // The loop runs to the end, so the last of several entries for one month wins.
    for (const ProjectFinancialMonth& candidate : m_months)
        if (candidate.month == month)
            stored = &candidate;
    for (const QString& key : allKeys()) {
        // A typed key keeps its text across month changes, even when that text is empty.
        if (m_typed.contains(key))
            continue;
        const std::optional<double> figure = stored ? stored->figure(key) : std::nullopt;
        if (figure)
            m_drafts.insert(key, figureText(*figure));
        else
            m_drafts.remove(key);
    }
}

void ProjectFinancialMonthModel::setMonthDraft(const QString& text)
{
    if (text == m_monthDraft)
        return;
    m_monthDraft = text;
    seedFigures();
    Q_EMIT changed();
}

void ProjectFinancialMonthModel::setField(const QString& key, const QString& text)
{
    // Typing exactly the seeded text still counts as typing, so the key joins m_typed and no
    // longer follows the month.
    if (m_typed.contains(key) && m_drafts.value(key) == text)
        return;
    m_typed.insert(key);
    m_drafts.insert(key, text);
    Q_EMIT changed();
}

void ProjectFinancialMonthModel::setShowExtended(bool shown)
{
    if (shown == m_showExtended)
        return;
    m_showExtended = shown;
    Q_EMIT changed();
}

void ProjectFinancialMonthModel::setError(const QString& text)
{
    if (text == m_error)
        return;
    m_error = text;
    Q_EMIT changed();
}

std::optional<QMap<QString, std::optional<double>>> ProjectFinancialMonthModel::values()
{
    if (!ProjectFinancialMonth::isMonthText(TextTrim::spacesAndTabs(m_monthDraft))) {
        setError(badMonthText);
        return std::nullopt;
    }
    QMap<QString, std::optional<double>> values;
    for (const QString& key : allKeys()) {
        if (!m_drafts.contains(key))
            continue;
        bool readable = true;
        const std::optional<double> figure = typedFigure(m_drafts.value(key), &readable);
        // The first unreadable figure, in the order of allKeys, stops the reading, and nothing is
        // sent.
        if (!readable) {
            setError(ProjectFinancialKeys::label(key) + QStringLiteral(" is not a number."));
            return std::nullopt;
        }
        values.insert(key, figure);
    }
    return values;
}

QCoro::Task<void> ProjectFinancialMonthModel::save()
{
    if (m_busy)
        co_return;
    // Checked before the busy flag is set, so a bad input returns with the sheet still ready for
    // editing.
    const std::optional<QMap<QString, std::optional<double>>> figures = values();
    if (!figures)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Lives in the coroutine's frame, so it lasts until save returns by any of the paths below.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // Copies: the tab hears of the save also when the sheet has gone meanwhile.
    const Saved onSaved = m_onSaved;
    m_busy = true;
    Q_EMIT changed();
    const Outcome<std::optional<ProjectMetricsView>> reply = co_await attempt(
        m_service.saveFinancialMonth(m_slug, TextTrim::spacesAndTabs(m_monthDraft), m_currency, *figures));
    // Runs before the watch check and uses only locals, since the model may be gone by now.
    if (reply && onSaved)
        onSaved(*reply);
    if (!watch)
        co_return;
    m_busy = false;
    if (reply) {
        Q_EMIT changed();
        Q_EMIT finished();
    } else if (const std::optional<QString> text = userFacingMessage(reply.failure, failureText)) {
        m_error = *text;
        Q_EMIT changed();
    } else {
        // This failure has no text to show: the error line stays as it was and listeners learn
        // only that the save ended.
        Q_EMIT changed();
    }
    // A release during the save only set the flag, so the deletion falls to this point.
    // deleteLater leaves the object alive until control is back in the event loop.
    if (m_released)
        deleteLater();
}

void ProjectFinancialMonthModel::release()
{
    m_released = true;
    if (!m_busy)
        deleteLater();
}
