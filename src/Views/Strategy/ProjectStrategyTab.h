#pragma once

#include <QPointer>
#include <QWidget>

class ProjectStrategyModel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class StrategyActiveCard;
class StrategyHistoryBlock;
class StrategyProposalCard;
class ThemedLabel;
class ThemedSpinner;

// A project's Strategy tab, on the model kept with the project's screen. The first of: the
// sign-in note when the owner is signed out, a spinner while the first read runs, the strategy
// (the proposal waiting, the version in force or the empty card, the earlier versions), the
// empty card; and under it the error line. Reads the strategy each time it comes on screen.
// Whether the document and the earlier versions are open is the tab's own: a tab made again
// starts with both closed.
class ProjectStrategyTab : public QWidget {
    Q_OBJECT
public:
    explicit ProjectStrategyTab(ProjectStrategyModel* model, QWidget* parent = nullptr);
    ~ProjectStrategyTab() override;

    enum class Page { SignIn, Loading, Strategy, Empty };
    Page page() const;

    StrategyProposalCard* proposalCard() const { return m_proposal; }
    StrategyActiveCard* activeCard() const { return m_active; }
    StrategyHistoryBlock* historyBlock() const { return m_history; }
    // The empty card inside the strategy's column (a state with neither version nor proposal).
    QWidget* columnEmptyCard() const { return m_columnEmpty; }
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void follow();

    QPointer<ProjectStrategyModel> m_model;
    QStackedLayout* m_pages;
    QWidget* m_signIn;
    QWidget* m_loading;
    QScrollArea* m_scroll;
    QWidget* m_empty;
    ThemedLabel* m_error;
    QVBoxLayout* m_column = nullptr;
    StrategyProposalCard* m_proposal = nullptr;
    StrategyActiveCard* m_active = nullptr;
    StrategyHistoryBlock* m_history = nullptr;
    QWidget* m_columnEmpty = nullptr;
    bool m_showDocument = false;
    bool m_showHistory = false;
    bool m_shown = false;
};
