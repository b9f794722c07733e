#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QString>
#include <QUrl>

#include <optional>

class SidePanelModel;

// How a project's material opens, wherever it is listed: only when its address, a relative
// one taken against `service`, is an http or https address with a host; in the side panel
// when there is one, else with the desktop's opener. Any other address opens nothing.
namespace ProjectMaterialOpening {

std::optional<QUrl> address(const ProjectFile& file, const QUrl& service);
// Whether it went anywhere.
bool open(const ProjectFile& file, SidePanelModel* sidePanel, const QUrl& service);
// The same for any named address of the project (a knowledge-base source, say).
bool open(const QString& name, const QString& url, SidePanelModel* sidePanel, const QUrl& service);

} // namespace ProjectMaterialOpening
