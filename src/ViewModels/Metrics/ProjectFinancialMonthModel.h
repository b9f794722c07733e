#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Metrics/ProjectFinancialMonth.h"
#include "Models/Metrics/ProjectMetricsView.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The sheet that records one month of a project's figures: the month as typed, what is typed
// into each figure, whether the unit economics show, the save on its way and the sheet's error
// line. A figure not typed into shows what the project has stored for the month the month field
// names (nothing when it has none), on opening and whenever the month changes, so a save sends
// back what the owner saw: only a figure the owner empties is cleared. Main thread only.
//
// A save runs to its end when the sheet goes meanwhile: its document still reaches the tab.
class ProjectFinancialMonthModel : public QObject {
    Q_OBJECT
public:
    // Told of a save that went through: its document, or none when the reply was not one.
    using Saved = std::function<void(std::optional<ProjectMetricsView>)>;

    static inline const QString badMonthText = QStringLiteral("Month must look like 2026-08.");
    static inline const QString failureText = QStringLiteral("Could not save this month.");
    static inline const QString note = QStringLiteral(
        "Leave a field empty to clear it. Expenses and cash balance can only come from you \u2014 a payment provider "
        "never sees them.");

    struct Services {
        ProjectMetricsService metrics;
    };

    // `month` empty records a new month (this month first); `months` are the project's stored.
    ProjectFinancialMonthModel(QString slug, QString currency, QString month, QList<ProjectFinancialMonth> months,
                               Services services, Saved onSaved, QObject* parent = nullptr);
    ~ProjectFinancialMonthModel() override;

    // The project's work, held while a write runs.
    void setWork(WorkInFlight* work) { m_work = work; }

    // This month as the service writes months ("2026-08"), in the system's time zone.
    static QString currentMonth();
    // A stored figure as the field shows it: the shortest text that reads back as the same
    // number, whole ones with ".0" (1500 as "1500.0").
    static QString figureText(double value);
    // A typed figure: trimmed, blanks inside removed, commas read as points. Nothing for an empty
    // one; `readable` false for one that is not a finite decimal number.
    static std::optional<double> typedFigure(const QString& text, bool* readable);

    // The figures' keys in the order the sheet shows them, and each one's caption.
    static const QStringList& coreKeys();
    static const QStringList& extendedKeys();
    static QString caption(const QString& key);

    QString title() const;
    QString currencyLine() const;
    const QString& currency() const { return m_currency; }
    const QString& monthDraft() const { return m_monthDraft; }
    // What a figure's field shows.
    QString field(const QString& key) const { return m_drafts.value(key); }
    bool showExtended() const { return m_showExtended; }
    bool busy() const { return m_busy; }
    const QString& error() const { return m_error; }
    // The figures a save sends: every field seeded or typed into, without a number when empty.
    // Fails (with the error line) when the month or a figure does not read.
    std::optional<QMap<QString, std::optional<double>>> values();

    // The month field; untyped figures follow it.
    void setMonthDraft(const QString& text);
    // A figure's field, typed into.
    void setField(const QString& key, const QString& text);
    void setShowExtended(bool shown);

    QCoro::Task<void> save();

    // The sheet went: the model goes as soon as no save runs.
    void release();

Q_SIGNALS:
    void changed();
    // The save went through: the sheet closes.
    void finished();

private:
    void seedFigures();
    void setError(const QString& text);

    const QString m_slug;
    const QString m_currency;
    const QString m_month;
    const QList<ProjectFinancialMonth> m_months;
    const ProjectMetricsService m_service;
    const Saved m_onSaved;
    QString m_monthDraft;
    QMap<QString, QString> m_drafts;
    // The figures the owner typed into; the others follow the month.
    QSet<QString> m_typed;
    bool m_showExtended = false;
    bool m_busy = false;
    bool m_released = false;
    QString m_error;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
