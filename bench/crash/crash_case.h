#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace morven {
class Connection;
}

namespace morven::crash {

// One command of the crash test: how its shop is prepared, what the child
// process runs until it is killed, and what must hold afterwards.
//
// The runner makes the case's own shop once (a copy of the demonstration shop
// given to prepare()), then for every run copies that folder, starts a child
// that calls child() on the copy and kills it with SIGKILL at a random moment,
// and checks the copy: the files are there, the database opens with the
// installation's key and passes the integrity check, and check() finds the
// command applied all or nothing.
class CrashCase {
  public:
    virtual ~CrashCase() = default;

    // The name printed in the table and given to --only and --child.
    virtual QString name() const = 0;
    // Adds what the command works on to the case's shop (folder dir).
    virtual void prepare(const QString& dir) { (void)dir; }
    // Runs the command over and over on the shop of dir (in the child).
    // Calls ready() once the work starts; returns when there is nothing
    // left to do.
    virtual void child(const QString& dir) = 0;
    // What is wrong with the shop of runDir after the kill, compared with the
    // case's shop at prepared (both folders); empty when all is well.
    virtual QStringList check(const QString& prepared, const QString& runDir) = 0;
    // Whether a run may leave no database at all (a creation stopped early).
    virtual bool databaseMayBeMissing() const { return false; }
};

// Tells the parent that the command's work begins (the moment the random
// delay is counted from).
void ready();
// Tells the parent how many transactions the work committed (a run that
// reaches its end), so that a case whose commands were all refused shows.
void done(std::uint64_t commits);

// A case whose child opens the shop's database and repeats one step, and whose
// check compares the rows of the prepared shop with the rows after the kill.
class DatabaseCase : public CrashCase {
  public:
    void prepare(const QString& dir) final;
    void child(const QString& dir) final;
    QStringList check(const QString& prepared, const QString& runDir) final;

  protected:
    // Adds rows the command works on, inside one transaction.
    virtual void prepareRows(Connection& connection) { (void)connection; }
    // One command (iteration counts from 0); false when nothing is left.
    virtual bool step(Connection& connection, int iteration) = 0;
    virtual QStringList checkRows(Connection& before, Connection& after) = 0;
};

std::vector<std::unique_ptr<CrashCase>> salesCases();
std::vector<std::unique_ptr<CrashCase>> stockCases();
std::vector<std::unique_ptr<CrashCase>> cashCases();
std::vector<std::unique_ptr<CrashCase>> fileCases();

}  // namespace morven::crash
