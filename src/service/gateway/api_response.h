#pragma once

#include <memory>
#include <optional>

#include "service/errors/selvik_exception.h"

namespace selvik {

/// The part of a result that does not depend on the reply's type.
struct ApiOutcome {
    bool Success() const { return !Exception; }

    std::optional<SelvikException> Exception;
};

/// The result of a call's last attempt.
template <class T>
struct SelvikApiResponse : ApiOutcome {
    void Succeed(T content) {
        Content = std::move(content);
        Exception.reset();
    }
    void Fail(SelvikException error) {
        Content.reset();
        Exception = std::move(error);
    }

    std::optional<T> Content;
};

/// Shared, since an attempt runs to its end even when whoever asked for it is gone.
template <class T>
using ResponseHolder = std::shared_ptr<SelvikApiResponse<T>>;

}  // namespace selvik
