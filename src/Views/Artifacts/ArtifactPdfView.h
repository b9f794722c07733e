#pragma once

#include <QWidget>

class QPdfDocument;
class QPdfView;

// A PDF document's pages, one under the other, each as wide as the view.
class ArtifactPdfView : public QWidget {
    Q_OBJECT
public:
    explicit ArtifactPdfView(const QString& path, QWidget* parent = nullptr);

    QPdfDocument& document() const { return *m_document; }
    QPdfView& pages() const { return *m_pages; }

private:
    QPdfDocument* m_document = nullptr;
    QPdfView* m_pages = nullptr;
};
