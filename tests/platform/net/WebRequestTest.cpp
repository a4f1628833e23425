// HTTP requests against a loopback server: outcomes by kind, the body cap, the timeout, the
// protocols spoken, TLS verification, form posts, and delivery on the main thread only.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/app/Application.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/time/MainThreadQueue.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using engine::Log;
using engine::WebRequest;
using engine::WebRequestResult;

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own server with the routes
// below, and no request or setting carries over.
class WebRequestTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2048, 'x'), "text/plain");
        });
        // The reply joins the decoded fields and the header with bars, so a single comparison of
        // the body shows what the server really received.
        server.server().Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("note") + "|" +
                                req.get_header_value("X-Beat"),
                            "text/plain");
        });
        server.HoldGet("/silent");
        // A fatal failure in SetUp keeps the test body from running, so no test sends requests to
        // a server that did not start.
        ASSERT_TRUE(server.Start());
    }

    // Sends and runs frames until the outcome has been delivered.
    void Finish(const std::shared_ptr<WebRequest>& request, double wallSeconds = 5.0) {
        // Frames have to run while waiting because the outcome is published on the main thread.
        // The limit is in real seconds, so a lost outcome fails the test instead of hanging it.
        // The assertion returns only from this helper, and the calling test carries on with its
        // own checks.
        request->Send();
        ASSERT_TRUE(
            testsupport::PumpUntil([&] { return request->isDone(); }, [&] { Step(); }, wallSeconds))
            << request->url();
    }

    testsupport::LoopbackServer server;
};

TEST_F(WebRequestTest, OutcomesByKindOfReply) {
    struct Case {
        std::string path;
        WebRequestResult result;
        long code;
        std::string text;
    };
    // A 404 is a complete exchange, so the code and the body are kept along with the error result.
    const Case cases[] = {
        {"/hello", WebRequestResult::Success, 200, "hello there"},
        {"/missing", WebRequestResult::ProtocolError, 404, "no such page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path));
        Finish(request);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.text);
    }
    // Nobody listens: a connection error without a code.
    auto refused = WebRequest::Get("http://127.0.0.1:1/");
    Finish(refused);
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    // Zero stands for no HTTP reply at all, which sets this case apart from the 404 above.
    EXPECT_EQ(refused->responseCode(), 0);
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(WebRequestTest, TheOutcomeArrivesOnlyThroughTheMainThreadQueue) {
    auto request = WebRequest::Get(server.Url("/hello"));
    int calls = 0;
    request->Send([&] { ++calls; });
    // However long the worker takes, nothing is published before the queue runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    // Only the queue is drained here and no frame is run, so the queue by itself must be enough to
    // deliver the outcome and call the callback.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return calls == 1; },
                                       [] { engine::MainThreadQueue::Drain(); }));
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->downloadProgress(), 1.f);
}

TEST_F(WebRequestTest, ABodyOverItsCapIsADataProcessingError) {
    auto request = WebRequest::Get(server.Url("/big"));
    request->SetMaxBodyBytes(1024);
    Finish(request);
    EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
    // Nothing of a body that is too long is handed over, not even the first 1024 bytes that would
    // have fitted.
    EXPECT_EQ(request->text(), "");
    auto fits = WebRequest::Get(server.Url("/big"));
    // The cap is inclusive: a body of exactly 2048 bytes passes a cap of 2048.
    fits->SetMaxBodyBytes(2048);
    Finish(fits);
    EXPECT_EQ(fits->result(), WebRequestResult::Success);
    EXPECT_EQ(fits->text().size(), 2048u);
}

TEST_F(WebRequestTest, ASilentServerTimesOutAsAConnectionError) {
    auto request = WebRequest::Get(server.Url("/silent"));
    request->SetTimeout(0.3);
    // The clock starts before the request is sent, so the time measured includes sending, the 0.3
    // s limit and the frames run until delivery.
    const auto start = std::chrono::steady_clock::now();
    Finish(request);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->error().find("no complete reply within"), std::string::npos)
        << request->error();
    // The bound leaves room for a slow machine but stays well under the default timeout of 15 s,
    // so it fails if the 0.3 s setting is ignored.
    EXPECT_LT(took, 3.0);
}

