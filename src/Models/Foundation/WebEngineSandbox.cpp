#include "Models/Foundation/WebEngineSandbox.h"

#include <QtGlobal>

#include <unistd.h>

namespace {

constexpr char variable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char noSandbox[] = "--no-sandbox";

} // namespace

namespace WebEngineSandbox {

QByteArray switches(const QByteArray& flags, bool root)
{
    if (!root || flags.simplified().split(' ').contains(QByteArray(noSandbox)))
        return flags;
    return (flags.trimmed() + ' ' + noSandbox).trimmed();
}

void decideForThisProcess()
{
    const QByteArray flags = qgetenv(variable);
    const QByteArray decided = switches(flags, geteuid() == 0);
    if (decided != flags)
        qputenv(variable, decided);
}

} // namespace WebEngineSandbox
