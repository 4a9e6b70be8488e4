/*
 * Runs a file-engine statement on the server through Connection::Query. The constructor rewrites
 * the text once, and Bind fills numbered parameters. The first Step runs the query and each later
 * Step moves to the next row. Reset makes the statement ready to run again.
 */
#include "platform/pgstore/statement.h"

#include "platform/pgstore/dialect.h"

namespace pgstore {

Statement::Statement(Connection& connection, std::string_view sql)
    : connection_(&connection), sql_(ServerStatement(sql)) {}

Statement& Statement::Set(int index, Param value) {
    // An index below 1 is treated as 1, and any gap is padded with NULLs: binding 3 first leaves 1
    // and 2 as NULL.
    if (index < 1) index = 1;
    if (params_.size() < static_cast<size_t>(index)) params_.resize(static_cast<size_t>(index));
    params_[static_cast<size_t>(index - 1)] = std::move(value);
    return *this;
}

bool Statement::Step() {
    if (!result_) {
        result_.emplace(connection_->Query(sql_, params_));
        connection_->last_changes = result_->Changed();
        row_ = -1;
    }
    // row_ starts at -1, so the first Step reads row 0; with no rows it returns false at once.
    return ++row_ < result_->Rows();
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    result_.reset();
    params_.clear();
    row_ = -1;
}

// A NULL reads as 0, as the file engine gives it.
int64_t Statement::Int(int column) const {
    return result_->IsNull(row_, column) ? 0 : result_->Int(row_, column);
}

double Statement::Real(int column) const {
    return result_->IsNull(row_, column) ? 0.0 : result_->Real(row_, column);
}

}  // namespace pgstore
