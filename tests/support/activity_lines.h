#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "connection.h"

namespace morven::test {

// The activity log's lines of a database, oldest first, each the columns
// named joined by "|".
inline QStringList activityLines(Connection& connection,
                                 const char* columns = "Conta, Acao, Chave, Texto") {
    QStringList lines;
    auto st = connection.prepare(
        QStringLiteral("Select %1 From Atividade Order by Cod").arg(QString::fromLatin1(columns)));
    while (st->step()) {
        QStringList cells;
        for (int i = 0; i < st->columnCount(); ++i) {
            const std::string_view t = st->cellText(i);
            cells << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

}  // namespace morven::test
