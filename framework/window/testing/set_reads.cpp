#include "framework/window/testing/set_reads.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cConfigProp.h"
#include "framework/params/cConfiguration.h"
#include "framework/params/cParams.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device_accesses.h"

namespace frame_testing {

int64_t PropertiesTheSetReads(const cParams& set) {
    std::set<int64_t> rows;
    for (const auto& item : *set.AllParameters()) {
        const auto param = std::static_pointer_cast<ParamCommon>(item.ToObject());
        if (param->ConfigProperty() && param->Available() && !param->DontReadFromLns()) {
            rows.insert(param->ConfigProperty()->RowId());
        }
    }
    for (int32_t i = 1; i <= set.ConfigPropsCount(); ++i) {
        if (const auto& property = set.ConfigProps(i)->ConfigProperty()) rows.insert(property->RowId());
    }
    return static_cast<int64_t>(rows.size());
}

void ExpectEachPropertyReadOnce(const std::function<void()>& start, int64_t read_to_declare) {
    namespace D = M_PlugIn_Declarations;
    start();
    ASSERT_TRUE(D::gobjAppDevice && D::gobjConfiguration) << "the plug-in did not open its device";
    const auto device = D::gobjAppDevice;
    const auto configuration = D::gobjConfiguration;
    const int64_t properties = PropertiesTheSetReads(*configuration->Parameters());
    EXPECT_GT(properties, 0);
    const auto expect_reads = [&](const char* workflow, int64_t reads) {
        const auto counted = lns::AccessesOf(*device);
        EXPECT_EQ(counted.PropertyReads, reads) << workflow;
        EXPECT_EQ(counted.PropertyWrites, 0) << workflow;
    };
    expect_reads("configure start", properties + read_to_declare);
    lns::ResetAccesses(*device);
    configuration->ReadParameters();
    expect_reads("read", properties);
    EXPECT_TRUE(configuration->Parameters()->AllValuesRead());
}

}  // namespace frame_testing
