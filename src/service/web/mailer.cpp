/*
 * Composes the support mail as a `mailto:` link and has the device open it.
 */
#include "service/web/mailer.h"

#include <fmt/format.h>

#include "core/app/application_util.h"
#include "platform/device/device.h"
#include "platform/device/system_info.h"
#include "platform/http/message.h"
#include "service/session/user.h"
#include "service/web/web_constants.h"

namespace selvik {

void Mailer::CreateContactMail() {
    // Reads the cached user and requests nothing. While there is none, the id line says "なし".
    const auto user = GetUserUseCase(std::make_shared<UserRepository>()).Execute({}).Get();
    const auto& system = SystemInfo::Current();
    const auto body = fmt::format(
        "\n"
        "以下の情報は消さずに送信してください。\n"
        "selvik_id : {}\n"
        "version : {}\n"
        "device : {}\n"
        "os : {}\n",
        user ? user->SelvikId : "なし", ApplicationUtil::GetApplicationVersion(), system.deviceModel,
        system.operatingSystem);
    // Subject and body are percent-encoded, because a raw `&` would start another field of the
    // link and line breaks are not allowed in it.
    Device::Current().OpenUrl(fmt::format("mailto:{0}?subject={1}&body={2}", WebConstants::CONTACT_MAIL_ADDRESS(),
                                          PercentEncode("お問い合わせ"), PercentEncode(body)));
}

}  // namespace selvik