TEST_F(WebRequestTest, ATimeoutOutsideTheSaneRangeKeepsTheDefault) {
    // Turned into whole milliseconds for the HTTP library, a huge one would overflow into no
    // timeout at all.
    struct Case {
        double seconds;
        double inForce;
        bool logged;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The upper end is inclusive: 600 is kept, while 600.5 falls back to 15 and is logged. Zero
    // and negative infinity also give 15, but without a message, so the log line is expected only
    // for NaN and for values that are too large.
    const Case cases[] = {
        {1e300, 15.0, true},   {inf, 15.0, true}, {std::nan(""), 15.0, true}, {600.5, 15.0, true},
        {600.0, 600.0, false}, {0.3, 0.3, false}, {0.0, 15.0, false},         {-inf, 15.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Without this, the message from an earlier case would still be in the log and would break
        // the cases that expect none.
        Log::Clear();
        auto request = WebRequest::Get(server.Url("/hello"));
        request->SetTimeout(c.seconds);
        // The request is never sent. The value in force can be read as soon as it is set, so the
        // 600 s case costs no waiting.
        EXPECT_EQ(request->timeout(), c.inForce);
        EXPECT_EQ(Log::Contains("is not from above 0 to 600 s; 15 s is used"), c.logged);
    }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreSpoken) {
    for (std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        // An address with another scheme still ends like any failed request: the outcome arrives
        // through the queue, so code waiting on isDone does not wait forever.
        Finish(request);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(WebRequestTest, AnHttpsServerWithAnUnsignedCertificateIsRefused) {
    // The argument makes this a second server that speaks TLS, beside the plain one from the
    // fixture.
    testsupport::LoopbackServer tls(true);
    if (!tls.valid()) GTEST_SKIP() << "no openssl command to make a test certificate";
    tls.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi", "text/plain");
    });
    ASSERT_TRUE(tls.Start());
    auto request = WebRequest::Get(tls.Url("/hello"));
    Finish(request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->text(), "");
    // The reason is checked as well as the result, because a server that could not be reached
    // would give the same connection error and prove nothing about verification.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, AFormIsPostedEscapedAndBadHeadersAreRefused) {
    // The note contains the two characters that structure a form body. Sent unescaped,
    // "note=a&b=c" would be read as note "a" and a further field b with the value "c".
    auto request = WebRequest::Post(server.Url("/form"), {{"name", "Beat Mix"}, {"note", "a&b=c"}});
    request->SetRequestHeader("X-Beat", "120");
    // A line break inside a value would end this header and begin another one. Such a header is
    // refused and logged, while the request itself still goes out with its other header and its
    // fields.
    request->SetRequestHeader("X-Evil", "1\r\nX-Injected: yes");
    Finish(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), "Beat Mix|a&b=c|120");
    EXPECT_TRUE(engine::Log::Contains("header 'X-Evil' refused"));
}

TEST_F(WebRequestTest, ShutdownEndsARequestInFlightAtOnce) {
    auto request = WebRequest::Get(server.Url("/silent"));
    request->Send();
    // The pause gives the request time to be under way, so that the shutdown has something to
    // interrupt.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(WebRequest::InFlight(), 1u);
    const auto start = std::chrono::steady_clock::now();
    // No timeout was set, so the default of 15 s applies. A shutdown that waited for the reply or
    // for that timeout would miss the 3 s limit below.
    WebRequest::ShutdownAll();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    // Its outcome is never delivered.
    Step(5);
    EXPECT_FALSE(request->isDone());
}

TEST(ReachabilityTest, AnOverrideWinsOverThePlatformsProbe) {
    int probed = 0;
    engine::Application::SetReachabilityProbe([&] {
        ++probed;
        return engine::NetworkReachability::NotReachable;
    });
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::NotReachable);
    // The probe runs on each query and not when it is set, so the count tells which queries
    // reached it.
    EXPECT_EQ(probed, 1);
    engine::Application::OverrideReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // While an override is in force the probe is not even called, so the count stays at 1.
    EXPECT_EQ(probed, 1);
    engine::Application::ClearReachabilityOverride();
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::NotReachable);
    // Clearing the override brings back the probe set earlier, and it is asked anew: the second
    // call shows that its first answer was not stored.
    EXPECT_EQ(probed, 2);
}

}  // namespace
