#include "api/client/service.h"

#include <fmt/format.h>

#include "api/client/api_client.h"

namespace selvik::api {
namespace {

constexpr const char* MEDIA_TYPE = "application/json";
constexpr const char* AUTHORIZATION = "Authorization";

HttpFields RequestHeaders(const Configuration& configuration) {
    TextMap defaults = configuration.DefaultHeader();
    if (defaults.contains("Accept"))
        throw std::invalid_argument("The default headers already have the key \"Accept\".");
    std::string token = configuration.GetApiKeyWithPrefix(AUTHORIZATION);
    if (!token.empty()) defaults.erase(AUTHORIZATION);

    HttpFields headers(defaults.begin(), defaults.end());
    headers.emplace_back("Accept", MEDIA_TYPE);
    if (!token.empty()) headers.emplace_back(AUTHORIZATION, std::move(token));
    return headers;
}

TextMap ReplyHeaders(HttpFields fields) {
    TextMap headers;
    for (auto& [name, value] : fields) headers[std::move(name)] = std::move(value);
    return headers;
}

}  // namespace

std::string IApiAccessor::GetBasePath() const {
    return RequireConfiguration()->GetApiClient().GetHttpTransport().baseUrl;
}

std::shared_ptr<Configuration> IApiAccessor::RequireConfiguration() const {
    auto configuration = GetConfiguration();
    if (!configuration) throw std::logic_error("The service has no configuration.");
    return configuration;
}

void IApiAccessor::Send(Operation operation, const AnyBody* body, const std::shared_ptr<Call>& call) const try {
    if (body && body->IsAbsent()) {
        throw ApiException(400, fmt::format("Missing required parameter 'body' when calling {}->{}", operation.service,
                                            operation.name));
    }
    const auto configuration = RequireConfiguration();
    ApiRequest request{
        .path = operation.path, .headerParams = RequestHeaders(*configuration), .contentType = MEDIA_TYPE};
    if (body) request.postBody = ApiClient::Serialize(*body);

    auto onReply = [call, name = operation.name, factory = GetExceptionFactory()](HttpReply reply) {
        std::exception_ptr error;
        try {
            if (factory) error = factory(name, reply);
            if (!error) call->Accept(reply.status, ReplyHeaders(std::move(reply.headers)), reply.body);
        } catch (...) {
            error = std::current_exception();
        }
        call->Complete(std::move(error));
    };
    configuration->GetApiClient().CallApiAsync(std::move(request), std::move(onReply));
} catch (...) {
    call->Complete(std::current_exception());
}

}  // namespace selvik::api
