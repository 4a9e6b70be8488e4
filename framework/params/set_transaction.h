#pragma once

#include <memory>

#include "platform/lns/network.h"

// The transaction a set operation runs in. A system that refuses to begin one (another is open,
// or there is no system) lets the operation run without one of its own: it then neither commits
// nor cancels. Left without Commit, the transaction is cancelled, so a failure never leaves half
// a set in the database.
class SetTransaction {
  public:
    explicit SetTransaction(std::shared_ptr<lns::System> system);
    ~SetTransaction();
    SetTransaction(const SetTransaction&) = delete;
    SetTransaction& operator=(const SetTransaction&) = delete;

    bool Own() const { return own_; }
    // Commits an own transaction; false when the commit failed (then nothing was kept).
    bool Commit();
    // Cancels an own transaction, ignoring a failure.
    void Cancel();

  private:
    std::shared_ptr<lns::System> system_;
    bool own_ = false;
};
