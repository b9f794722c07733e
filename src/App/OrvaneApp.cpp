/*
 * Creates the shared API client first, then the titled main window, which show() later puts on
 * screen.
 */
#include "App/OrvaneApp.h"

#include "Net/APIClient.h"
#include "Net/Config.h"

#include <QMainWindow>

OrvaneApp::OrvaneApp()
{
    APIClient::shared();
    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setWindowTitle(Config::appName);
    m_mainWindow->resize(1200, 800);
}

// Defined here, where QMainWindow could be a complete type, because the header only declares it
// and unique_ptr needs the full type to delete it.
OrvaneApp::~OrvaneApp() = default;

void OrvaneApp::show()
{
    m_mainWindow->show();
}
