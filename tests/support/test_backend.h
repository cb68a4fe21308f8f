#pragma once

#include "tests/support/loopback/loopback_server.h"

// The loopback server, listening on a free port from construction on. Make it
// a member of a test fixture; it stops with the fixture.
//
//   TestBackend backend;
//   backend.answer("GET", "/records/", loopback::Answer::json(page));
//   … point BASE_URL at backend.baseUrl(), run the code …
//   EXPECT_EQ(backend.lastRequest().queryValue("page"), "1");
class TestBackend : public loopback::LoopbackServer
{
public:
    // Fails the current test and throws when no port could be opened.
    TestBackend();
};
