#pragma once

class EconomicsModel;
class PlanSettingsModel;
class SessionViewModel;
class WalletViewModel;

// The billing page's three models over the signed-in session's client, made in one place so
// the page takes models only. Each is the caller's to own (the page parents them).
struct BillingPageModels {
    WalletViewModel* wallet = nullptr;
    PlanSettingsModel* plan = nullptr;
    EconomicsModel* economics = nullptr;

    static BillingPageModels forSession(SessionViewModel& session);
};
