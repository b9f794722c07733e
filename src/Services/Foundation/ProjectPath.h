#pragma once

#include <QString>
#include <QStringView>

// The address of one project on the service ("api/v2/projects/<slug>", the slug encoded as one
// path segment), under which every feature that works on a project asks for its part: the
// project itself, its goals, runs, knowledge and memory.
QString projectPath(QStringView slug);
