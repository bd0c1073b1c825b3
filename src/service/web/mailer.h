#pragma once

namespace selvik::Mailer {

/// Opens the user's mail app with a mail to support, which names the user, the app's version and the device.
void CreateContactMail();

}  // namespace selvik::Mailer
