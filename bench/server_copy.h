#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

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

// A writable copy of a shop for a measure that changes it: on the file the
// database and its settings in a temporary folder, on the server a
// ServerShopCopy. Removed when this ends.
class ShopCopy {
  public:
    explicit ShopCopy(const QString& shopDir);
    ~ShopCopy();
    ShopCopy(const ShopCopy&) = delete;
    ShopCopy& operator=(const ShopCopy&) = delete;

    QString dir() const;

  private:
    QTemporaryDir folder_;
    std::unique_ptr<ServerShopCopy> server_;
};

}  // namespace morven::bench
