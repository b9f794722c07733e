#pragma once

#include <QWidget>

class SidePanelModel;
class SymbolButton;
class TokenLabel;

// The side panel beside the detail area while it has content. Here a plain panel that
// names the page it shows and closes with its "xmark" button; the browser, document
// previews and the live cloud browser come with the side panel's screens. The main
// window gives it its width (SidePanelWidth).
class SidePanelHost : public QWidget {
    Q_OBJECT
public:
    explicit SidePanelHost(SidePanelModel& model, QWidget* parent = nullptr);

    SidePanelModel& model() const { return m_model; }
    QString shownAddress() const;
    SymbolButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    SidePanelModel& m_model;
    TokenLabel* m_address;
    SymbolButton* m_close;
};
