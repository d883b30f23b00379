#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "closing_chain.h"

namespace morven {

class Connection;
class Settings;

// The newest closing seal a workstation has seen, kept in its own settings
// (morven.ini), outside the database: a chain cut short, or written again
// from some closing on, no longer reaches it. Kept with the database it
// belongs to; the seal of another database is no record of this one.
struct RecordedSeal {
    QString database;  // the connection's path
    std::int64_t number = 0;
    QByteArray hash;
};

RecordedSeal recordedClosingSeal(const Settings& settings);
// Keeps the seal when it is newer than the one recorded for this database,
// or when the record is another database's.
void recordClosingSeal(Settings& settings, const Connection& connection, const ClosingSeal& seal);
// Forgets the record: a database put back from a copy starts a new one (its
// closings after the copy are gone on purpose).
void forgetRecordedClosingSeal(Settings& settings);

// The chain checked (checkClosingChain), and against what this workstation
// recorded: fewer seals than it saw ("Faltam fechamentos depois do nº N"), or
// the seal it recorded written otherwise. When nothing is wrong, the newest
// seal is recorded.
std::vector<BrokenClosing> verifyClosingChain(Connection& connection, Settings& settings);

}  // namespace morven
