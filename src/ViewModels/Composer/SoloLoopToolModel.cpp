/*
 * Loads one employee's loop settings and saves them optimistically: the new settings show first
 * and are rolled back if the request fails. Both coroutines take a lifetime watch before they
 * suspend and test it on resuming, so neither touches members after the model is destroyed.
 */
#include "ViewModels/Composer/SoloLoopToolModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Agents/LoopCapabilities.h"
#include "Models/Foundation/ErrorText.h"

SoloLoopToolModel::SoloLoopToolModel(QString agentId, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agents(std::move(services.agents))
{
}

SoloLoopToolModel::~SoloLoopToolModel()
{
    m_lifetime.end();
}

// Each change of m_config goes through here, so the counter tells save() whether its own write is
// still the latest.
void SoloLoopToolModel::writeConfig(const LoopToolConfig& config)
{
    ++m_configWrites;
    m_config = config;
}

QCoro::Task<void> SoloLoopToolModel::loadIfNeeded()
{
    if (m_loaded || m_loading)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_loading = true;
    Q_EMIT changed();
    auto request = m_agents.rawDetail(m_agentId, m_lifetime.token());
    const Outcome<JSONObject> record = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    m_loading = false;
    // An outcome that is neither a success nor a failure sets no error text; the load can then be
    // started again.
    if (record) {
        m_capabilities = LoopCapabilities::of(*record);
        writeConfig(LoopCapabilities::read(m_capabilities));
        m_loaded = true;
    } else if (record.failed()) {
        m_error = ErrorText::message(record.failure);
    }
    Q_EMIT changed();
}

// The settings are taken by value, since a reference could dangle once the coroutine suspends.
QCoro::Task<void> SoloLoopToolModel::save(LoopToolConfig config)
{
    if (!m_loaded) {
        m_error = notLoadedText;
        Q_EMIT changed();
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    const LoopToolConfig kept = m_config;
    writeConfig(config);
    // Say this save is write 2 and another one makes write 3 before it fails: 3 differs from 2, so
    // the newer settings stay.
    const quint64 written = m_configWrites;
    m_busy = true;
    m_notice.reset();
    m_error.reset();
    Q_EMIT changed();

    const JSONObject sent = LoopCapabilities::merged(m_capabilities, config);
    auto request = m_agents.patch(m_agentId, JSONObject{{QStringLiteral("capabilities"), sent}}, m_lifetime.token());
    const Outcome<void> saved = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (saved) {
        // The map is replaced only after success, so the next save merges into what was last
        // accepted.
        m_capabilities = sent;
        m_notice = config.enabled ? QStringLiteral("Loop settings saved \u2713") : QStringLiteral("Loop mode off \u2713");
    } else {
        // Put the settings back, unless something newer was written over them meanwhile.
        if (m_configWrites == written)
            writeConfig(kept);
        if (saved.failed())
            m_error = ErrorText::message(saved.failure);
    }
    m_busy = false;
    Q_EMIT changed();
}
