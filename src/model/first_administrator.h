#pragma once

#include <QString>
#include <cstdint>

#include "command.h"
#include "session.h"

namespace morven {

// Creates the first account of a database without any, an administrator
// with every role, and logs it in: the account, its "Conta criada" line and
// its "Login" line in one transaction. Refused when an account exists by
// then (made meanwhile on another workstation). The session must already
// hold the new account, so that its lines name it.
class FirstAdministrator : public Command {
  public:
    // The password already in its stored form.
    FirstAdministrator(Connection& connection, QString name, QString user, QString storedPassword);

    // Every role.
    static Roles roles();
    // The new account's key, once done.
    std::int64_t key() const { return key_; }

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    QString name_;
    QString user_;
    QString stored_;
    std::int64_t key_ = 0;
};

}  // namespace morven
