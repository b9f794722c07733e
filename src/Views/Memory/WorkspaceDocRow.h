#pragma once

#include "Models/Memory/MemoryDocSelection.h"
#include "Models/Memory/WorkspaceDoc.h"
#include "Views/Memory/MemoryRowCard.h"

#include <functional>

class QLabel;

// One read-only document of the workspace profile: its emoji, its title (wrapped) over the
// body on one line, and a chevron. A click anywhere opens it in the document sheet.
class WorkspaceDocRow : public MemoryRowCard {
    Q_OBJECT
public:
    WorkspaceDocRow(WorkspaceDoc doc, std::function<void(const MemoryDocSelection&)> openDocument,
                    QWidget* parent = nullptr);

    const WorkspaceDoc& doc() const { return m_doc; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* previewLabel() const { return m_preview; }

private:
    WorkspaceDoc m_doc;
    QLabel* m_title = nullptr;
    QLabel* m_preview = nullptr;
};
