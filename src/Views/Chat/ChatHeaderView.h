#pragma once

#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

class ChatScreenModel;
class HeaderPillButton;
class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class TokenLabel;

// The top band of the chat screen, in one row: the chat's avatar and name, an employee's
// connection pills (Email, Phone, Services), the pills that open the employee's or the
// team's panels as popovers (Memory, Artifacts, Contacts, Calendar, Metrics), a team's
// roster (six members, three in the compact row, then "+N"), "thinking…" while a reply
// is awaited, a worker's Run control, the Live pill while the employee has a live
// cloud-browser session, and the Browser pill (Ctrl+T). The full row shows when it fits the width, else the compact one, whose pills
// show their symbols alone. The header holds no state: it is rebuilt from the screen's.
class ChatHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rosterShown = 6;
    static constexpr int compactRosterShown = 3;
    static constexpr int leadingInset = 20;
    static constexpr int collapsedSidebarInset = 172;
    static inline const QString thinkingText = QStringLiteral("thinking\u2026");
    // The panels behind these pills come with their own screens; until then a popover
    // says so.
    static inline const QString panelPendingText = QStringLiteral("This panel comes in a later version.");

    explicit ChatHeaderView(ChatScreenModel& screen, QWidget* parent = nullptr);
    ~ChatHeaderView() override;

    // The main window's sidebar is collapsed: the row starts further right.
    void setSidebarCollapsed(bool collapsed);
    int leadingMargin() const;

    bool isCompact() const { return m_compact; }
    // The pill with this label in the row shown; null when it is not there.
    HeaderPillButton* pill(const QString& label) const;
    QList<QAbstractButton*> rosterButtons() const;
    // "+N" when more members than shown; null otherwise.
    QLabel* rosterCounter() const;
    TokenLabel* titleLabel() const;
    TokenLabel* thinkingLabel() const;
    // The popover open now, if any.
    QFrame* popover() const { return m_popover; }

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
    void addPanelPill(QHBoxLayout* row, bool compact, const QString& symbol, const QString& label, QSize size);
    void addConnectionControls(QHBoxLayout* row, bool compact);
    void addRoster(QHBoxLayout* row, bool compact);
    HeaderPillButton* makePill(const QString& symbol, const QString& label, bool compact);
    void openPopover(QWidget* anchor, const QString& title, const QString& subtitle, QSize size);
    // The "Artifacts" pill: a fresh artifacts panel, as tall as its content.
    void openArtifacts(QWidget* anchor);
    // Shows `content` in a popover under `anchor`: `size` when given, else the content's own.
    QFrame* showPopover(QWidget* content, QWidget* anchor, std::optional<QSize> size);
    void closePopover();
    void chooseRow();

    ChatScreenModel& m_screen;
    QWidget* m_full = nullptr;
    QWidget* m_compactRow = nullptr;
    bool m_compact = false;
    bool m_sidebarCollapsed = false;
    QPointer<QFrame> m_popover;
};
