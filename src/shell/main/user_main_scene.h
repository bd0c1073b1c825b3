#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/scene/template.h"
#include "service/coins/purchase_repository.h"
#include "shell/start/scene_names.h"

namespace selvik {

/// The home of a signed-in user. It also sees through a coin purchase that an earlier run left half done.
class UserMainSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::UserMain; }

    Routine Initialize(IParam param) override;

private:
    Routine initializePurchase(RoutineHandle after);
    void showRestoreConfirmDialog(StoreProduct product);
    void sendRestoreReceipt(StoreProduct product);
    void showRestoreCompletedDialog(const std::string& productId);

    std::shared_ptr<Template> mainViewTemplate;
    const std::shared_ptr<IPurchaseRepository> purchaseRepository = std::make_shared<PurchaseRepository>();

    SELVIK_FIELDS(UserMainSceneController, Component, mainViewTemplate)
};

}  // namespace selvik
