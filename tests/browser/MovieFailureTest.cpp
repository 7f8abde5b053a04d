#include "browser/CMovieFailure.h"

#include <gtest/gtest.h>

TEST(MovieFailureTest, AFailedMovieIsTracedAsAMovieEvent)
{
    const auto event = CMovieFailure::TraceEvent(
        {{"command", "movie-failed"}, {"file", "/book/a.swf"}, {"recovered", true}, {"error", "RuntimeError: x"}});
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->dump(), R"({"event":"movie","file":"/book/a.swf","recovered":true,"error":"RuntimeError: x"})");
}

TEST(MovieFailureTest, TheErrorKeepsItsFirstLineAndALineOfTheTraceStaysALine)
{
    const auto event = CMovieFailure::TraceEvent(
        {{"file", "a.swf"}, {"recovered", false}, {"error", "Error: panicked at core/src/avm2.rs:1:2\nstack"}});
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ((*event)["error"], "Error: panicked at core/src/avm2.rs:1:2");
    EXPECT_EQ((*event)["recovered"], false);
    const auto longError =
        CMovieFailure::TraceEvent({{"file", "a.swf"}, {"recovered", false}, {"error", std::string(2000, 'x')}});
    ASSERT_TRUE(longError.has_value());
    EXPECT_EQ((*longError)["error"].get<std::string>().size(), 500U);
}

TEST(MovieFailureTest, AMessageOfAnotherFormIsNoEvent)
{
    for (const nlohmann::json& message : {nlohmann::json("movie-failed"), nlohmann::json::object(),
                                          nlohmann::json{{"file", 1}, {"recovered", true}, {"error", "e"}},
                                          nlohmann::json{{"file", "a.swf"}, {"recovered", "yes"}, {"error", "e"}},
                                          nlohmann::json{{"file", "a.swf"}, {"recovered", true}}})
        EXPECT_FALSE(CMovieFailure::TraceEvent(message).has_value()) << message.dump();
}
