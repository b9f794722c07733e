#pragma once

#include <QWidget>

class ChatArtifactPreviewView;
class SidePanelModel;
class SymbolButton;
class TokenLabel;

// The side panel beside the detail area while it has content. A page is named by its
// address and closes with the "xmark" button (the browser and the live cloud browser come
// with the side panel's screens); a document shows in the artifact preview's panel style,
// one preview per document. The main
// window gives it its width (SidePanelWidth).
class SidePanelHost : public QWidget {
    Q_OBJECT
public:
    explicit SidePanelHost(SidePanelModel& model, QWidget* parent = nullptr);

    SidePanelModel& model() const { return m_model; }
    QString shownAddress() const;
    SymbolButton* closeButton() const { return m_close; }
    // The preview of the document shown; null for a page.
    ChatArtifactPreviewView* preview() const { return m_preview; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    SidePanelModel& m_model;
    TokenLabel* m_address;
    QWidget* m_header = nullptr;
    ChatArtifactPreviewView* m_preview = nullptr;
    QString m_previewIdentity;
    SymbolButton* m_close;
};
