#pragma once

#include "api/client/body.h"
#include "api/client/configuration.h"

namespace selvik::api {

struct Operation {
    const char* service;
    const char* name;
    const char* path;
};

/// The base of every service interface. The operations are written on top of it, once for all of them.
class IApiAccessor {
public:
    virtual ~IApiAccessor() = default;

    virtual std::shared_ptr<Configuration> GetConfiguration() const = 0;
    virtual void SetConfiguration(std::shared_ptr<Configuration> value) = 0;
    /// With none, every reply is decoded as a success.
    virtual ExceptionFactory GetExceptionFactory() const = 0;
    virtual void SetExceptionFactory(ExceptionFactory value) = 0;
    std::string GetBasePath() const;

protected:
    /// `body` is null for an operation that takes none. Every failure arrives through the task.
    template <class Reply>
    ApiTask<ApiResponse<Reply>> Start(Operation operation, const AnyBody* body) const {
        struct TypedCall final : Call {
            void Accept(int status, TextMap headers, std::string_view text) override {
                response = {status, std::move(headers), Decode<Reply>(text)};
            }
            ApiResponse<Reply> response;
        };
        const auto call = std::make_shared<TypedCall>();
        Send(operation, body, call);
        return {call, call->response};
    }

private:
    struct Call : CallState {
        virtual ~Call() = default;
        virtual void Accept(int status, TextMap headers, std::string_view text) = 0;
    };

    void Send(Operation operation, const AnyBody* body, const std::shared_ptr<Call>& call) const;
    std::shared_ptr<Configuration> RequireConfiguration() const;
};

/// A service object: a configuration and an exception factory behind one of the service interfaces. It keeps nothing
/// of a call, so it may serve several at once and be destroyed while they run.
template <class Interface>
class Service final : public Interface {
public:
    explicit Service(std::shared_ptr<Configuration> given = nullptr)
        : configuration(given ? std::move(given) : Configuration::Default()) {}
    explicit Service(std::nullptr_t) : Service() {}
    /// On a new configuration of its own.
    explicit Service(const std::string& basePath) : Service(std::make_shared<Configuration>()) {
        configuration->SetBasePath(basePath);
    }

    std::shared_ptr<Configuration> GetConfiguration() const override { return configuration; }
    void SetConfiguration(std::shared_ptr<Configuration> value) override { configuration = std::move(value); }
    ExceptionFactory GetExceptionFactory() const override { return exceptionFactory; }
    void SetExceptionFactory(ExceptionFactory value) override { exceptionFactory = std::move(value); }

    [[deprecated("SetBasePath has no effect, please give the configuration a client for the new path instead.")]]
    void SetBasePath(const std::string&) {}
    [[deprecated("DefaultHeader is deprecated, please use Configuration.DefaultHeader instead.")]]
    TextMap DefaultHeader() const {
        return configuration->DefaultHeader();
    }
    [[deprecated("AddDefaultHeader is deprecated, please use Configuration.AddDefaultHeader instead.")]]
    void AddDefaultHeader(const std::string& key, std::string value) {
        configuration->AddDefaultHeader(key, std::move(value));
    }

private:
    std::shared_ptr<Configuration> configuration;
    ExceptionFactory exceptionFactory = Configuration::DefaultExceptionFactory;
};

}  // namespace selvik::api

/// One operation of a service interface, which names its service in `NAME`. `JsonValue` stands for an untyped request
/// or reply. For `Login` it declares
///
///     std::optional<Reply>          Login(body)                    blocks, and throws the error
///     ApiResponse<Reply>            LoginWithHttpInfo(body)        likewise
///     ApiTask<std::optional<Reply>> LoginAsync(body)
///     ApiTask<ApiResponse<Reply>>   LoginAsyncWithHttpInfo(body)
#define SELVIK_OPERATION(Name, path, Request, Reply) \
    SELVIK_OPERATION_FORMS(Name, path, Reply, (const Body<Request>& body), &body)

#define SELVIK_OPERATION_WITHOUT_BODY(Name, path, Reply) SELVIK_OPERATION_FORMS(Name, path, Reply, (), nullptr)

// The forms are templates only so that a file pays for just the ones that it calls.
#define SELVIK_OPERATION_FORMS(Name, path, Reply, parameters, body)               \
    template <class R = Reply>                                                    \
    std::optional<R> Name parameters const {                                      \
        return Start<R>({NAME, #Name, path}, body).Get().Data;                    \
    }                                                                             \
    template <class R = Reply>                                                    \
    ApiResponse<R> Name##WithHttpInfo parameters const {                          \
        return Start<R>({NAME, #Name, path}, body).Get();                         \
    }                                                                             \
    template <class R = Reply>                                                    \
    ApiTask<std::optional<R>> Name##Async parameters const {                      \
        return Start<R>({NAME, #Name, path}, body).Select(&ApiResponse<R>::Data); \
    }                                                                             \
    template <class R = Reply>                                                    \
    ApiTask<ApiResponse<R>> Name##AsyncWithHttpInfo parameters const {            \
        return Start<R>({NAME, #Name, path}, body);                               \
    }                                                                             \
    static_assert(true)
