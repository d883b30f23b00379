// Moving over the visible rows and finding one.

#include "data_error.h"
#include "dataset.h"
#include "text_compare.h"

namespace morven {

// ---- navigation ----------------------------------------------------------

void Dataset::checkActive() const {
    if (!isActive())
        throw DataError(
            QStringLiteral("Operação não permitida: o conjunto de dados está fechado."));
}

void Dataset::scrollTo(int row) {
    checkActive();
    checkBrowseMode();
    if (rows_.empty()) {
        bof_ = eof_ = true;
        return;
    }
    row = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    if (row == cur_) return;
    if (beforeScroll) beforeScroll(*this);
    cur_ = row;
    emit recordChanged();
    if (afterScroll) afterScroll(*this);
}

void Dataset::first() {
    scrollTo(0);
    bof_ = true;
    eof_ = rows_.empty();
}

void Dataset::last() {
    scrollTo(static_cast<int>(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void Dataset::next() {
    checkActive();
    checkBrowseMode();
    if (cur_ + 1 >= static_cast<int>(rows_.size())) {
        eof_ = true;
        return;
    }
    scrollTo(cur_ + 1);
    bof_ = false;
    eof_ = false;
}

void Dataset::prior() {
    checkActive();
    checkBrowseMode();
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    scrollTo(cur_ - 1);
    bof_ = false;
    eof_ = false;
}

void Dataset::moveBy(int distance) {
    if (distance == 0) return;
    checkActive();
    checkBrowseMode();
    int target = cur_ + distance;
    int last = static_cast<int>(rows_.size()) - 1;
    scrollTo(std::clamp(target, 0, std::max(last, 0)));
    bof_ = target <= 0 || rows_.empty();
    eof_ = target >= last;
    if (target > 0 && target < last) bof_ = eof_ = false;
}

void Dataset::setRecNo(int recNo) {
    checkActive();
    scrollTo(recNo - 1);
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
}

bool Dataset::locate(const QString& fieldList, const std::vector<Value>& values, bool partialKey) {
    checkActive();
    QStringList names = splitFields(fieldList);
    if (names.size() != static_cast<int>(values.size()))
        throw DataError(QStringLiteral("Localizar: número de campos e de valores diferente."));
    std::vector<int> idx;
    for (const QString& n : names) idx.push_back(findFieldOrThrow(n));
    checkBrowseMode();
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool ok = true;
        for (size_t k = 0; k < idx.size() && ok; ++k) {
            Value v = rawValue(static_cast<int>(r), idx[k]);
            const Value& want = values[k];
            if (want.isNull() || v.isNull()) {
                ok = want.isNull() && v.isNull();
            } else if (partialKey && v.kind() == Value::Kind::Text) {
                QString p = want.toText();
                p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                    .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                    .replace(QLatin1Char('_'), QStringLiteral("\\_"));
                QByteArray up = (p + QLatin1Char('%')).toUtf8(), ut = v.toText().toUtf8();
                ok = likeText(std::string_view(up.constData(), static_cast<size_t>(up.size())),
                              std::string_view(ut.constData(), static_cast<size_t>(ut.size())),
                              U'\\');
            } else {
                try {
                    ok = compareValues(v, want) == 0;
                } catch (const DataError&) {
                    ok = false;
                }
            }
        }
        if (ok) {
            scrollTo(static_cast<int>(r));
            bof_ = cur_ == 0;
            eof_ = false;
            return true;
        }
    }
    return false;
}

}  // namespace morven
