#pragma once

#include "ViewModels/Contacts/ContactEditSheetModel.h"
#include "Views/Widgets/ThemedDialog.h"

#include <QList>
#include <QString>

#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class CardButton;
class SegmentedControl;
class ThemedLabel;

// The sheet in which the owner adds a contact to an employee's book ("New contact") or edits
// one ("Edit contact"): the contact's fields, its stage, its profiles, and Cancel beside Save,
// which Return presses. It shows its form (ContactEditSheetModel) and hands it what the owner
// types; it closes when a save answers true. Cancel closes at any time: a save that runs goes
// on to its end, which then touches nothing of the closed sheet.
class ContactEditSheet : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{460, 560};
    static inline const QString profilePlaceholder = QStringLiteral("@username or profile link");

    // The sheet keeps the form for its life.
    explicit ContactEditSheet(std::unique_ptr<ContactEditSheetModel> form, QWidget* parent = nullptr);
    ~ContactEditSheet() override;

    ContactEditSheetModel& form() const { return *m_form; }

    // The field under a label ("Name", "Company", "Title", "Email", "Phone", "Next action").
    QLineEdit* field(const QString& label) const;
    SegmentedControl* stageControl() const { return m_stageControl; }
    CardButton* addProfileButton() const { return m_addProfile; }
    // The profile rows' controls, by position.
    QList<QComboBox*> platformBoxes() const;
    QList<QLineEdit*> handleFields() const;
    QList<QAbstractButton*> removeButtons() const;
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void applyTheme() override;

private:
    struct Input {
        QString label;
        ContactEditSheetModel::Field field;
        QLineEdit* edit;
    };
    struct ProfileRow {
        QWidget* row;
        QComboBox* platform;
        QLineEdit* text;
        QAbstractButton* remove;
    };

    QLineEdit* input(const QString& label, ContactEditSheetModel::Field field, QWidget* form, QVBoxLayout* items);
    void sync();
    void rebuildProfiles();
    QCoro::Task<void> save();

    std::unique_ptr<ContactEditSheetModel> m_form;
    QList<Input> m_inputs;
    SegmentedControl* m_stageControl;
    CardButton* m_addProfile;
    QVBoxLayout* m_profileRows;
    QList<ProfileRow> m_rows;
    ThemedLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_save;
    Lifetime m_lifetime;
};
