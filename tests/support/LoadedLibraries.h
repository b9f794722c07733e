#pragma once

#include <QByteArray>
#include <QFile>

// Whether a library whose file name holds `name` ("libQt6Pdf") is loaded into this process
// now, read from the process's own memory map.
inline bool libraryLoaded(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
