#pragma once

class QObject;

namespace morven {

class Connection;
class Query;

// The suppliers the stock screens offer in their supplier boxes: the
// creditors marked as suppliers, by name.
Query* supplierList(Connection* connection, const char* objectName, QObject* parent);

}  // namespace morven
