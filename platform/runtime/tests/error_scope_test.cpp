/*
 * Tests ErrorScope, ResumeNext, RaiseAbout and OnExit. ScriptedHandler plays the error manager: it
 * records each call and answers from a list. RunProcedure runs two numbered steps and a third
 * plain statement under one scope, and records how often each ran and whether the procedure was
 * left or the program ended. The test cases read the answers 0 to 3 as retry, go on, leave and
 * end.
 */
#include "platform/runtime/error_scope.h"

#include <gtest/gtest.h>

#include <deque>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using runtime::ErrorHandler;
using runtime::ErrorScope;

// An error manager that answers from a script (the last answer repeats) and records each call.
class ScriptedHandler : public ErrorHandler {
public:
    struct Call {
        int32_t line;
        int32_t number;
        std::string description, module, procedure;
    };

    explicit ScriptedHandler(std::deque<int> answers) : answers_(std::move(answers)) {}

    int VqOnError(int32_t line, const runtime::AutomationError& error, const std::string& module,
                  const std::string& procedure) override {
        calls.push_back({line, error.Number, error.Description, module, procedure});
        // The last answer stays in the deque and is given again for every later call.
        int answer = answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
        return answer;
    }

    std::vector<Call> calls;

private:
    std::deque<int> answers_;
};

// A procedure of three numbered steps whose first fails `failures` times.
struct Outcome {
    int first_runs = 0, second_runs = 0, third_runs = 0;
    bool left = false, ended = false;
    size_t handler_calls = 0;
};

Outcome RunProcedure(ErrorHandler* handler, int failures) {
    Outcome run;
    ErrorScope scope(handler, "M_Test", "DoWork");
    try {
        // The first step raises 53 on each of its first `failures` runs and succeeds after that.
        scope.Step(50000, [&] {
            ++run.first_runs;
            if (run.first_runs <= failures) runtime::Raise(53);
        });
        scope.Step(50010, [&] { ++run.second_runs; });
        // The third statement is not inside a Step, so only this Left() check skips it once the
        // scope was left.
        if (!scope.Left()) ++run.third_runs;
    } catch (const runtime::EndProgram&) {
        run.ended = true;
    }
    run.left = scope.Left();
    return run;
}

TEST(ErrorScope, HandlerAnswersDecideTheNextStep) {
    constexpr int kAlways = 1000;
    struct Case {
        const char* what;
        std::deque<int> answers;
        int failures;
        int first_runs, second_runs;
        bool left, ended;
    };
    // With the answer 0 and a step that always fails, the step runs once plus kMaxRetries retries,
    // and then the procedure is left. With 0, 0, 1 the step fails three times and then the
    // procedure goes on. The answer 7 leaves.
    const std::vector<Case> cases = {
        {"0 retries the step", {0}, 1, 2, 1, false, false},
        {"0 retries a bounded number of times",
         {0},
         kAlways,
         1 + ErrorScope::kMaxRetries,
         0,
         true,
         false},
        {"1 goes on with the next step", {1}, kAlways, 1, 1, false, false},
        {"2 leaves the procedure", {2}, kAlways, 1, 0, true, false},
        {"3 ends the program", {3}, kAlways, 1, 0, false, true},
        {"retry, then go on", {0, 0, 1}, kAlways, 3, 1, false, false},
        {"an unknown answer leaves", {7}, kAlways, 1, 0, true, false},
    };
    for (const Case& test : cases) {
        ScriptedHandler handler(test.answers);
        Outcome run = RunProcedure(&handler, test.failures);
        EXPECT_EQ(run.first_runs, test.first_runs) << test.what;
        EXPECT_EQ(run.second_runs, test.second_runs) << test.what;
        EXPECT_EQ(run.left, test.left) << test.what;
        EXPECT_EQ(run.ended, test.ended) << test.what;
        // The third statement runs only when the procedure was neither left nor ended.
        EXPECT_EQ(run.third_runs, test.left || test.ended ? 0 : 1) << test.what;
    }
}

