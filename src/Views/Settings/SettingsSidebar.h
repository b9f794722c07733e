#pragma once

#include "Models/Settings/SettingsSection.h"

#include <QHash>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class SettingsNavRow;

// The settings window's left column: "Back to app" (which only closes the window), the search
// field and the page list under its group headings. Searching filters the list and never
// changes which page is shown; a query that matches nothing says so.
class SettingsSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 248;
    static constexpr int idealWidth = 258;
    static constexpr int maximumWidth = 300;

    explicit SettingsSidebar(SettingsSection selection, QWidget* parent = nullptr);

    void setSelection(SettingsSection section);
    QString query() const;

    QAbstractButton* backButton() const { return m_back; }
    QLineEdit* searchField() const { return m_search; }
    SettingsNavRow* row(SettingsSection section) const { return m_rows.value(section); }
    QLabel* heading(SettingsGroup group) const { return m_headings.value(group); }
    QLabel* noResultsLabel() const { return m_noResults; }
    // The pages listed now, in order.
    QList<SettingsSection> shownSections() const;
    // The group headings shown now, in order.
    QStringList shownHeadings() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void sectionChosen(SettingsSection section);
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void filter();

    QAbstractButton* m_back;
    QLineEdit* m_search;
    QHash<SettingsSection, SettingsNavRow*> m_rows;
    QHash<SettingsGroup, QLabel*> m_headings;
    QLabel* m_noResults;
};
