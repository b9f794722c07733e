#include "Services/Cards/ApprovalService.h"

QCoro::Task<ApprovalResolution> ApprovalService::resolve(ApprovalRequest request, CancellationToken cancel)
{
    auto sending = m_api->postJSON<ApprovalResolution>(std::move(request.path), std::move(request.body),
                                                       request.timeout, cancel);
    co_return co_await sending;
}
