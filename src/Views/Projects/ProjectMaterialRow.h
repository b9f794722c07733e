#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QWidget>

class ClampedLabel;
class ProjectMaterialsModel;
class SymbolButton;
class SymbolView;
class ThemedLabel;

// One material in the overview's materials card: a link or paperclip symbol, the name on
// one line, the size of a stored file when the service sent it, and the open button, which
// stays inert for an address that may not be opened.
class ProjectMaterialRow : public QWidget {
    Q_OBJECT
public:
    ProjectMaterialRow(const ProjectFile& file, ProjectMaterialsModel& model, QWidget* parent = nullptr);

    const ProjectFile& file() const { return m_file; }
    QString symbol() const;
    QString name() const;
    // The size shown; empty when none shows.
    QString sizeText() const;
    SymbolButton* openButton() const { return m_open; }

private:
    ProjectFile m_file;
    SymbolView* m_icon = nullptr;
    ClampedLabel* m_name = nullptr;
    ThemedLabel* m_size = nullptr;
    SymbolButton* m_open = nullptr;
};
