#include "lookup_completer.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSortFilterProxyModel>

#include "db_lookup_combo_box.h"
#include "like_pattern.h"
#include "lookup_list_model.h"
#include "text_compare.h"

namespace morven {

namespace {

// The entries of the list whose text contains the typed text; the extra
// entry (a key the list does not offer) is never offered.
class ContainsFilter : public QSortFilterProxyModel {
  public:
    ContainsFilter(LookupListModel* entries, QObject* parent)
        : QSortFilterProxyModel(parent), entries_(entries) {
        setSourceModel(entries);
    }

    void setTyped(const QString& typed) {
        pattern_ = likeContains(typed);
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (row >= entries_->listCount()) return false;
        const QString text = entries_->index(row, 0, parent).data().toString();
        return likeText(pattern_, text);
    }

  private:
    LookupListModel* entries_;
    QString pattern_ = QStringLiteral("%");
};

}  // namespace

void addTypedSearch(DBLookupComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    auto* filter = new ContainsFilter(box->listModel(), box);
    auto* completer = new QCompleter(filter, box);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(box->maxVisibleItems());
    // The combo box picks the completer's entry (mapped to its own list).
    box->setCompleter(completer);
    QLineEdit* line = box->lineEdit();
    QObject::connect(line, &QLineEdit::textEdited, filter, &ContainsFilter::setTyped);
    QObject::connect(line, &QLineEdit::editingFinished, box, [box] {
        // Typed text that chose nothing gives way to the entry shown.
        const QString shown = box->itemText(box->currentIndex());
        if (box->lineEdit()->text() != shown) box->lineEdit()->setText(shown);
    });
}

}  // namespace morven
