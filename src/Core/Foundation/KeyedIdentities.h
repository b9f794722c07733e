#pragma once

#include <QStringList>

// The identities of a list kept by identity, made wherever the list is built: on the main
// thread for a short list (KeyedRows::distinct), beside the list itself off the main thread
// for a long one, so that the window only hands them to its column.
namespace KeyedIdentities {

// The identities in their order, a repeated one told apart by how often it came before; the
// first keeps its own.
QStringList distinct(const QStringList& identities);

} // namespace KeyedIdentities
