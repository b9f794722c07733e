#pragma once

#include "Models/Contacts/CrmContact.h"
#include "Models/Contacts/ProjectContactsPage.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class CardButton;
class QMenu;
class ThemedLabel;

// One person of a project's people book: the name with the "waiting" badge and the assignment
// control, the role line, the outreach pulse with the dead channels, and the reach line (the
// e-mail, two profiles, the outreach summary and where the person came from). A profile is a
// link only when its address is a web address. The card changes nothing itself: it asks.
class ProjectContactRow : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        CrmContact contact;
        QList<ProjectContactsPage::Assignee> assignees;
        bool busy = false; // the contact's assignment is on its way
        bool operator==(const Inputs&) const = default;
    };

    explicit ProjectContactRow(Inputs inputs, const QDateTime& now = QDateTime::currentDateTime(),
                               QWidget* parent = nullptr);

    const Inputs& inputs() const { return m_inputs; }
    // The control's button when the menu is offered (null otherwise) and its menu.
    CardButton* assignButton() const { return m_assignButton; }
    QMenu* assignMenu() const { return m_assignMenu; }
    // The assigned label as faint text when no menu is offered (null otherwise).
    ThemedLabel* assignedLabel() const { return m_assignedLabel; }
    bool showsSpinner() const { return m_spinner != nullptr; }
    ThemedLabel* pulseLine() const { return m_pulse; }
    ThemedLabel* outreachLine() const { return m_outreach; }
    ThemedLabel* originNote() const { return m_origin; }
    bool hasBadge() const { return m_badge != nullptr; }
    // The shown profiles, in order; a link is a button.
    const QList<QWidget*>& handles() const { return m_handles; }
    const QList<QWidget*>& deadChannels() const { return m_dead; }

Q_SIGNALS:
    // Nobody when absent.
    void assignRequested(const std::optional<QString>& agentID);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* assignControl();

    Inputs m_inputs;
    CardButton* m_assignButton = nullptr;
    QMenu* m_assignMenu = nullptr;
    ThemedLabel* m_assignedLabel = nullptr;
    QWidget* m_spinner = nullptr;
    ThemedLabel* m_pulse = nullptr;
    ThemedLabel* m_outreach = nullptr;
    ThemedLabel* m_origin = nullptr;
    QWidget* m_badge = nullptr;
    QList<QWidget*> m_handles;
    QList<QWidget*> m_dead;
};