TEST(ErrorScope, WithoutHandlerTheProcedureIsLeft) {
    // One failure is enough: with no handler nothing is retried, so the second step never runs.
    Outcome run = RunProcedure(nullptr, 1);
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.second_runs, 0);
}

TEST(ErrorScope, HandlerIsToldLineErrorModuleAndProcedure) {
    ScriptedHandler handler({1});
    ErrorScope scope(&handler, "M_Test", "DoWork");
    // The answer 1 passes over each failing step, so all three steps reach the handler.
    scope.Step(50020, [] { runtime::Raise(9); });
    scope.Step(50030, [] { throw std::bad_alloc(); });
    scope.Step(50040, [] { throw std::runtime_error("disk on fire"); });
    ASSERT_EQ(handler.calls.size(), 3u);
    EXPECT_EQ(handler.calls[0].line, 50020);
    EXPECT_EQ(handler.calls[0].number, 9);
    EXPECT_EQ(handler.calls[0].description, "Subscript out of range");
    EXPECT_EQ(handler.calls[0].module, "M_Test");
    EXPECT_EQ(handler.calls[0].procedure, "DoWork");
    // bad_alloc becomes error 7 with "Out of memory", and a runtime_error becomes 51 with its own
    // what() text.
    EXPECT_EQ(handler.calls[1].number, 7);
    EXPECT_EQ(handler.calls[1].description, "Out of memory");
    EXPECT_EQ(handler.calls[2].number, 51);
    EXPECT_EQ(handler.calls[2].description, "disk on fire");
}

TEST(ErrorScope, EndProgramPassesThroughWithoutTheHandler) {
    ScriptedHandler handler({1});
    ErrorScope scope(&handler, "M_Test", "DoWork");
    // EndProgram must reach the caller from both Step and ResumeNext without the handler being
    // asked.
    EXPECT_THROW(scope.Step(1, [] { throw runtime::EndProgram(); }), runtime::EndProgram);
    EXPECT_THROW(runtime::ResumeNext([] { throw runtime::EndProgram(); }), runtime::EndProgram);
    EXPECT_TRUE(handler.calls.empty());
}

TEST(Errors, RaiseAboutPutsTheRunTimeTextBeforeTheDetail) {
    try {
        runtime::RaiseAbout(runtime::err::Overflow, "300 is not a byte", "Tokenizer");
        ADD_FAILURE() << "nothing raised";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, runtime::err::Overflow);
        // The description joins the error's own text and the detail with ": ", and what() returns
        // the same text.
        EXPECT_EQ(e.Description, "Overflow: 300 is not a byte");
        EXPECT_EQ(e.Source, "Tokenizer");
        EXPECT_STREQ(e.what(), "Overflow: 300 is not a byte");
    }
}

TEST(ResumeNext, GivesTheErrorNumberAndGoesOn) {
    struct Case {
        std::function<void()> statement;
        int32_t number;
    };
    const std::vector<Case> cases = {
        {[] {}, 0},
        {[] { runtime::Raise(53); }, 53},
        {[] { throw std::bad_alloc(); }, 7},
        {[] { throw std::out_of_range("index"); }, 51},
    };
    // ResumeNext returns 0 when the statement succeeds and the error number otherwise;
    // out_of_range also maps to 51.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(runtime::ResumeNext(cases[i].statement), cases[i].number) << i;
}

TEST(OnExit, RestoresOnEveryWayOut) {
    int restored = 0;
    auto leave_early = [&](bool fail) {
        runtime::OnExit restore([&] { ++restored; });
        if (fail) runtime::Raise(5);
    };
    leave_early(false);
    EXPECT_THROW(leave_early(true), runtime::AutomationError);
    // The restore ran once for the normal return and once for the raised error.
    EXPECT_EQ(restored, 2);
    // A failing restore does not turn a normal exit into an error.
    EXPECT_NO_THROW({ runtime::OnExit failing([] { runtime::Raise(5); }); });
}

}  // namespace
