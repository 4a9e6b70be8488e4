#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pgstore/connection.h"

namespace pgstore {

// A statement of the file engine's dialect run on the server, read the way the file engine's
// statements are read: bind by number from 1, Step through the rows, read columns from 0.
// The text is turned into the server's form once; the server keeps it prepared.
class Statement {
public:
    Statement(Connection& connection, std::string_view sql);

    Statement& Bind(int index, int64_t value) { return Set(index, value); }
    Statement& Bind(int index, int value) { return Set(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, double value) { return Set(index, value); }
    Statement& Bind(int index, std::string_view text) { return Set(index, std::string(text)); }
    Statement& Bind(int index, const char* text) { return Set(index, std::string(text)); }
    Statement& Bind(int index, const std::string& text) { return Set(index, text); }
    Statement& BindBlob(int index, const std::vector<uint8_t>& bytes) { return Set(index, bytes); }
    Statement& BindNull(int index) { return Set(index, Param{}); }

    // Runs the statement at the first call; true while a row is there to read.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Ready to run again, with no parameters bound.
    void Reset();

    bool IsNull(int column) const { return result_->IsNull(row_, column); }
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const { return result_->Text(row_, column); }
    std::vector<uint8_t> Blob(int column) const { return result_->Blob(row_, column); }

private:
    Statement& Set(int index, Param value);

    Connection* connection_;
    std::string sql_;
    std::vector<Param> params_;
    std::optional<Result> result_;
    int row_ = -1;
};

}  // namespace pgstore
