#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Picks local files for a view: the addresses of the files chosen, or none when the owner
// cancels (a Qt file dialog reports a cancel as an empty selection, so a cancel calls
// nothing further). Views hold one, so that a test can stand in for the dialog.
using FilePicker = std::function<QList<QUrl>(QWidget* parent)>;

namespace FilePickers {

// The desktop's file dialog over `parent` for any number of existing files of any type,
// titled `title`, its accept button labelled `acceptLabel` (where the dialog lets the
// application name it). The dialog goes with its parent, should the parent go while it is
// open; the selection is then none.
FilePicker anyFiles(QString title, QString acceptLabel);

// The same dialog offering the name filters `nameFilters` ("Text (*.txt);;All files (*)"),
// the first one chosen at the start.
FilePicker files(QString title, QString acceptLabel, QString nameFilters);

// The same dialog for one existing file.
FilePicker oneFile(QString title, QString acceptLabel, QString nameFilters);

} // namespace FilePickers
