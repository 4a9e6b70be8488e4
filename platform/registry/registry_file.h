#pragma once

#include <mutex>

#include "platform/store/store.h"

namespace registry {

// Access to the registry database, $TORVA_HOME/registry.db, for the length of one call.
//
// The process keeps one connection and reuses it, with its prepared statements: opening the
// file per call costs a WAL checkpoint with its disk flushes on every close. Other processes'
// commits are still seen, because every statement outside a transaction reads the latest one.
// The connection is opened again when TORVA_HOME names another folder or the file was deleted
// or replaced, and closed before fork(), since a connection (and the file locks it believes it
// holds) must not live on in a child.
class RegistryFile {
public:
    RegistryFile();
    store::Database& db() { return *db_; }

private:
    std::unique_lock<std::mutex> lock_;
    store::Database* db_ = nullptr;
};

}  // namespace registry
