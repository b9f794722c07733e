#include "App/Shell/OrvaneApp.h"
#include "Core/Foundation/Config.h"
#include "TestSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTest>

namespace {

// The keys of the entry's main group.
QHash<QString, QString> desktopEntry(const QString& path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); inEntry && equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

} // namespace

// The desktop matches the app's windows to the desktop entry that installing it puts in the
// menus: by the windows' class (X11) or the desktop file's name (Wayland). Both have to be
// what the entry says, or the running app shows up as an unknown program beside its launcher.
class TestOrvaneAppDesktopEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEntryNamesTheApplicationAsItNamesItself()
    {
        OrvaneApp::nameApplication();
        QCOMPARE(QGuiApplication::desktopFileName(), OrvaneApp::desktopFileName);

        const auto entry = desktopEntry(repositoryFile(QStringLiteral("packaging/%1.desktop").arg(OrvaneApp::desktopFileName)));
        QVERIFY(!entry.isEmpty());
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QGuiApplication::applicationName());
        QCOMPARE(entry.value(QStringLiteral("Name")), Config::serviceName);
        QCOMPARE(entry.value(QStringLiteral("Icon")), OrvaneApp::desktopFileName);
    }
};

QTEST_MAIN(TestOrvaneAppDesktopEntry)
#include "tst_OrvaneAppDesktopEntry.moc"
