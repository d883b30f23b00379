#pragma once

#include "dataset.h"

namespace morven {

// A whole table of the shop's database, in table (key) order unless sorted.
class Table : public Dataset {
    Q_OBJECT

  public:
    explicit Table(Connection* connection = nullptr, const QString& tableName = {},
                   QObject* parent = nullptr);

    // The table must be one of the catalog's; changing it closes the dataset.
    void setTableName(const QString& name);
    QString tableName() const override { return tableName_; }

  protected:
    QString selectSql() const override;
    Params selectParams() const override;

  private:
    QString tableName_;
};

}  // namespace morven
