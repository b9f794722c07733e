#pragma once

#include "Views/Settings/SettingsScaffold.h"

#include <QHash>
#include <QList>

class CardButton;
class EmailDomainCard;
class EmailDomainsModel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SettingsBlock;
class SettingsButtonRow;
class SettingsCard;
class SettingsInfoCard;
class SettingsLoadingCard;
class ThemedLabel;

// The settings window's "Sending domain" page: the sign-in card alone when the list was
// refused; the progress card while the first list comes; else the empty-state card when there
// is no domain, one card per domain, and the add card (the "Add a sending domain" row, or the
// form with its field, "Add domain" and "Cancel"); last the page's failure line. Every showing
// reads the list again, and leaving the page ends that read (writes go on at the service).
// Domain cards are kept by id: a change remakes only the cards whose domain, unfolded records
// or busy state changed, so a reload that changes nothing rebuilds nothing.
class EmailDomainsSettingsView : public SettingsScaffold {
    Q_OBJECT
public:
    static constexpr auto signInText = "Sign in from the main window first.";
    static constexpr auto emptyText = "No sending domain yet. Until you add one, mail goes out from the platform address.";

    // Adopts the model.
    explicit EmailDomainsSettingsView(EmailDomainsModel* model, QWidget* parent = nullptr);

    EmailDomainsModel& model() const { return *m_model; }
    SettingsInfoCard* signInCard() const { return m_signIn; }
    SettingsLoadingCard* loadingCard() const { return m_loadingCard; }
    SettingsInfoCard* emptyCard() const { return m_empty; }
    QList<EmailDomainCard*> cards() const;
    EmailDomainCard* cardFor(const QString& domainID) const;
    SettingsCard* addCard() const { return m_addCard; }
    SettingsButtonRow* addRow() const { return m_addRow; }
    QWidget* addForm() const { return m_form; }
    QLineEdit* domainField() const { return m_field; }
    QPushButton* addButton() const { return m_add; }
    CardButton* cancelButton() const { return m_cancel; }
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    void syncCards();

    EmailDomainsModel* m_model;
    SettingsInfoCard* m_signIn;
    SettingsLoadingCard* m_loadingCard;
    SettingsInfoCard* m_empty;
    QWidget* m_domainColumn;
    QVBoxLayout* m_domainBlocks;
    QHash<QString, SettingsBlock*> m_blocks;
    SettingsCard* m_addCard;
    SettingsButtonRow* m_addRow;
    QWidget* m_form;
    QLineEdit* m_field;
    QPushButton* m_add;
    CardButton* m_cancel;
    ThemedLabel* m_error;
};
