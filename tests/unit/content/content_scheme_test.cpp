/*
 * Tests ContentScheme against a small packed front end: respond turns a URL into a status, a body
 * and headers, while resolve turns a bare path into the served bytes, type and optional policy
 * header. A parameterised suite walks request URLs through path normalisation, the ".html" and
 * "/index.html" fallbacks, rejection of ".." and drive prefixes, and the fallback to the start
 * page for misses and foreign origins. Further tests cover header order with extra headers, UTF-8
 * repair of HTML bodies, corrupt entries, a table without index.html, and start_url.
 */
#include "content/content_scheme.hpp"

#include <gtest/gtest.h>

#include <string>

#include "content/origin.hpp"
#include "packed_fixture.hpp"
#include "print_helpers.hpp"

namespace velmora::content {
namespace {

using testing::PackedFixture;

// The fixture bodies keep CR LF line ends, and responses are compared to them exactly, so serving
// must not rewrite line ends.
constexpr std::string_view index_html =
    "<!DOCTYPE html>\r\n<html lang=\"ko\">\r\n<body>start</body>\r\n</html>";
constexpr std::string_view styles_css = "body {\r\n  color: red;\r\n}";
constexpr std::string_view main_js = "console.log(\"main\");\r\n";
// The file name contains "javascript", yet the cases expect image/svg+xml, so the type comes from
// the ".svg" extension and not from a word in the path.
constexpr std::string_view javascript_svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
constexpr std::string_view docs_index_html = "<p>docs</p>";

// A function-local static, so the folder is packed once on first use and then shared by every
// request case.
const PackedFixture& front_end() {
  static const PackedFixture fixture{{"index.html", index_html},
                                     {"styles.css", styles_css},
                                     {"main.js", main_js},
                                     {"assets/javascript.svg", javascript_svg},
                                     {"docs/index.html", docs_index_html}};
  return fixture;
}

// One request: the URL given to respond, the exact body expected back and the expected
// Content-Type value. body and type view string constants that outlive every test.
struct RequestCase {
  std::string url;
  std::string_view body;  // the fixture file that is served
  std::string_view type;
};

// GoogleTest finds this through argument lookup and uses it for failure messages, so a URL with
// escapes or raw bytes prints readably.
void PrintTo(const RequestCase& c, std::ostream* out) {
  *out << escaped(c.url);
}

class ContentSchemeRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ContentSchemeRequestTest, ServesTheExpectedFile) {
  const ContentScheme scheme(front_end().table(), std::string(origin));
  const Response response = scheme.respond(GetParam().url);

  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, GetParam().body);
  // The comparison covers the whole vector, so a response with any third header, such as a policy
  // header, fails.
  const std::vector<Header> expected_headers{{"Access-Control-Allow-Origin", "velmora://localhost"},
                                             {"Content-Type", std::string(GetParam().type)}};
  EXPECT_EQ(response.headers, expected_headers);
}

// Prefixes the origin, so at("/main.js") is the origin followed by "/main.js" and at("") is the
// bare origin.
std::string at(std::string_view path) {
  return std::string(origin) + std::string(path);
}

// For the misses, the body is the start page but the type is chosen for the requested path:
// "/missing.svg" gets image/svg+xml from its extension, while "/missing.png" gets text/html
// because ".png" is not in the extension table and the served bytes sniff as HTML.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContentSchemeRequestTest,
    ::testing::Values(
        // The start page, byte for byte, for the root and the bare origin.
        RequestCase{at("/"), index_html, "text/html"}, RequestCase{at(""), index_html, "text/html"},
        RequestCase{at("/index.html"), index_html, "text/html"},
        // Fallbacks: "<path>.html", then "<path>/index.html".
        RequestCase{at("/index"), index_html, "text/html"},
        RequestCase{at("/docs/"), docs_index_html, "text/html"},
        // Query and fragment play no part.
        RequestCase{at("/styles.css?v=2#top"), styles_css, "text/css"},
        RequestCase{at("/main.js#x?y"), main_js, "text/javascript"},
        RequestCase{at("/main.js"), main_js, "text/javascript"},
        // Percent escapes, backslashes, "." and doubled separators reach the file.
        RequestCase{at("/%6Dain.js"), main_js, "text/javascript"},
        RequestCase{at("/assets%5Cjavascript.svg"), javascript_svg, "image/svg+xml"},
        RequestCase{at("/./assets//javascript.svg"), javascript_svg, "image/svg+xml"},
        RequestCase{at("//main.js"), main_js, "text/javascript"},
        // Misses end at the start page, typed by the requested path.
        RequestCase{at("/assets/"), index_html, "text/html"},
        RequestCase{at("/Main.js"), index_html, "text/html"},
        RequestCase{at("/missing.svg"), index_html, "image/svg+xml"},
        RequestCase{at("/missing.png"), index_html, "text/html"},
        RequestCase{at("/main.js%3Fv=2"), index_html, "text/html"},  // an encoded "?" is data
        // ".." never climbs, whether written out or escaped, and drive prefixes never match.
        RequestCase{at("/assets/../main.js"), index_html, "text/html"},
        RequestCase{at("/%2e%2e/main.js"), index_html, "text/html"},
        RequestCase{at("/C:/main.js"), index_html, "text/html"},
        // Invalid UTF-8 after decoding is replaced, and so simply matches nothing.
        RequestCase{at("/main%FF.js"), index_html, "text/html"},
        // URLs outside the origin get the start page.
        RequestCase{"https://example.com/main.js", index_html, "text/html"},
        RequestCase{"velmora://other/main.js", index_html, "text/html"},
        RequestCase{"", index_html, "text/html"}));

