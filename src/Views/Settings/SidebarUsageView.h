#pragma once

#include <QWidget>

#include <memory>

class OnScreenWatch;
class SidebarUsageModel;
class SymbolButton;
class ThemedLabel;

// The sidebar's account-wide monthly usage card, below the employee list: the amount used and
// the monthly allowance over a thin bar; while the first figures load, neutral bars in their
// place; without figures, why, with a retry button. It owns its model: the figures are read
// when the card comes on screen, every 60 seconds while it stays there, whenever the
// application becomes active and on retry.
class SidebarUsageView : public QWidget {
    Q_OBJECT
public:
    enum class Face { Usage, Loading, Error };

    explicit SidebarUsageView(std::unique_ptr<SidebarUsageModel> model, QWidget* parent = nullptr);
    ~SidebarUsageView() override;

    SidebarUsageModel& model() const { return *m_model; }
    Face face() const { return m_face; }
    // The face's parts, for tests and the gallery.
    QWidget* card() const { return m_card; }
    ThemedLabel* spentLabel() const { return m_spent; }
    ThemedLabel* limitLabel() const { return m_limit; }
    ThemedLabel* errorLabel() const { return m_errorText; }
    SymbolButton* retryButton() const { return m_retry; }

private:
    void sync();

    std::unique_ptr<SidebarUsageModel> m_model;
    OnScreenWatch* m_watch = nullptr;
    Face m_face = Face::Error;
    QWidget* m_card = nullptr;
    QWidget* m_usageFace = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_errorFace = nullptr;
    ThemedLabel* m_spent = nullptr;
    ThemedLabel* m_limit = nullptr;
    class UsageBar* m_bar = nullptr;
    ThemedLabel* m_errorText = nullptr;
    SymbolButton* m_retry = nullptr;
};
