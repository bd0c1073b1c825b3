#pragma once

#include <string>
#include <string_view>

#include "platform/http/message.h"

namespace selvik {

/// Who signs a request: the app (consumer) and, once signed in, the account (token). The token parts are empty for
/// the first step of a sign-in.
struct OAuth1Credentials {
    std::string consumerKey;
    std::string consumerSecret;
    std::string token;
    std::string tokenSecret;
};

/// What makes one signature unique. A caller leaves them empty to have fresh ones made.
struct OAuth1Nonce {
    std::string nonce;
    std::string timestamp;
};

/// The text that is signed: the method, the address without its query, and every parameter (the query's, the form's
/// and the protocol's) sorted after encoding, each part percent-encoded as RFC 5849 says.
std::string OAuth1SignatureBaseString(std::string_view method, std::string_view url, HttpFields parameters);

/// HMAC-SHA1 of the base string by "consumer secret&token secret", in base 64.
std::string OAuth1Signature(std::string_view baseString, std::string_view consumerSecret, std::string_view tokenSecret);

/// The "Authorization" value for a request to `url` (which may carry a query) with the form fields `form`.
/// `extra` holds further protocol parameters, such as "oauth_callback" or "oauth_verifier".
std::string OAuth1Header(std::string_view method, std::string_view url, const HttpFields& form,
                         const OAuth1Credentials& credentials, OAuth1Nonce nonce = {}, const HttpFields& extra = {});

/// The fields of "a=1&b=2", decoded. Used for query texts and form bodies alike.
HttpFields DecodeFields(std::string_view text);

}  // namespace selvik
