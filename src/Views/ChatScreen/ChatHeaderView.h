#pragma once

#include "ViewModels/ChatScreen/ChatScreenModel.h"

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class HeaderPillButton;
class HeaderPillPanel;
class QAbstractButton;
class ToolPopover;
class QHBoxLayout;
class QLabel;
class TokenLabel;

// The top band of the chat screen, in one row: the chat's avatar and name, an employee's
// connection pills (Email, Phone, Services), the pills that open the employee's or the
// team's panels in popovers below them (Memory, Artifacts, Contacts, Calendar, Metrics: framed
// panels with the chat's name under their title, the artifacts list bare), a team's
// roster (six members, three in the compact row, then "+N"), "thinking…" while a reply
// is awaited, a worker's Run control, the Live pill while the employee has a live
// cloud-browser session, and the Browser pill (Ctrl+T). The full row shows when it fits the
// width, else the compact one, whose pills show their symbols alone. Where even the compact
// row does not fit, the name is cut first and then the pills before the flexible space, the
// last first, move into a "More" pill's menu, whose entries open the same popovers under the
// "More" pill: no pill is ever drawn narrower than it is. The header holds no state: it is
// rebuilt from the screen's, an open popover staying open across it.
class ChatHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rosterShown = 6;
    static constexpr int compactRosterShown = 3;
    static constexpr int leadingInset = 20;
    static constexpr int collapsedSidebarInset = 172;
    static inline const QString thinkingText = QStringLiteral("thinking\u2026");
    // What a pill's popover says while the panel behind it is still to come.
    static inline const QString panelPendingText = QStringLiteral("This panel comes in a later version.");

    // Makes a panel of one employee (its identifier and name): the memory panel shown in the
    // Memory pill's popover, the schedule in the Calendar pill's, the spend in the Metrics
    // pill's. Without one the popover says the panel comes later.
    using AgentPanelMaker = std::function<QWidget*(const QString& agentId, const QString& agentName)>;
    using MemoryPanelMaker = AgentPanelMaker;
    // Makes the memory panel of a team over its members, for a team chat's Memory pill.
    using TeamMemoryPanelMaker = std::function<QWidget*(const QList<ChatScreenModel::RosterEntry>& members)>;

    explicit ChatHeaderView(ChatScreenModel& screen, QWidget* parent = nullptr);
    ~ChatHeaderView() override;

    // The main window's sidebar is collapsed: the row starts further right.
    void setSidebarCollapsed(bool collapsed);
    int leadingMargin() const;

    bool isCompact() const { return m_compact; }
    // The pill with this label in the row shown; null when it is not there.
    QAbstractButton* pill(const QString& label) const;
    // The same, when it opens a panel.
    HeaderPillPanel* panelPill(const QString& label) const;
    QList<QAbstractButton*> rosterButtons() const;
    // "+N" when more members than shown; null otherwise.
    QLabel* rosterCounter() const;
    TokenLabel* titleLabel() const;
    TokenLabel* thinkingLabel() const;
    // The popover open now, if any.
    ToolPopover* popover() const;
    // The compact row's "More" pill, shown while some of its pills do not fit; the labels of
    // those pills, in row order, are its menu's entries.
    HeaderPillButton* overflowPill() const { return m_overflow; }
    QStringList overflowLabels() const;
    // Does what the pill with this label in the "More" menu does.
    void openOverflowEntry(const QString& label);

    void setMemoryPanelMaker(MemoryPanelMaker make) { m_makeMemoryPanel = std::move(make); }
    void setTeamMemoryPanelMaker(TeamMemoryPanelMaker make) { m_makeTeamMemoryPanel = std::move(make); }
    void setCalendarPanelMaker(AgentPanelMaker make) { m_makeCalendarPanel = std::move(make); }
    void setMetricsPanelMaker(AgentPanelMaker make) { m_makeMetricsPanel = std::move(make); }
    // The Phone pill's panel, framed by itself; without one the pill's popover says it comes later.
    void setPhonePanelMaker(AgentPanelMaker make) { m_makePhonePanel = std::move(make); }
    void setEmailPanelMaker(AgentPanelMaker make) { m_makeEmailPanel = std::move(make); }
    void setServicesPanelMaker(AgentPanelMaker make) { m_makeServicesPanel = std::move(make); }
    // The Contacts pill's panel: the employee's contact book.
    void setContactsPanelMaker(AgentPanelMaker make) { m_makeContactsPanel = std::move(make); }

    // Builds the rows again from the screen's state.
    void rebuild();
    // The Browser pill follows what the side panel shows.
    void refreshBrowserPill();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildRow(bool compact);
    // A pill whose popover holds what `make` builds when it opens.
    HeaderPillPanel* addPanelPill(QHBoxLayout* row, bool compact, const QString& symbol, const QString& label,
                                  std::function<QWidget*()> make);
    // A pill whose popover is a framed panel titled with its label, over the chat's name.
    void addFramedPill(QHBoxLayout* row, bool compact, const QString& symbol, const QString& label, QSize size,
                       std::function<QWidget*()> content);
    void addConnectionControls(QHBoxLayout* row, bool compact);
    void addRoster(QHBoxLayout* row, bool compact);
    HeaderPillButton* makePill(const QString& symbol, const QString& label, bool compact);
    // What the Memory pill frames: the employee's or the team's panel, else a note.
    QWidget* makeMemoryContent() const;
    // What an employee's pill frames: the panel `make` builds for the chat's employee, else a note.
    QWidget* makeAgentContent(const AgentPanelMaker& make) const;
    // The note of a panel that comes in a later version.
    static QWidget* pendingNote();
    // The open popovers of the rows about to go, handed to the same pills of the new rows.
    void handOverPopovers(QWidget* oldFull, QWidget* oldCompact, QAbstractButton* oldOverflow);
    void chooseRow();
    // Moves as few of the compact row's pills into the "More" menu as it takes to fit.
    void fitCompactRow(int available);
    void showOverflowMenu();
    // A pill of the compact row that may move into the "More" menu, and what it does there.
    void addOverflowable(QAbstractButton* pill, const QString& symbol, std::function<void(QWidget* anchor)> open);

    ChatScreenModel& m_screen;
    QWidget* m_full = nullptr;
    QWidget* m_compactRow = nullptr;
    struct Overflowable {
        QPointer<QAbstractButton> pill;
        QString symbol;
        std::function<void(QWidget* anchor)> open;
    };
    QList<Overflowable> m_overflowable;
    HeaderPillButton* m_overflow = nullptr;
    bool m_compact = false;
    bool m_sidebarCollapsed = false;
    MemoryPanelMaker m_makeMemoryPanel;
    TeamMemoryPanelMaker m_makeTeamMemoryPanel;
    AgentPanelMaker m_makeCalendarPanel;
    AgentPanelMaker m_makeMetricsPanel;
    AgentPanelMaker m_makePhonePanel;
    AgentPanelMaker m_makeEmailPanel;
    AgentPanelMaker m_makeServicesPanel;
    AgentPanelMaker m_makeContactsPanel;
};
