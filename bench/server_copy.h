#pragma once

#include <QString>
#include <QTemporaryDir>

namespace morven::bench {

// A copy of the shop's server database for a run that writes: made from it
// as a template (CREATE DATABASE ... TEMPLATE ...) on the same server, with a
// data folder whose settings point at the copy. The copy is dropped when
// this ends. Nothing may be connected to the shop's database while the copy
// is made.
class ServerShopCopy {
  public:
    explicit ServerShopCopy(const QString& shopDir);
    ~ServerShopCopy();
    ServerShopCopy(const ServerShopCopy&) = delete;
    ServerShopCopy& operator=(const ServerShopCopy&) = delete;

    QString dir() const { return folder_.path(); }

  private:
    QTemporaryDir folder_;
    QString maintenance_;  // connection line to the server's postgres database
    QString name_;
};

}  // namespace morven::bench
