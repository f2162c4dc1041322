// The outside pages in the browser: the game's addresses for its shipped pages become pages of
// the site; nothing else from the resources folder, and nothing outside the site, is opened.
// Compiled to WebAssembly with the web build and run by node (the label web).
#include <gtest/gtest.h>

#include "platform/web/web_browser.h"

namespace nf::web {
namespace {

TEST(WebBrowser, ShippedPagesOpenAsPagesOfTheSite) {
    const WebBrowser browser("/resources", nullptr);
    const struct {
        const char* address;
        const char* page;
    } cases[] = {
        {"file:///resources/Pages/privacy.html", "Pages/privacy.html"},
        {"file:///resources/Pages/how-to-play.html", "Pages/how-to-play.html"},
        {"https://example.org/ninefold", "https://example.org/ninefold"},
        {"http://localhost:8080/Pages/credits.html", "http://localhost:8080/Pages/credits.html"},
        {"file:///resources/../etc/passwd", ""},
        {"file:///resources/Pages/../../secret", ""},
        {"file:///resources/", ""},
        {"file:///resources//root", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(browser.pageAddress(c.address), c.page) << c.address;
}

}  // namespace
}  // namespace nf::web
