#pragma once

#include "Core/Foundation/Lifetime.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class ChatToolPanel;
class QAbstractButton;
#include <QLabel>
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class TeamBudgetBar;
class TeamMenuViewModel;
class ToolStatusStrip;

// The "Budget & usage" popover of a team chat: this month's spend against the team's
// monthly budget, a field to set or remove the budget in ◆ tokens with its Save button,
// and each member's cost. Everything it shows lives in the team's model.
//
// When shown it loads the team settings, then the usage, then fills the field once from
// the stored budget. The field and Save stay disabled until they are filled from loaded
// settings (a save must not write over a budget it never saw) and while a save runs; a
// failed load offers "Retry". Only Save saves: Return in the field does nothing.
class TeamBudgetPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString titleText = QStringLiteral("\u25C6 Monthly budget");
    static inline const QString noLimitText = QStringLiteral("No monthly limit");
    static inline const QString loadingUsageText = QStringLiteral("Loading usage\u2026");
    static inline const QString noUsageText = QStringLiteral("No usage recorded yet.");

    TeamBudgetPanel(TeamMenuViewModel& vm, QString draft = {}, bool seeded = false, QWidget* parent = nullptr);
    ~TeamBudgetPanel() override;

    QLineEdit* field() const { return m_field; }
    QAbstractButton* saveButton() const { return m_save; }
    QLabel* spentLabel() const { return m_spent; }
    QLabel* limitLabel() const { return m_limit; }
    TeamBudgetBar* bar() const { return m_bar; }
    QLabel* usageTotalLabel() const { return m_total; }
    // The usage body now shown: the loading row, the member rows or the empty text.
    QWidget* usageBody() const;
    QWidget* loadingRow() const { return m_loading; }
    QWidget* emptyUsage() const { return m_empty; }
    // The member rows' two texts each, in order.
    QList<QPair<QString, QString>> usageRows() const;
    ToolStatusStrip* statusStrip() const { return m_strip; }

    // Loads what the panel shows; the panel's showing starts it once.
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void syncUsage();
    void save();
    void seed();
    // A load failed that "Retry" can repeat.
    bool offerRetry() const;

    TeamMenuViewModel& m_vm;
    bool m_seeded;
    bool m_started = false;
    bool m_loadRunning = false;
    ChatToolPanel* m_frame = nullptr;
    QLabel* m_spent = nullptr;
    QLabel* m_limit = nullptr;
    TeamBudgetBar* m_bar = nullptr;
    QLineEdit* m_field = nullptr;
    QAbstractButton* m_save = nullptr;
    QLabel* m_total = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_members = nullptr;
    QVBoxLayout* m_memberRows = nullptr;
    QLabel* m_empty = nullptr;
    ToolStatusStrip* m_strip = nullptr;
    Lifetime m_lifetime;
};
