/*
 * Shows a PDF file by giving a document owned by the view to a QPdfView, which has no parent until
 * the layout adds it to the view.
 */
#include "Views/Artifacts/ArtifactPdfView.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

ArtifactPdfView::ArtifactPdfView(const QString& path, QWidget* parent)
    : QWidget(parent)
    , m_document(new QPdfDocument(this))
    , m_pages(new QPdfView)
{
    m_document->load(path);
    m_pages->setDocument(m_document);
    m_pages->setPageMode(QPdfView::PageMode::MultiPage);
    m_pages->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_pages->setFrameShape(QFrame::NoFrame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages);
}
