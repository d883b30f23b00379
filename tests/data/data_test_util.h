#pragma once

#include "test_text.h"

// Small helpers shared by the data layer tests.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "connection.h"
#include "data_error.h"
#include "dataset.h"
#include "value.h"

namespace morven::test {

inline void exec(Connection& c, const char* sql, const Params& params = {}) {
    c.execute(QString::fromUtf8(sql), params);
}

inline std::int64_t scalarInt(Connection& c, const QString& sql, const Params& params = {}) {
    return c.scalar(sql, params).toInteger();
}

inline QString scalarText(Connection& c, const QString& sql, const Params& params = {}) {
    return c.scalar(sql, params).toText();
}

inline std::int64_t rowCount(Connection& c, const QString& table) {
    return scalarInt(c, QStringLiteral("Select Count(*) From ") + table);
}

// The texts of one field over the visible rows, in display order.
inline QStringList columnTexts(const Dataset& ds, const QString& field) {
    QStringList out;
    int f = ds.fieldIndex(field);
    for (int r = 0; r < ds.recordCount(); ++r) out << ds.valueAt(r, f).toText();
    return out;
}

inline std::vector<std::int64_t> columnInts(const Dataset& ds, const QString& field) {
    std::vector<std::int64_t> out;
    int f = ds.fieldIndex(field);
    for (int r = 0; r < ds.recordCount(); ++r) out.push_back(ds.valueAt(r, f).toInteger());
    return out;
}

// The full text of the DataError thrown by fn; empty when nothing was thrown.
// Any other exception fails the test.
template <class Fn>
QString errorText(Fn&& fn) {
    try {
        fn();
    } catch (const DataError& e) {
        QString text = e.fullText();
        return text.isEmpty() ? QStringLiteral("(empty message)") : text;
    }
    return {};
}

// Records the order in which a dataset's events run.
inline void recordEvents(Dataset& ds, std::vector<std::string>& log) {
    auto rec = [&log](const char* name) {
        return [&log, name](Dataset&) { log.emplace_back(name); };
    };
    ds.beforeInsert = rec("beforeInsert");
    ds.onNewRecord = rec("onNewRecord");
    ds.afterInsert = rec("afterInsert");
    ds.beforeEdit = rec("beforeEdit");
    ds.afterEdit = rec("afterEdit");
    ds.beforePost = rec("beforePost");
    ds.afterPost = rec("afterPost");
    ds.beforeCancel = rec("beforeCancel");
    ds.afterCancel = rec("afterCancel");
    ds.beforeDelete = rec("beforeDelete");
    ds.afterDelete = rec("afterDelete");
    ds.beforeScroll = rec("beforeScroll");
    ds.afterScroll = rec("afterScroll");
}

}  // namespace morven::test
