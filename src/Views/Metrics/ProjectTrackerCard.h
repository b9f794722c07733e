#pragma once

#include "Views/Metrics/MetricsCard.h"

#include <QList>
#include <QPointer>

class CardButton;
class ProjectMetricsModel;
class QWidget;
class ThemedLabel;
class ThemedLineEdit;

// The Metrics tab's "Traffic sources": one row per tracked site (its state, its last hit,
// "Copy the snippet" and "New key"), the note when no site is counted, the add-site form or
// the button that opens it, and the note on what is counted. `sync` follows the form's
// fields, whether it is open and the running add.
class ProjectTrackerCard : public MetricsCard {
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("No site is being counted yet. Add one to get a snippet.");
    static inline const QString countedNote =
        QStringLiteral("Only pages carrying the project snippet are counted. Anything else stays invisible to us "
                       "\u2014 that is not the same as \u201cnot started\u201d.");
    static inline const QString copyHelp = QStringLiteral("Paste it into every page you want counted");
    static inline const QString originPlaceholder = QStringLiteral("https://www.example.com");

    explicit ProjectTrackerCard(ProjectMetricsModel* model, QWidget* parent = nullptr);

    void sync();

    struct SiteRow {
        QString id;
        QWidget* dot = nullptr;
        ThemedLabel* name = nullptr;
        ThemedLabel* hit = nullptr;
        CardButton* copy = nullptr;
        CardButton* newKey = nullptr;
    };
    const QList<SiteRow>& siteRows() const { return m_rows; }
    ThemedLabel* emptyLabel() const { return m_empty; }
    CardButton* openFormButton() const { return m_open; }
    QWidget* form() const { return m_form; }
    ThemedLineEdit* nameField() const { return m_name; }
    ThemedLineEdit* originField() const { return m_origin; }
    CardButton* addButton() const { return m_add; }
    CardButton* cancelButton() const { return m_cancel; }

private:
    QPointer<ProjectMetricsModel> m_model;
    QList<SiteRow> m_rows;
    ThemedLabel* m_empty = nullptr;
    CardButton* m_open = nullptr;
    QWidget* m_form = nullptr;
    ThemedLineEdit* m_name = nullptr;
    ThemedLineEdit* m_origin = nullptr;
    CardButton* m_add = nullptr;
    CardButton* m_cancel = nullptr;
};
