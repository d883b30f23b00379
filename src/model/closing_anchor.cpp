#include "closing_anchor.h"

#include "connection.h"
#include "settings.h"

namespace morven {

namespace {

const QString kDatabase = QStringLiteral("Fechamentos/Banco");
const QString kNumber = QStringLiteral("Fechamentos/Numero");
const QString kHash = QStringLiteral("Fechamentos/Hash");

}  // namespace

RecordedSeal recordedClosingSeal(const Settings& settings) {
    RecordedSeal recorded;
    recorded.database = settings.value(kDatabase).toString();
    recorded.number = settings.value(kNumber).toLongLong();
    recorded.hash = settings.value(kHash).toString().toLatin1();
    return recorded;
}

void recordClosingSeal(Settings& settings, const Connection& connection, const ClosingSeal& seal) {
    const RecordedSeal recorded = recordedClosingSeal(settings);
    if (recorded.database == connection.path() && recorded.number >= seal.number) return;
    settings.setValue(kDatabase, connection.path());
    settings.setValue(kNumber, static_cast<qlonglong>(seal.number));
    settings.setValue(kHash, QString::fromLatin1(seal.hash));
}

void forgetRecordedClosingSeal(Settings& settings) {
    for (const QString& key : {kDatabase, kNumber, kHash}) settings.setValue(key, QString());
}

std::vector<BrokenClosing> verifyClosingChain(Connection& connection, Settings& settings) {
    ChainCheck check = checkClosingChain(connection);
    const RecordedSeal recorded = recordedClosingSeal(settings);
    const std::int64_t last = check.hashes.empty() ? 0 : check.hashes.rbegin()->first;
    if (recorded.database == connection.path() && recorded.number > 0) {
        BrokenClosing b;
        if (last < recorded.number) {
            b.fault = BrokenClosing::Fault::CutShort;
            b.number = last;
            b.count = recorded.number;
            check.broken.push_back(b);
        } else {
            auto seal = check.hashes.find(recorded.number);
            if (seal != check.hashes.end() && seal->second != recorded.hash) {
                b.fault = BrokenClosing::Fault::NotAsRecorded;
                b.number = recorded.number;
                check.broken.push_back(b);
            }
        }
    }
    if (check.broken.empty() && last > 0)
        recordClosingSeal(settings, connection, {last, 0, check.hashes.rbegin()->second});
    return check.broken;
}

}  // namespace morven
