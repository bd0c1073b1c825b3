/*
 * Checks request signing at two levels: the base string that is built from method, address and
 * parameters, and the finished header with its signature. The base string cases sit in a table and
 * are compared whole, so a wrong order, a missing escape or a stray port shows up as a plain text
 * difference. A last test sends form fields through encoding and back, then feeds the decoder
 * untidy input.
 */
#include "platform/social/oauth1.h"

#include <gmock/gmock.h>

namespace selvik {
namespace {

using testing::HasSubstr;

// One row of the table. The address goes in as written, query included, while the form and
// protocol fields are joined into a single list before the call. The first field is only the label
// printed on a failure.
struct Example {
    const char* what;
    const char* method;
    const char* url;
    HttpFields form;
    HttpFields protocol;
    const char* baseString;
};

TEST(OAuth1, TheBaseStringNormalisesTheAddressAndSortsEveryEncodedParameter) {
    const Example EXAMPLES[] = {
        {"the published example, with repeated names, escapes, an empty value and a form",
         "POST",
         "http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b",
         {{"c2", ""}, {"a3", "2 q"}},
         {{"oauth_consumer_key", "9djdj82h48djs9d2"},
          {"oauth_token", "kkg2d1bg8f75shh5"},
          {"oauth_signature_method", "HMAC-SHA1"},
          {"oauth_timestamp", "137131201"},
          {"oauth_nonce", "7d8f3e4a"}},
         "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26c%2540%3D%"
         "26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-"
         "SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5"},
        {"a default port and capitals in the scheme and host go; the path keeps its case",
         "get",
         "HTTP://Example.COM:80/Users/Show.json?user_id=1",
         {},
         {},
         "GET&http%3A%2F%2Fexample.com%2FUsers%2FShow.json&user_id%3D1"},
        {"another port stays, and a fragment goes",
         "GET",
         "https://127.0.0.1:8443/a#frag",
         {},
         {{"x", "~-._ !*"}},
         "GET&https%3A%2F%2F127.0.0.1%3A8443%2Fa&x%3D~-._%2520%2521%252A"},
    };
    for (const auto& [what, method, url, form, protocol, baseString] : EXAMPLES) {
        HttpFields parameters = form;
        // The query parameters are not added here, because the function has to take them from the
        // address itself. In the first row a3 then occurs twice, and the values decide the order:
        // "2 q" from the form comes before "a" from the query.
        parameters.insert(parameters.end(), protocol.begin(), protocol.end());
        // Parameters end up encoded twice, first one by one and then as a joined string: the space
        // in "r b" becomes %20 and then %2520.
        EXPECT_EQ(OAuth1SignatureBaseString(method, url, parameters), baseString) << what;
    }
}

TEST(OAuth1, TheHeaderCarriesThePublishedSignature) {
    // The classic example of the protocol: a signed GET for a photo, by a consumer and an access token.
    const OAuth1Credentials credentials{"dpx95u4j0o4d8s18", "kd24iq12o263ja94", "nnpp935s01sl7vtp", "pfsferu6ol9j7j98"};
    const std::string header = OAuth1Header("GET", "http://photos.example.net/photos?file=vacation.jpg&size=original",
                                            {}, credentials, {"kltj2428dn5320fy", "1191242096"});
    // The address's own file and size parameters count towards the signature but do not appear in
    // the header. The signature is percent-encoded like any other value, so its + / = read %2B %2F
    // %3D.
    EXPECT_EQ(header, R"(OAuth oauth_consumer_key="dpf43f3p2l4k3l03", oauth_nonce="kllo9940pd9333jh", )"
                      R"(oauth_signature="tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D", oauth_signature_method="HMAC-SHA1", )"
                      R"(oauth_timestamp="1191242096", oauth_token="nnch734d00sl2jdk", oauth_version="1.0")");

    // The first step of a sign-in has no token yet, and signs its callback with an empty token secret.
    const std::string first = OAuth1Header("POST", "http://127.0.0.1:9/oauth/request_token", {},
                                           {"key", "secret", "", ""}, {}, {{"oauth_callback", "http://127.0.0.1:1/c"}});
    EXPECT_THAT(first, HasSubstr(R"(oauth_callback="http%3A%2F%2F127.0.0.1%3A1%2Fc")"));
    EXPECT_THAT(first, testing::Not(HasSubstr("oauth_token")));
    // Both calls have the same arguments and leave nonce and time empty, so a difference can come
    // only from what the function fills in itself.
    EXPECT_NE(first, OAuth1Header("POST", "http://127.0.0.1:9/oauth/request_token", {}, {"key", "secret", "", ""}, {},
                                  {{"oauth_callback", "http://127.0.0.1:1/c"}}))
        << "each request has a nonce of its own";
}

TEST(OAuth1, FieldsDecodeAsTheyWereEncoded) {
    const HttpFields fields = {{"a b", "c&d=e"}, {"empty", ""}, {"ひ", "%+"}};
    EXPECT_EQ(DecodeFields(EncodeFields(fields)), fields);
    // Loose input is accepted: a plus is a space, the empty piece between two ampersands is
    // skipped, a name without an equals sign gets an empty value, and a malformed escape stays as
    // it is.
    EXPECT_EQ(DecodeFields("a=1+2&&b&c=%zz"), (HttpFields{{"a", "1 2"}, {"b", ""}, {"c", "%zz"}}));
}

}  // namespace
}  // namespace selvik
