#pragma once

#include <QString>

// Keeps the process off the outside network: requests to loopback hosts go direct, every
// other request is sent to a proxy that refuses at once, so it fails at once, without a
// name lookup. For the test programs and the offscreen gallery, which talk only to the
// loopback stand-in and must not depend on (or wait for) anything beyond it.
namespace LoopbackOnlyNetwork {
void install();
bool isLoopbackHost(const QString& host);
} // namespace LoopbackOnlyNetwork
