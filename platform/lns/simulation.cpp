/*
 * Keeps a simulated device's answering flag, state, Neuron ID and injected failures as rows of the
 * network database that holds the device. Each setter runs one statement inside the connection's
 * Write, keyed by the device's row id, and Faults reads the rows back through a kept statement.
 * Fault kinds are stored as their names from kKinds, so FaultKindName and ParseFaultKind must stay
 * inverse for a row to come back as the kind that wrote it.
 */
#include "platform/lns/simulation.h"

#include "platform/lns/factory.h"

namespace lns {

namespace {

// Both lookups walk this table in order, so a kind added to FaultKind needs a row here or it is
// stored under the fallback name.
constexpr struct {
    FaultKind kind;
    std::string_view name;
} kKinds[] = {{FaultKind::CpRead, "cp-read"},
              {FaultKind::CpWrite, "cp-write"},
              {FaultKind::NvRead, "nv-read"},
              {FaultKind::NvWrite, "nv-write"},
              {FaultKind::TypeChange, "type-change"},
              {FaultKind::ImageLoad, "image-load"},
              {FaultKind::ImageFinish, "image-finish"}};

// `sql` must take the new value as parameter 1 and the device's row id as parameter 2.
void UpdateDevice(const AppDevice& device, const char* sql, const auto& value) {
    auto& db = *device.Db();
    db.Write([&] { db.Sql().Prepare(sql).Bind(1, value).Bind(2, device.RowId()).Run(); });
}

}  // namespace

std::string_view FaultKindName(FaultKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    // A kind missing from kKinds lands here, so its faults would be stored, cleared and read back
    // as CpWrite.
    return "cp-write";
}

std::optional<FaultKind> ParseFaultKind(std::string_view name) {
    for (const auto& k : kKinds) {
        // Letter case aside: "CP-Read" gives CpRead.
        if (EqualNoCase(k.name, name)) return k.kind;
    }
    return std::nullopt;
}

void SetAnswering(const AppDevice& device, bool answering) {
    UpdateDevice(device, "UPDATE devices SET answering = ? WHERE id = ?",
                 static_cast<int64_t>(answering));
}

bool IsAnswering(const AppDevice& device) {
    return QueryInt(*device.Db(), "SELECT answering FROM devices WHERE id = ?", device.RowId()) != 0;
}

void SetDeviceState(const AppDevice& device, int16_t state) {
    UpdateDevice(device, "UPDATE devices SET state = ? WHERE id = ?", static_cast<int64_t>(state));
}

void SetNeuronId(const AppDevice& device, std::string_view neuron_id) {
    UpdateDevice(device, "UPDATE devices SET neuron_id = ? WHERE id = ?", neuron_id);
}

void InjectFault(const AppDevice& device, const Fault& fault) {
    auto& db = *device.Db();
    db.Write([&] {
        db.Sql()
            .Prepare("INSERT INTO faults(device_id, kind, object, error) VALUES(?, ?, ?, ?)")
            .Bind(1, device.RowId())
            .Bind(2, FaultKindName(fault.kind))
            .Bind(3, fault.object)
            .Bind(4, static_cast<int64_t>(fault.error))
            .Run();
    });
}

void ClearFaults(const AppDevice& device, std::optional<FaultKind> kind) {
    auto& db = *device.Db();
    db.Write([&] {
        if (kind) {
            db.Sql()
                .Prepare("DELETE FROM faults WHERE device_id = ? AND kind = ?")
                .Bind(1, device.RowId())
                .Bind(2, FaultKindName(*kind))
                .Run();
        } else {
            db.Sql().Prepare("DELETE FROM faults WHERE device_id = ?").Bind(1, device.RowId()).Run();
        }
    });
}

std::vector<Fault> Faults(const AppDevice& device) {
    auto& st = device.Db()->Cached(
        "SELECT kind, object, error FROM faults WHERE device_id = ? ORDER BY id");
    st.Bind(1, device.RowId());
    std::vector<Fault> out;
    while (st.Step()) {
        // A row whose kind text matches no name in kKinds is skipped rather than raised.
        if (auto kind = ParseFaultKind(st.Text(0))) {
            out.push_back({*kind, st.Text(1), static_cast<int32_t>(st.Int(2))});
        }
    }
    // Reset after reading to the end, as Cached requires before anyone else runs the kept
    // statement.
    st.Reset();
    return out;
}

}  // namespace lns
