#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QWidget>

#include <functional>

class ClampedLabel;
class SymbolButton;
class SymbolView;

// One material on a project's Materials tab, on one line: the link symbol for a link (its
// source exactly "link") or the paperclip, the name cut to one line, and at the end the
// open and remove buttons, which stay visible however long the name. The open button is
// inert for an address that may not be opened; removing asks nothing.
class ProjectMaterialsTabRow : public QWidget {
    Q_OBJECT
public:
    ProjectMaterialsTabRow(const ProjectFile& file, bool openable, std::function<void()> onOpen,
                           std::function<void()> onRemove, QWidget* parent = nullptr);

    const ProjectFile& file() const { return m_file; }
    QString symbol() const;
    ClampedLabel* nameLabel() const { return m_name; }
    SymbolButton* openButton() const { return m_open; }
    SymbolButton* removeButton() const { return m_remove; }

private:
    ProjectFile m_file;
    SymbolView* m_icon = nullptr;
    ClampedLabel* m_name = nullptr;
    SymbolButton* m_open = nullptr;
    SymbolButton* m_remove = nullptr;
};
