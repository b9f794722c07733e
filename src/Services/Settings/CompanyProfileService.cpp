/*
 * Reads and updates the company profile at one path; a save sends both fields each time, so a
 * caller changing one must also pass the value it wants for the other.
 */
#include "Services/Settings/CompanyProfileService.h"

namespace {

const QString profilePath = QStringLiteral("api/v2/user/profile");

} // namespace

QCoro::Task<CompanyProfile> CompanyProfileService::read(CancellationToken cancel) const
{
    auto reading = m_api->get<CompanyProfile>(profilePath, {}, cancel);
    co_return co_await reading;
}

QCoro::Task<void> CompanyProfileService::save(CompanyProfile profile, CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("company_name"), profile.company);
    body.insert(QStringLiteral("company_website"), profile.website);
    auto saving = m_api->patchJSONRaw(profilePath, std::move(body), cancel);
    co_await saving;
}
