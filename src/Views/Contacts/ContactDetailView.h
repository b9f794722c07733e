#pragma once

#include "Models/Contacts/ContactDetail.h"
#include "Models/Contacts/CrmContactHandle.h"
#include "Views/Contacts/ContactEditSheet.h"
#include "Views/Widgets/AlertBox.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

class ContactsViewModel;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class ThemedSpinner;

// One contact of the book in place of the list: the back button, the spinner while its history
// comes, Edit, who the person is, how to reach them, their profiles (a link only for an http(s)
// address), their history and "Archive contact". It reads the book's open detail and loading flag
// and calls the book: back closes the detail, the edit sheet saves through the book, and the
// archive confirmation archives through it. Its sheet and confirmation open over the main window;
// a save or an archive goes on when the view goes.
class ContactDetailView : public QWidget {
    Q_OBJECT
public:
    static inline const QString backText = QStringLiteral("All contacts");
    static inline const QString archiveTitle = QStringLiteral("Archive this contact?");
    static inline const QString archiveMessage
        = QStringLiteral("It disappears from the list and from what the employee reads. History stays.");

    explicit ContactDetailView(ContactsViewModel& book, QWidget* parent = nullptr);
    ~ContactDetailView() override;

    // Whether a field row shows this value: present, with more than spaces and tabs.
    static bool showsField(const std::optional<QString>& value);
    // Where a profile row links: its address when that is an absolute http(s) address with a
    // host; none otherwise (the handle is then plain text).
    static std::optional<QUrl> profileLink(const CrmContactHandle& handle);

    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* editButton() const { return m_edit; }
    QAbstractButton* archiveButton() const { return m_archive; }
    ThemedSpinner* spinner() const { return m_spinner; }
    // The labels of the shown field rows, in order.
    QStringList fieldLabels() const;
    // The history's summaries, in order; the heading is there only with some.
    QStringList historySummaries() const;
    bool showsHistoryHeading() const;
    // The profile rows' handles, in order: a button for a link, else a label.
    QList<QWidget*> profileHandles() const;
    ContactEditSheet* editSheet() const { return m_sheet; }
    AlertBox* archiveBox() const { return m_box; }

    // Builds again from the book's open detail.
    void sync();

private:
    void openEditor();
    void confirmArchive();

    ContactsViewModel& m_book;
    std::optional<ContactDetail> m_shown;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    QAbstractButton* m_back;
    QAbstractButton* m_edit;
    QAbstractButton* m_archive = nullptr;
    ThemedSpinner* m_spinner;
    QPointer<ContactEditSheet> m_sheet;
    QPointer<AlertBox> m_box;
};
