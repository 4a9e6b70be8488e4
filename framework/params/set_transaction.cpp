/*
 * Wraps one system transaction. It is begun in the constructor when the system allows it and ended
 * once by Commit, Cancel or the destructor. own_ records whether this object still has a
 * transaction open.
 */
#include "framework/params/set_transaction.h"

#include "platform/runtime/errors.h"

SetTransaction::SetTransaction(std::shared_ptr<lns::System> system) : system_(std::move(system)) {
    if (!system_) return;
    try {
        system_->StartTransaction();
        own_ = true;
    } catch (const runtime::AutomationError&) {
        own_ = false;
    }
}

SetTransaction::~SetTransaction() { Cancel(); }

bool SetTransaction::Commit() {
    // With no transaction of its own there is nothing to commit, and that counts as success.
    if (!own_) return true;
    own_ = false;
    try {
        system_->CommitTransaction();
        return true;
    } catch (const runtime::AutomationError&) {
        // A commit that failed keeps nothing; a transaction still open is given up.
        try {
            if (system_->InTransaction()) system_->CancelTransaction();
        } catch (const runtime::AutomationError&) {
        }
        return false;
    }
}

void SetTransaction::Cancel() {
    if (!own_) return;
    own_ = false;
    try {
        system_->CancelTransaction();
    } catch (const runtime::AutomationError&) {
    }
}
