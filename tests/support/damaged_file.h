#pragma once

// A shop database whose file is damaged in the middle, as a failing disk or
// an interrupted copy leaves it.

#include <gtest/gtest.h>

#include <QFile>

#include "connection.h"
#include "transaction.h"

namespace morven::test {

// Fills the contact book with long notes: the table then holds most of the
// file, its middle included. The connection is closed afterwards, so that
// everything is in the file itself.
inline void fillMostOfTheFile(Connection& connection) {
    const QString note = QStringLiteral("Observação do contato. ").repeated(90);
    {
        Transaction tx(connection);
        for (int i = 0; i < 600; ++i)
            connection.execute(
                QStringLiteral("Insert Into Contatos (Nome, Obs) Values (:n, :o)"),
                {{QStringLiteral("n"), Value::text(QStringLiteral("Contato %1").arg(i))},
                 {QStringLiteral("o"), Value::text(note)}});
        tx.commit();
    }
    connection.close();
}

// Changes 16 bytes in the middle of the file.
inline void damageTheMiddle(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(file.size() / 2));
    QByteArray bytes = file.peek(16);
    for (char& b : bytes) b = static_cast<char>(~b);
    file.write(bytes);
}

}  // namespace morven::test
