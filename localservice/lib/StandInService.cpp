#include "StandInService.h"

#include <QFile>
#include <QJsonDocument>

namespace {
QJsonObject readSeed(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

StandInService::StandInService(const std::string& seedPath) : m_seed(readSeed(seedPath)) {}

StandInService::StandInService(QJsonObject seed) : m_seed(std::move(seed)) {}

void StandInService::install(LocalServer& server)
{
    server.route("GET", "/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"ok\":true}", "application/json");
    });
}
