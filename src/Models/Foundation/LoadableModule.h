#pragma once

#include <QObject>
#include <QString>

// One of the app's own libraries that the app does not link but loads when it is first needed,
// so that a start pays neither for it nor for the libraries only it uses: a Qt plugin whose root
// object implements the module's factory interface (declared with Q_DECLARE_INTERFACE). It is
// found beside the app's core library, where the build and an installation both put it; it is
// loaded on the first call on the main thread and kept for the life of the process.
class LoadableModule {
public:
    // `fileName`: the library's file name, without a folder.
    explicit LoadableModule(QString fileName);

    // The module's factory, loading the module on the first call; nothing when it cannot be
    // loaded or holds no such factory (then errorString() says why). Later calls return
    // what the first one found.
    template <class Factory>
    Factory* factory()
    {
        return static_cast<Factory*>(load(qobject_interface_iid<Factory*>()));
    }

    // Whether a load has been tried, and whether it succeeded.
    bool attempted() const { return m_attempted; }
    bool isLoaded() const { return m_factory != nullptr; }
    QString errorString() const { return m_error; }

private:
    void* load(const char* interfaceId);

    QString m_fileName;
    void* m_factory = nullptr;
    QString m_error;
    bool m_attempted = false;
};
