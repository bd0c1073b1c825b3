/*
 * Drives the common error popup with service errors, foreign exceptions and a failed request, then
 * checks the popup's text and what closing it leads to. The tests enter through
 * ShowCommonErrorPopup with a callback or through StartErrorHandle, which can also be the error
 * handler of a subscription. Dismiss takes the expected body, and the scenes recorded by the shell
 * tell whether the app moved on.
 */
#include "service/errors/common_error_controller.h"

#include <gmock/gmock.h>

#include "core/visit/visit_markers.h"
#include "service/errors/selvik_exception.h"
#include "service/gateway/api_common.h"
#include "service/status/system_repository.h"
#include "support/fake_shell.h"
#include "support/popups_test.h"

namespace selvik {
namespace {

using CommonErrorThread = PopupsTest;
using testing::ElementsAre;

constexpr char CONNECTION_ERROR[] = "通信エラーが発生しました\n通信状況をご確認ください";

TEST_F(CommonErrorThread, EveryErrorGetsItsPopupAndThenTheAction) {
    // A service error without a user message falls back to the connection text although it has a
    // code, here 1234. A foreign exception and a null pointer share the generic text.
    const std::pair<std::exception_ptr, std::string> rows[] = {
        {std::make_exception_ptr(SelvikException(1234, 400, "detail", "だめです", {"理由1", "理由2"})),
         "エラーコード: 1234\nだめです\n理由1\n理由2"},
        {std::make_exception_ptr(SelvikException(16, 401, "detail", "期限切れ")), "エラーコード: 16\n期限切れ"},
        {std::make_exception_ptr(SelvikException(1234, 400, "detail", "")), CONNECTION_ERROR},
        {std::make_exception_ptr(std::runtime_error("anything")), "エラーが発生しました。"},
        {nullptr, "エラーが発生しました。"},
    };
    for (const auto& [error, body] : rows) {
        int closed = 0;
        CommonErrorController::ShowCommonErrorPopup(error, [&] { ++closed; });
        Dismiss(body);
        EXPECT_EQ(closed, 1) << body;
    }
    EXPECT_THAT(shell.scenes, ElementsAre());
}

TEST_F(CommonErrorThread, ARefusedLoginLeadsToRegistrySelectAndTakesAnEventsScenesWithIt) {
    struct Visit : Component, IInGameMarker {};
    for (const bool isInGame : {false, true}) {
        // The marked component stays in place for the second round, so the same 401 then records
        // "registry alone" instead of "registry".
        if (isInGame) SceneObject::Create("Visit").AddComponent<Visit>();
        CommonErrorController::StartErrorHandle(std::make_exception_ptr(SelvikException(16, 401, "", "期限切れ")));
        Dismiss("エラーコード: 16\n期限切れ");
    }
    EXPECT_THAT(shell.scenes, ElementsAre("registry", "registry alone"));
}

TEST_F(CommonErrorThread, AProxysPageIsAConnectionError) {
    server.Fail("/v1/user/check_agreement", 502, "<html>Bad Gateway</html>");
    AgreementCheckUseCase().Execute({}).Subscribe([] {}, CommonErrorController::StartErrorHandle);
    Dismiss(CONNECTION_ERROR);
    EXPECT_THAT(shell.scenes, ElementsAre());
}

}  // namespace
}  // namespace selvik
