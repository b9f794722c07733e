#pragma once

#include <QWidget>

// The thin bar along the top of the browser's page while it loads, filled in the accent
// colour to the page's progress; a load that reported nothing yet still shows a sliver.
class BrowserProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr double minimumShown = 0.02;
    static constexpr int barHeight = 3;

    explicit BrowserProgressBar(QWidget* parent = nullptr);

    // The fraction drawn for a progress of 0 to 1: never under minimumShown.
    static double shown(double progress);
    void setProgress(double progress);
    double value() const { return shown(m_progress); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress = 0;
};
