#pragma once

#include <QObject>

#include <memory>

class QMainWindow;

// The application: creates the shared client and opens the main window.
class OrvaneApp : public QObject {
    Q_OBJECT
public:
    OrvaneApp();
    ~OrvaneApp() override;

    void show();
    QMainWindow* mainWindow() const { return m_mainWindow.get(); }

private:
    std::unique_ptr<QMainWindow> m_mainWindow;
};
