#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class ArtifactTypeChips;
class ChatArtifactsPanelModel;
class ChatArtifactsPanelRow;
class QLabel;
class QScrollArea;

// The "Artifacts" popover of a chat, in the tool panel frame (380 wide): "Scanning chat…"
// until the messages are scanned, then either the empty sentence or the type chips (only
// with two types or more) over a list, at most 280 tall, of the chat's artifacts followed
// by the shelf files no artifact stands for. Shelf files whose address does not read draw
// no row. The panel shares its model with the chat's screen, which keeps it between
// showings (its type filter too); the panel starts it the first time it is shown.
class ChatArtifactsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 380;
    static constexpr int listMaxHeight = 280;
    static inline const QString titleText = QStringLiteral("Artifacts");
    static inline const QString subtitleText = QStringLiteral("Sites, files and documents from this chat.");

    explicit ChatArtifactsPanel(std::shared_ptr<ChatArtifactsPanelModel> model, QWidget* parent = nullptr);
    ~ChatArtifactsPanel() override;

    ChatArtifactsPanelModel& model() const { return *m_model; }
    // What shows now; null when it does not.
    QLabel* statusLabel() const { return m_status; }
    ArtifactTypeChips* chips() const { return m_chips; }
    QScrollArea* list() const { return m_list; }
    // The rows shown, artifacts first.
    const QList<ChatArtifactsPanelRow*>& rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    std::shared_ptr<ChatArtifactsPanelModel> m_model;
    QWidget* m_content = nullptr;
    QPointer<QWidget> m_body;
    QLabel* m_status = nullptr;
    ArtifactTypeChips* m_chips = nullptr;
    QScrollArea* m_list = nullptr;
    QList<ChatArtifactsPanelRow*> m_rows;
};
