/*
 * Starts the loopback server on a free port; the throw keeps a test from running against a server
 * that isn't listening.
 */
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <stdexcept>

TestBackend::TestBackend()
{
    if (!listen(0)) {
        const std::string reason = "the loopback test backend could not listen on 127.0.0.1: "
            + errorString().toStdString();
        ADD_FAILURE() << reason;
        throw std::runtime_error(reason);
    }
}
