#pragma once

#include "api/client/service.h"
#include "api/models/document.h"

namespace selvik::api {

/// The terms of use and the privacy policy, as text.
class IDocumentServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "DocumentServiceApi";

    SELVIK_OPERATION(GetPrivacyPolicy, "/v1/document/privacy_policy", JsonValue, SelvikDocument);
    SELVIK_OPERATION(GetTerms, "/v1/document/terms", JsonValue, SelvikDocument);
};

using DocumentServiceApi = Service<IDocumentServiceApi>;

}  // namespace selvik::api
