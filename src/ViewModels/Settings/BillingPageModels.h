#pragma once

class EconomicsModel;
class PlanSettingsModel;
class WalletViewModel;

// The billing page's three models, made together where the settings window is wired so the
// page takes models only. Each is the caller's to own (the page parents them).
struct BillingPageModels {
    WalletViewModel* wallet = nullptr;
    PlanSettingsModel* plan = nullptr;
    EconomicsModel* economics = nullptr;
};
