#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <optional>

#include "data_source.h"
#include "value.h"

namespace morven {

// The entries of a lookup box: the visible rows of a list dataset, showing
// one field and keyed by another, read on demand. One extra entry may follow
// them: a key that the list does not show (filtered out), with its text found
// among all the rows of the list dataset; the box shows it but does not
// offer it (it is not enabled).
class LookupListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    static constexpr int kKeyRole = Qt::UserRole + 1;

    explicit LookupListModel(QObject* parent = nullptr);

    void setListSource(DataSource* source);
    DataSource* listSource() const { return source_; }
    void setKeyField(const QString& field);
    QString keyField() const { return keyField_; }
    void setListField(const QString& field);
    QString listField() const { return listField_; }

    int listCount() const { return count_; }  // entries of the list, without the extra one
    Value keyAt(int row) const;
    // The list entry with the key; -1 when the list does not show it.
    int rowOfKey(const Value& key) const;
    // The text of the key among all rows of the list dataset; empty when none.
    std::optional<QString> textOfKey(const Value& key) const;
    // Shows a key the list does not offer as the extra entry; null removes it.
    // Returns the extra entry's row, or -1.
    int setExtraKey(const Value& key);
    bool hasExtra() const { return extra_.has_value(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    void reloaded();

  private:
    struct Extra {
        Value key;
        QString text;
    };

    void reload();
    void checkCount();
    int visibleRows() const;
    QString textAt(int row) const;
    Dataset* dataset() const;

    QPointer<DataSource> source_;
    QString keyField_, listField_;
    int keyIndex_ = -1, listIndex_ = -1;
    int count_ = 0;
    std::optional<Extra> extra_;
    QList<QMetaObject::Connection> links_;
};

}  // namespace morven
