#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace morven {

// A framed choice of one item among several, laid out in columns; the
// index of the chosen item, -1 when none.
class RadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    RadioGroup(const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);  // by code: clicked() is not emitted
    QAbstractButton* item(int index) const;

  signals:
    // The user chose an item.
    void clicked(int index);

  private:
    QButtonGroup* group_ = nullptr;
};

}  // namespace morven
