// The version comparison and the update check against a local server.
#include <gtest/gtest.h>

#include <wx/log.h>

#include "core/updatecheck.h"
#include "support/httpserver.h"

TEST(VersionCompare, PartsCompareAsNumbers)
{
    const struct {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"5.10", "5.9", 1},       {"5.1", "5.1.0.0", 0}, {"", "", 0},
        {"5.1.0", "5.1", 0},      {"5.1.0", "5.2", -1},  {"5.1.0", "5.1.1", -1},
        {"5.1.0", "6", -1},       {"5.1.0", "5.0.9", 1}, {"5.1.0", "4", 1},
        // Long and odd answers neither overflow nor wrap: a part ends at its
        // first non-digit.
        {"5.1.0", "99999999999999999999999999.1", -1},
        {"5.1.0", "5x.1", 0},     {"5.1.0", "5.1junk", 0}, {"5.1.0", "abc", 1},
    };
    // In "5x.1" the first part ends at the x and gives 5, the next gives 1, so it equals 5.1.0.
    // "abc" has no digits, counts as 0 and is lower.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(versionCompare(c.a, c.b), c.expected);
        // Swapping the two versions must flip the sign, and equal ones stay 0.
        EXPECT_EQ(versionCompare(c.b, c.a), -c.expected);
    }
}

TEST(UpdateCheck, TheThreeMessagesAndTheFailures)
{
    tvltest::TinyHttpServer server;
    server.Serve("/same/tvl/version.txt", {"200 OK", "", "5.1.0\n"});
    server.Serve("/short/tvl/version.txt", {"200 OK", "", "5.1"});
    // The line end is not part of the version: the message below shows "5.2" followed directly by
    // its own text.
    server.Serve("/newer/tvl/version.txt", {"200 OK", "", "5.2\r\n"});
    server.Serve("/older/tvl/version.txt", {"200 OK", "", "5.0.9"});
    server.Serve("/junk/tvl/version.txt", {"200 OK", "", "<script>alert(1)</script>"});
    // Digits alone are not enough: an answer of 100000 fives is refused.
    server.Serve("/big/tvl/version.txt", {"200 OK", "", std::string(100000, '5')});
    server.Start();
    // The caller passes only the base address. CheckForUpdates adds "/tvl/version.txt", so "/same"
    // asks for "/same/tvl/version.txt".
    auto check = [&](const std::string& path) {
        return CheckForUpdates(wxString::FromUTF8(server.Url(path)), "5.1.0");
    };
    // Holds back wxWidgets log output until the test ends, as the failing requests below may log
    // errors.
    wxLogNull quiet;

    UpdateCheckResult r = check("/same");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "You are using the latest version 5.1.0");
    // The answer "5.1" counts as equal, and the message names the running version, not the served
    // text.
    EXPECT_EQ(check("/short").message, "You are using the latest version 5.1.0");
    r = check("/newer");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "You are using version 5.1.0\nA new release, version 5.2 is available\n"
                         "from the website\n" + wxString::FromUTF8(server.Url("/newer")) + "/tvl\n");
    EXPECT_EQ(check("/older").message, "You are using version 5.1.0\nThis is an unreleased version.");

    r = check("/junk");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The update server did not answer with a version number.");
    EXPECT_FALSE(check("/big").ok);
    r = check("/missing");
    EXPECT_FALSE(r.ok);
    // Only the start of the message is fixed; the reason after it is left open.
    EXPECT_TRUE(r.message.StartsWith("The check for updates failed: ")) << r.message;

    // Nothing listens on the port: a clear message, not silence.
    wxString refused;
    {
        const tvltest::TinyHttpServer gone; // its port is closed again at once
        refused = wxString::FromUTF8(gone.Url(""));
    }
    r = CheckForUpdates(refused, "5.1.0");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.StartsWith("The check for updates failed: ")) << r.message;
}
