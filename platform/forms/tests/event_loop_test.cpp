// Timers on the virtual clock, modal forms in nested loops, message boxes that stop the timers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/timer.h"
#include "platform/forms/ui_services.h"
#include "platform/forms/tests/forms_fixture.h"
#include "platform/runtime/errors.h"

namespace {

using namespace forms;
using ::testing::ElementsAre;

class TimerForm : public Form {
public:
    TimerForm(std::string name, std::vector<int32_t> intervals)
        : Form(std::move(name)), intervals_(std::move(intervals)) {}
    std::vector<std::shared_ptr<Timer>> timers;

protected:
    void CreateControls() override {
        timers.clear();
        for (std::size_t i = 0; i < intervals_.size(); ++i) {
            auto t = Add<Timer>("tmr", static_cast<int16_t>(i));
            t->SetInterval(intervals_[i]);
            timers.push_back(t);
        }
    }

private:
    std::vector<int32_t> intervals_;
};

class EventLoopTest : public forms_testing::FormsTest {};

TEST_F(EventLoopTest, TimersTickByTheirIntervalOnTheVirtualClock) {
    auto form = std::make_shared<TimerForm>("frmTimers", std::vector<int32_t>{100, 200});
    Load(*form);
    int fast = 0, slow = 0;
    form->timers[0]->Tick.Connect([&] { ++fast; });
    form->timers[1]->Tick.Connect([&] { ++slow; });
    RunFor(1000);
    EXPECT_EQ(fast, 10);
    EXPECT_EQ(slow, 5);
}

TEST_F(EventLoopTest, ALateLoopGivesOneTickNotABurst) {
    auto form = std::make_shared<TimerForm>("frmTimers", std::vector<int32_t>{100});
    Load(*form);
    int ticks = 0;
    form->timers[0]->Tick.Connect([&] { ++ticks; });
    clock->Advance(std::chrono::milliseconds(550));
    forms::DoEvents();
    EXPECT_EQ(ticks, 1);
    RunFor(50);  // the next boundary is 600 ms
    EXPECT_EQ(ticks, 2);
}

TEST_F(EventLoopTest, StoppedTimersAndUnloadedFormsDoNotTick) {
    auto form = std::make_shared<TimerForm>("frmTimers", std::vector<int32_t>{100, 100});
    Load(*form);
    int ticks = 0;
    form->timers[0]->Tick.Connect([&] { ++ticks; });
    form->timers[1]->Tick.Connect([&] { ++ticks; });
    form->timers[1]->SetEnabled(false);
    RunFor(300);
    EXPECT_EQ(ticks, 3);
    Unload(*form);
    RunFor(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(NextTimerDueMs(), -1);
}

TEST_F(EventLoopTest, AModalFormOpenedFromATickReturnsWhenHidden) {
    IdleAdvances();
    auto owner = std::make_shared<TimerForm>("frmOwner", std::vector<int32_t>{100});
    auto dialog = std::make_shared<TimerForm>("frmDialog", std::vector<int32_t>{50});
    std::vector<std::string> log;
    int dialog_ticks = 0;
    dialog->Load.Connect([&] {
        dialog->timers[0]->Tick.Connect([&] {
            log.push_back("dialog tick");
            if (++dialog_ticks < 3) return;
            dialog->timers[0]->SetEnabled(false);
            dialog->Hide();
        });
    });
    Load(*owner);
    owner->timers[0]->Tick.Connect([&] {
        log.push_back("owner tick");
        if (log.size() > 1) return;
        dialog->Show(FormShow::Modal, owner.get());
        log.push_back("modal returned at depth " + std::to_string(LoopDepth()));
    });
    RunFor(100);

    // The owner's timer, still inside its first tick, does not tick again meanwhile.
    EXPECT_THAT(log, ElementsAre("owner tick", "dialog tick", "dialog tick", "dialog tick",
                                 "modal returned at depth 0"));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_FALSE(dialog->IsModal());
    RunFor(100);
    EXPECT_EQ(log.back(), "owner tick");
}

TEST_F(EventLoopTest, AMessageBoxInATickStopsTheTicksUntilAnswered) {
    auto form = std::make_shared<TimerForm>("frmTimers", std::vector<int32_t>{100});
    Load(*form);
    int ticks = 0, ticks_while_open = -1;
    ui->AnswerMessageBox(MsgBoxResult::OK, [&] {
        const int before = ticks;
        RunFor(500);  // the user takes half a second to answer
        ticks_while_open = ticks - before;
    });
    form->timers[0]->Tick.Connect([&] {
        if (++ticks == 2) MsgBox("Continue?");
    });
    RunFor(200);
    EXPECT_EQ(ticks_while_open, 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(IsMessageBoxOpen());
    forms::DoEvents();  // the overdue tick comes once
    EXPECT_EQ(ticks, 3);
    RunFor(100);
    EXPECT_EQ(ticks, 4);
}

TEST_F(EventLoopTest, QueuedWorkRunsInOrderAndLaterWorkWaitsForTheNextRound) {
    std::vector<int> order;
    Post([&] {
        order.push_back(1);
        Post([&] { order.push_back(3); });
    });
    Post([&] { order.push_back(2); });
    forms::DoEvents();
    EXPECT_THAT(order, ElementsAre(1, 2));
    forms::DoEvents();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    EXPECT_EQ(PendingWork(), 0u);
}

TEST_F(EventLoopTest, AModalWaitThatNothingCanEndIsAnError) {
    auto dialog = std::make_shared<TimerForm>("frmDialog", std::vector<int32_t>{});
    try {
        dialog->Show(FormShow::Modal);
        FAIL() << "the wait returned";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, err::NothingToWaitFor);
    }
    EXPECT_EQ(LoopDepth(), 0);
    EXPECT_FALSE(dialog->IsModal());
}

TEST_F(EventLoopTest, AWaitNothingCanEndAnswersFalseWhenTheCallerAsksSo) {
    struct Case {
        int rounds_of_work;  // queued work that reposts itself this many times
        bool done_after_work;
        bool answer;
    };
    const Case cases[] = {{0, false, false}, {3, false, false}, {3, true, true}, {0, true, true}};
    for (const auto& c : cases) {
        int left = c.rounds_of_work;
        bool done = c.rounds_of_work == 0 && c.done_after_work;
        std::function<void()> work = [&] {
            if (--left > 0) return Post(work);
            done = c.done_after_work;
        };
        if (c.rounds_of_work > 0) Post(work);
        EXPECT_EQ(forms::RunUntilOrIdle([&] { return done; }), c.answer) << c.rounds_of_work;
        EXPECT_EQ(left, 0) << "every queued round ran first";
        EXPECT_EQ(LoopDepth(), 0);
        EXPECT_EQ(PendingWork(), 0u);
    }
}

TEST_F(EventLoopTest, ScriptedInputEndsAModalForm) {
    auto dialog = std::make_shared<TimerForm>("frmDialog", std::vector<int32_t>{});
    Post([&] { Unload(*dialog); });
    dialog->Show(FormShow::Modal);
    EXPECT_FALSE(dialog->IsLoaded());
}

TEST_F(EventLoopTest, ShowingAVisibleFormModallyIsRefused) {
    auto dialog = std::make_shared<TimerForm>("frmDialog", std::vector<int32_t>{});
    dialog->Show();
    try {
        dialog->Show(FormShow::Modal);
        FAIL();
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, err::FormAlreadyShown);
    }
}

}  // namespace
