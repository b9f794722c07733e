#pragma once

#include "Views/Widgets/OrvCapsuleButton.h"

#include <functional>

class ThemedSpinner;

// The save button of the employee forms: a capsule 32 points high in `ink`, the title in
// `inkText`, Inter 12.5 semibold, 18 points in from either end. While busy it shows a small
// spinner and "Saving…" instead of its title and takes no clicks; it is enabled whenever it
// is not busy (a holder may disable it besides, and it is then drawn dimmed). A click runs
// the action.
class SettingsPrimaryButton : public OrvCapsuleButton {
    Q_OBJECT
public:
    static inline const QString busyText = QStringLiteral("Saving…");
    static constexpr int capsuleHeight = 32;
    static constexpr int sidePadding = 18;
    static constexpr int spacing = 7;
    static constexpr int spinnerSide = 12;

    SettingsPrimaryButton(const QString& title, bool busy, std::function<void()> action, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    ThemedSpinner* spinner() const { return m_spinner; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width of what the capsule holds now.
    int contentWidth() const;
    void placeSpinner();

    QString m_title;
    bool m_busy = false;
    std::function<void()> m_action;
    ThemedSpinner* m_spinner;
};
