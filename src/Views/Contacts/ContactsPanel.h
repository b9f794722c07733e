#pragma once

#include "Models/Contacts/CrmContact.h"
#include "Views/Contacts/ContactEditSheet.h"
#include "Views/Contacts/ContactImportSheet.h"
#include "Views/Widgets/CardButton.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ChipButton;
class ContactDetailView;
class ContactsViewModel;
class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// One employee's contact book in the chat header's Contacts pill: the search field (searched on
// Return or by its clear button, never while typing), the source chips (every press reloads,
// the active chip's too), the count line, "Add" and "Import file", then the content (the sign-in
// text, the open contact, the first load's spinner, the cards with "Load more", or the empty
// texts) and the error line at its foot. It holds no data: the book (kept with the chat's
// screen) holds the list and the open contact, and every time the panel comes on screen it
// binds the employee and reloads. Its sheets open over the main window.
class ContactsPanel : public QWidget {
    Q_OBJECT
public:
    enum class Content { signIn, detail, loading, list, emptyBook, noMatch };
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString noMatchText = QStringLiteral("Nobody matches this filter.");
    static inline const QString searchPlaceholder = QStringLiteral("Search people\u2026");

    ContactsPanel(std::shared_ptr<ContactsViewModel> book, QString agentID, QString agentName,
                  QWidget* parent = nullptr);
    ~ContactsPanel() override;

    ContactsViewModel& book() const { return *m_book; }

    // "80 of 245 people", "245 people", "" without contacts.
    static QString countLine(qsizetype shown, qint64 total);
    static QString emptyBookText(const QString& agentName);
    // Which content the book's state shows now: the first of the sign-in text, the open
    // contact, the first load's spinner (only while nothing is listed), the list, the empty
    // book (query and source both empty, typed or not) and the no-match text that holds.
    struct ContentInputs {
        bool needsLogin = false;
        bool detailOpen = false;
        bool isLoading = false;
        bool hasContacts = false;
        bool queryEmpty = true;
        bool sourceEmpty = true;
    };
    static Content contentFor(const ContentInputs& in);
    static Content contentFor(const ContactsViewModel& book);

    QLineEdit* searchField() const { return m_search; }
    QAbstractButton* clearButton() const { return m_clear; }
    // The chip with this label ("All", "From work", "Added by you", "Imported").
    ChipButton* chip(const QString& label) const;
    ThemedLabel* countLabel() const { return m_count; }
    QAbstractButton* addButton() const { return m_add; }
    QAbstractButton* importButton() const { return m_import; }
    Content content() const { return m_content; }
    ThemedLabel* placeholder() const { return m_placeholder; }
    ContactDetailView* detailView() const { return m_detail; }
    // The cards shown, in order.
    QList<QAbstractButton*> cards() const;
    // Shown while there is a next page; hidden while it loads (a spinner stands there).
    QAbstractButton* loadMoreButton() const { return m_loadMore; }
    QWidget* loadMoreRow() const { return m_moreRow; }
    QScrollArea* listArea() const { return m_list; }
    ThemedLabel* errorLine() const { return m_error; }
    ContactEditSheet* addSheet() const { return m_addSheet; }
    ContactImportSheet* importSheet() const { return m_importSheet; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void rebuildCards();
    void openAdd();
    void openImport();

    std::shared_ptr<ContactsViewModel> m_book;
    QString m_agentID;
    QString m_agentName;
    QLineEdit* m_search;
    QAbstractButton* m_clear;
    QList<ChipButton*> m_chips;
    ThemedLabel* m_count;
    CardButton* m_add;
    CardButton* m_import;
    ThemedSpinner* m_busy;
    Content m_content = Content::loading;
    ThemedLabel* m_placeholder;
    ContactDetailView* m_detail;
    QWidget* m_firstLoad;
    QScrollArea* m_list;
    QVBoxLayout* m_cards;
    QList<QAbstractButton*> m_cardButtons;
    QList<CrmContact> m_built;
    bool m_builtOnce = false;
    QAbstractButton* m_loadMore;
    ThemedSpinner* m_moreSpinner;
    QWidget* m_moreRow;
    ThemedLabel* m_error;
    QPointer<ContactEditSheet> m_addSheet;
    QPointer<ContactImportSheet> m_importSheet;
};
