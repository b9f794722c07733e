#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CardButton;
class ProjectContactRow;
class ProjectContactsTabModel;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// A project's Contacts tab, on the model kept with the project's screen: the toolbar (search,
// the assignee filter while there are participants, "Waiting for a reply", "Import file" and
// a small spinner while a load runs), the counters, then the first of: the sign-in note, a
// spinner while an empty list loads, the people with "Load more", the empty text; and under
// it the error line. Loads the first page each time it comes on screen.
class ProjectContactsTab : public QWidget {
    Q_OBJECT
public:
    explicit ProjectContactsTab(ProjectContactsTabModel* model, QWidget* parent = nullptr);
    ~ProjectContactsTab() override;

    enum class Page { SignIn, Spinner, Rows, Empty };
    Page page() const;

    ProjectContactsTabModel* model() const;
    QLineEdit* searchField() const;
    QComboBox* assigneePicker() const { return m_picker; }
    QCheckBox* waitingBox() const { return m_waiting; }
    CardButton* importButton() const { return m_import; }
    CardButton* loadMoreButton() const { return m_more; }
    ThemedSpinner* toolbarSpinner() const { return m_busy; }
    const QList<ProjectContactRow*>& rows() const { return m_rows; }
    ProjectContactRow* rowOf(const QString& contactID) const;
    // The counters' texts as shown: "60 people", "56 nobody assigned" …
    QStringList counterTexts() const;
    ThemedLabel* emptyLabel() const { return m_empty; }
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuildRows();
    void rebuildPicker();
    void follow();

    QPointer<ProjectContactsTabModel> m_model;
    QLineEdit* m_search = nullptr;
    QComboBox* m_picker = nullptr;
    QCheckBox* m_waiting = nullptr;
    CardButton* m_import = nullptr;
    ThemedSpinner* m_busy = nullptr;
    QHBoxLayout* m_counters = nullptr;
    QList<ThemedLabel*> m_counterNumbers;
    QList<ThemedLabel*> m_counterWords;
    QList<QWidget*> m_counterCells;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_signIn = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_listPage = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    CardButton* m_more = nullptr;
    ThemedLabel* m_empty = nullptr;
    QWidget* m_emptyPage = nullptr;
    ThemedLabel* m_error = nullptr;
    QList<ProjectContactRow*> m_rows;
    bool m_shown = false;
};
