/*
 * Keeps one preview dialog in step with the model's selection. Each artifactPreviewChanged runs
 * sync, which drops the current dialog and builds a new one if something is selected; a dialog
 * that finishes by itself clears the selection in the model.
 */
#include "Views/Transcript/ArtifactPreviewSheet.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"

#include <QDialog>
#include <QVBoxLayout>

ArtifactPreviewSheet::ArtifactPreviewSheet(MessageListModel& model, QWidget* host, RemoteImageStore* store)
    : QObject(host), m_model(model), m_host(host), m_store(store)
{
    connect(&m_model, &MessageListModel::artifactPreviewChanged, this, &ArtifactPreviewSheet::sync);
}

ArtifactPreviewSheet::~ArtifactPreviewSheet()
{
    // The dialog's parent is the host's window, not this object, so it would otherwise outlive it.
    // A dialog already gone reads as null, and deleting null does nothing.
    delete m_dialog.data();
}

QDialog* ArtifactPreviewSheet::dialog() const
{
    return m_dialog;
}

ChatArtifactPreviewView* ArtifactPreviewSheet::preview() const
{
    return m_preview;
}

void ArtifactPreviewSheet::sync()
{
    if (m_dialog) {
        QDialog* old = m_dialog;
        m_dialog = nullptr;
        // Must come before close(), which emits finished: the handler connected below would clear
        // the selection that this very call is about to present.
        old->disconnect(this);
        old->close();
        // Deletion waits for the event loop, as sync may be running inside the old dialog's own
        // finished signal.
        old->deleteLater();
    }
    const std::optional<ArtifactPreviewSelection>& selection = m_model.artifactPreview();
    if (!selection)
        return;
    std::unique_ptr<ArtifactPreviewModel> preview = m_model.makeArtifactPreview(*selection);
    if (!preview)
        return;
    auto* dialog = new QDialog(m_host ? m_host->window() : nullptr);
    dialog->setWindowTitle(ShownText::line(selection->artifact.name));
    dialog->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    m_preview = new ChatArtifactPreviewView(std::move(preview),
                                            ChatArtifactPreviewView::Style::sheet, false, {}, {}, m_store);
    column->addWidget(m_preview);
    dialog->setMinimumSize(560, 420);
    dialog->setMaximumSize(1400, 940);
    dialog->resize(980, 680);
    connect(dialog, &QDialog::finished, this, [this] { m_model.setArtifactPreview(std::nullopt); });
    m_dialog = dialog;
    dialog->open();
}
