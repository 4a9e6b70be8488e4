// The task store on a network in a file: writing and reading a record of 1,000 tasks should take
// under 5 ms each, and grow linearly with the number of tasks (compare the 100, 400 and 1,000
// task runs; a record holds at most 64 KiB of text).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_home.h"
#include "controls/propwin/cTaskUtils.h"
#include "controls/propwin/task_record.h"
#include "platform/lns/lns.h"

namespace {

std::shared_ptr<forms::ListView> TaskList(int64_t tasks) {
    auto list = std::make_shared<forms::ListView>("lvwTasks");
    list->SetCheckboxes(true);
    list->AddColumn(1, "Done", "", 330);
    list->AddColumn(2, "Task", "", 3270);
    for (int64_t i = 0; i < tasks; ++i) {
        auto& item = list->AddItem(0, "", "");
        const std::string text = "Room " + std::to_string(i) + "\r\nblinds";
        item.SetTag(runtime::Variant(text + std::string(propwin::kFieldSeparator) + "14:07" +
                                     std::string(propwin::kFieldSeparator) + "05.03.2004"));
        item.SetChecked(i % 3 == 0);
        item.SetSubItem(1, "Room " + std::to_string(i));
    }
    return list;
}

// A network in a file of its own, with the records collection of the network.
struct TaskNetwork {
    TaskNetwork() {
        server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Tasks", lns::ParseDescription("subsystem B\n"));
        records = server->Networks()->Item("Tasks")->Extensions();
    }
    BenchHome home;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Extensions> records;
};

void BM_WriteTasks(benchmark::State& state) {
    TaskNetwork network;
    const auto list = TaskList(state.range(0));
    for (auto _ : state) propwin::cTaskUtils::VqAddTask(*list, *network.records);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteTasks)->Arg(100)->Arg(400)->Arg(600)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReadTasks(benchmark::State& state) {
    TaskNetwork network;
    propwin::cTaskUtils::VqAddTask(*TaskList(state.range(0)), *network.records);
    auto list = TaskList(0);
    for (auto _ : state) {
        if (propwin::cTaskUtils::VqReadTask(*list, *network.records) != state.range(0)) state.SkipWithError("short read");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadTasks)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
