#include "change_journal.h"

#include <algorithm>

#include "catalog.h"

namespace morven {

namespace {

const QString kChangeLog = QStringLiteral("Mudancas");

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A plain reader of the few words at the start of a statement.
class Words {
  public:
    explicit Words(const QString& sql) : s_(sql) {}

    void skipSpace() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }
    // The next word (letters, digits, _), or a name between "" or [].
    QString word() {
        skipSpace();
        if (i_ >= s_.size()) return {};
        const QChar open = s_[i_];
        if (open == QLatin1Char('"') || open == QLatin1Char('[')) {
            const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
            const qsizetype end = s_.indexOf(close, i_ + 1);
            if (end < 0) return {};
            QString w = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
            return w;
        }
        const qsizetype start = i_;
        while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
        return s_.mid(start, i_ - start);
    }
    bool take(QChar c) {
        skipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Moves past the first WHERE that is not inside a quoted text; false
    // when there is none.
    bool skipToWhere() {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == QLatin1Char('\'')) {
                const qsizetype end = s_.indexOf(QLatin1Char('\''), i_ + 1);
                if (end < 0) return false;
                i_ = end + 1;
            } else if (isWordChar(c)) {
                if (word().compare(QLatin1String("where"), Qt::CaseInsensitive) == 0) return true;
            } else {
                ++i_;
            }
        }
        return false;
    }

  private:
    const QString& s_;
    qsizetype i_ = 0;
};

}  // namespace

QStringList ChangeSet::tables() const {
    QStringList names;
    for (const Change& c : changes)
        if (!names.contains(c.table)) names << c.table;
    return names;
}

void ChangeJournal::note(const QString& table, std::int64_t key, const void* writer) {
    std::size_t keys = 0;
    for (Change& c : changes_) {
        if (c.table != table || c.writer != writer) continue;
        // The table as a whole already covers every row of it.
        if (c.key == 0 || c.key == key) return;
        ++keys;
    }
    if (key != 0 && keys < kKeysPerTable) {
        changes_.push_back({table, key, writer});
        return;
    }
    // Too many rows, or rows not told apart: the table as a whole.
    changes_.erase(
        std::remove_if(changes_.begin(), changes_.end(),
                       [&](const Change& c) { return c.table == table && c.writer == writer; }),
        changes_.end());
    changes_.push_back({table, 0, writer});
}

std::vector<Change> ChangeJournal::take() {
    std::vector<Change> taken = std::move(changes_);
    changes_.clear();
    return taken;
}

void mergeChanges(std::vector<Change>& into, const std::vector<Change>& more) {
    for (const Change& c : more)
        if (std::find(into.begin(), into.end(), c) == into.end()) into.push_back(c);
}

QByteArray changeNoticeText(const Change& change) {
    return change.table.toLatin1() + ':' + QByteArray::number(static_cast<qlonglong>(change.key));
}

std::optional<Change> parseChangeNotice(const QByteArray& text) {
    const qsizetype colon = text.indexOf(':');
    if (colon <= 0 || colon != text.lastIndexOf(':')) return std::nullopt;
    const QByteArray number = text.mid(colon + 1);
    if (number.isEmpty() || number.size() > 18) return std::nullopt;
    for (char c : number)
        if (c < '0' || c > '9') return std::nullopt;
    const TableDef* def = Catalog::instance().table(QString::fromLatin1(text.left(colon)));
    if (!def || def->name == kChangeLog) return std::nullopt;
    return Change{def->name, number.toLongLong(), nullptr};
}

WrittenTable writtenTable(const QString& sql) {
    Words w(sql);
    const QString verb = w.word();
    WrittenTable written;
    bool keyed = false;
    if (verb.compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0) {
        if (w.word().compare(QLatin1String("into"), Qt::CaseInsensitive) != 0) return {};
        written.insert = true;
    } else if (verb.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0) {
        keyed = true;
    } else if (verb.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0) {
        if (w.word().compare(QLatin1String("from"), Qt::CaseInsensitive) != 0) return {};
        keyed = true;
        written.removal = true;
    } else {
        return {};
    }
    const TableDef* def = Catalog::instance().table(w.word());
    if (!def || def->name == kChangeLog) return {};
    written.table = def->name;
    const ColumnDef* key = def->key();
    if (!keyed || !key || !w.skipToWhere()) return written;
    if (w.word().compare(key->name, Qt::CaseInsensitive) != 0 || !w.take(QLatin1Char('=')) ||
        !w.take(QLatin1Char(':')))
        return written;
    const QString parameter = w.word();
    // Only a condition that holds the key to that value alone.
    const QString next = w.word();
    if (!next.isEmpty() && next.compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
        return written;
    written.keyParameter = parameter;
    return written;
}

}  // namespace morven
