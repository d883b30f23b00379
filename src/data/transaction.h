#pragma once

#include "connection.h"

namespace morven {

// A scoped transaction: begun on construction, rolled back on scope exit
// unless commit() was called. Every command that writes more than one row
// runs inside one, so that all of it is stored or none.
class Transaction {
  public:
    explicit Transaction(Connection& connection) : connection_(connection) { connection_.begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                connection_.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        connection_.commit();  // a failed commit is rolled back by the destructor
        done_ = true;
    }

  private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace morven