// Headers passed to the constructor come first, in the order given, followed by the two fixed
// headers.
TEST(ContentSchemeTest, ExtraHeadersComeFirst) {
  const ContentScheme scheme(front_end().table(), "velmora://localhost",
                             {{"X-One", "1"}, {"X-Two", "2"}});
  const std::vector<Header> expected{{"X-One", "1"},
                                     {"X-Two", "2"},
                                     {"Access-Control-Allow-Origin", "velmora://localhost"},
                                     {"Content-Type", "text/javascript"}};
  EXPECT_EQ(scheme.respond("velmora://localhost/main.js").headers, expected);
}

// resolve takes a path rather than a URL and returns the stored bytes and chosen type, with
// policy_header empty for this table.
TEST(ContentSchemeTest, ResolveReportsServedBytesAndNoPolicy) {
  const ContentScheme scheme(front_end().table(), "velmora://localhost");
  const Result<ServedAsset> served = scheme.resolve("/styles.css");
  ASSERT_TRUE(served.ok());
  EXPECT_EQ(served.value().bytes, styles_css);
  EXPECT_EQ(served.value().content_type, "text/css");
  EXPECT_FALSE(served.value().policy_header.has_value());
}

// index.html holds a lone 0xE9 byte, which is not valid UTF-8. In the HTML body that byte becomes
// a three-byte replacement sequence, while data.bin is served with its byte unchanged.
TEST(ContentSchemeTest, HtmlIsServedAsValidUtf8AndOtherFilesUntouched) {
  const PackedFixture fixture{{"index.html", "<p>caf\xE9</p>"}, {"data.bin", "caf\xE9"}};
  const ContentScheme scheme(fixture.table(), "velmora://localhost");

  EXPECT_EQ(scheme.respond("velmora://localhost/").body, "<p>caf\xEF\xBF\xBD</p>");
  EXPECT_EQ(scheme.respond("velmora://localhost/data.bin").body, "caf\xE9");
}

// Builds a table by hand from the packed index.html entry and a "/main.js" entry whose four stored
// bytes cannot be unpacked; the two digest lists are empty. The request still gets status 200 with
// the start page, as a missing file would.
TEST(ContentSchemeTest, CorruptEntryFallsBackLikeAMissingOne) {
  const PackedFixture fixture{{"index.html", "<p>start</p>"}};
  // The fixture holds only one file, so entries[0] is the index.html entry.
  const AssetEntry& index = fixture.table_data().entries[0];
  const unsigned char garbage[] = {0x1B, 0xFF, 0xFF, 0xFF};
  const AssetEntry entries[] = {index, {"/main.js", garbage, sizeof garbage}};
  const AssetTable table(AssetTableData{entries, {}, {}});
  const ContentScheme scheme(table, "velmora://localhost");

  const Response response = scheme.respond("velmora://localhost/main.js");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "<p>start</p>");
}

// With no index.html, a miss cannot fall back, so the response is status 500. The text/plain body
// names the path as requested, without its leading slash and without the query. Extra headers
// still come first.
TEST(ContentSchemeTest, MissingStartPageGivesStatus500) {
  const PackedFixture fixture{{"main.js", "let a;"}};
  const ContentScheme scheme(fixture.table(), "velmora://localhost", {{"X-Extra", "1"}});

  const Response response = scheme.respond("velmora://localhost/assets/missing.png?x=1");
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, "asset not found: assets/missing.png");
  const std::vector<Header> expected{{"X-Extra", "1"},
                                     {"Access-Control-Allow-Origin", "velmora://localhost"},
                                     {"Content-Type", "text/plain"}};
  EXPECT_EQ(response.headers, expected);

  // "/" maps to index.html, and the error names that file.
  const Result<ServedAsset> root = scheme.resolve("/");
  ASSERT_FALSE(root.ok());
  EXPECT_EQ(root.error().message, "asset not found: index.html");
  EXPECT_EQ(scheme.resolve("/main.js").value().bytes, "let a;");  // the rest still serves
}

// "index.html" maps to the origin with a trailing slash, and any other path is appended after one
// slash, whether or not it starts with one. "docs/index.html" stays in full, so only the top-level
// index is shortened.
TEST(OriginTest, StartUrlOpensTheBareOriginForIndexHtml) {
  EXPECT_EQ(start_url("index.html"), "velmora://localhost/");
  EXPECT_EQ(start_url("about.html"), "velmora://localhost/about.html");
  EXPECT_EQ(start_url("/docs/a.html"), "velmora://localhost/docs/a.html");
  EXPECT_EQ(start_url("docs/index.html"), "velmora://localhost/docs/index.html");
  EXPECT_EQ(std::string(origin), std::string(scheme_name) + "://localhost");
}

}  // namespace
}  // namespace velmora::content
