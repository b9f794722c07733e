#include "ViewModels/Composer/SoloLoopToolModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Agents/LoopCapabilities.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/APIError.h"

SoloLoopToolModel::SoloLoopToolModel(QString agentId, QObject* parent)
    : SoloLoopToolModel(std::move(agentId), APIClient::shared(), parent)
{
}

SoloLoopToolModel::SoloLoopToolModel(QString agentId, APIClient& api, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agents(api)
{
}

SoloLoopToolModel::~SoloLoopToolModel()
{
    *m_alive = false;
    m_life.cancel();
}

void SoloLoopToolModel::writeConfig(const LoopToolConfig& config)
{
    ++m_configWrites;
    m_config = config;
}

QCoro::Task<void> SoloLoopToolModel::loadIfNeeded()
{
    if (m_loaded || m_loading)
        co_return;
    const auto alive = m_alive;
    m_loading = true;
    Q_EMIT changed();
    const AgentService agents = m_agents;
    std::optional<JSONObject> record;
    std::exception_ptr failure;
    try {
        auto request = agents.rawDetail(m_agentId, m_life.token());
        record = co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    m_loading = false;
    if (!failure) {
        m_capabilities = LoopCapabilities::of(*record);
        writeConfig(LoopCapabilities::read(m_capabilities));
        m_loaded = true;
    } else if (!isCancellation(failure)) {
        m_error = ErrorText::message(failure);
    }
    Q_EMIT changed();
}

QCoro::Task<void> SoloLoopToolModel::save(LoopToolConfig config)
{
    if (!m_loaded) {
        m_error = notLoadedText;
        Q_EMIT changed();
        co_return;
    }
    const auto alive = m_alive;
    const LoopToolConfig kept = m_config;
    writeConfig(config);
    const quint64 written = m_configWrites;
    m_busy = true;
    m_notice.reset();
    m_error.reset();
    Q_EMIT changed();

    const JSONObject sent = LoopCapabilities::merged(m_capabilities, config);
    const AgentService agents = m_agents;
    std::exception_ptr failure;
    try {
        auto request = agents.patch(m_agentId, JSONObject{{QStringLiteral("capabilities"), sent}}, m_life.token());
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (!failure) {
        m_capabilities = sent;
        m_notice = config.enabled ? QStringLiteral("Loop settings saved \u2713") : QStringLiteral("Loop mode off \u2713");
    } else {
        // Put the settings back, unless something newer was written over them meanwhile.
        if (m_configWrites == written)
            writeConfig(kept);
        if (!isCancellation(failure))
            m_error = ErrorText::message(failure);
    }
    m_busy = false;
    Q_EMIT changed();
}
