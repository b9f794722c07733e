#pragma once

#include <QObject>
#include <QPointer>

class ChatArtifactPreviewView;
class MessageListModel;
class QDialog;
class QWidget;
class RemoteImageStore;

// Presents the chat's artifact preview as a window-modal sheet over the chat: one sheet per
// selection of the message list's `artifactPreview`, closed when the selection is cleared;
// closing the sheet ("Done") clears the selection.
class ArtifactPreviewSheet : public QObject {
    Q_OBJECT
public:
    ArtifactPreviewSheet(MessageListModel& model, QWidget* host, RemoteImageStore* store = nullptr);
    ~ArtifactPreviewSheet() override;

    QDialog* dialog() const;
    ChatArtifactPreviewView* preview() const;

private:
    void sync();

    MessageListModel& m_model;
    QWidget* m_host;
    RemoteImageStore* m_store;
    QPointer<QDialog> m_dialog;
    QPointer<ChatArtifactPreviewView> m_preview;
};
