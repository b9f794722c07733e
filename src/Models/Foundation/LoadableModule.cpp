#include "Models/Foundation/LoadableModule.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <dlfcn.h>

#include <utility>

namespace {

// The folder of the library this code is in.
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

LoadableModule::LoadableModule(QString fileName)
    : m_fileName(std::move(fileName))
{
}

void* LoadableModule::load(const char* interfaceId)
{
    if (m_attempted)
        return m_factory;
    m_attempted = true;
    QPluginLoader loader(QDir(ownFolder()).filePath(m_fileName));
    QObject* instance = loader.instance();
    m_factory = instance ? instance->qt_metacast(interfaceId) : nullptr;
    if (!m_factory)
        m_error = instance ? QStringLiteral("%1 does not hold %2").arg(loader.fileName(), QLatin1String(interfaceId))
                           : loader.errorString();
    return m_factory;
}
