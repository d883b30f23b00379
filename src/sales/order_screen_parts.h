#pragma once

#include <QAnyStringView>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace morven {

class DataSource;
class DBGrid;
class FormBuilder;

// What the parts of the order screen share: the names of the fields they
// read most, and the controls more than one tab is made of.

inline const QString kCod = QStringLiteral("Cod");
inline const QString kReg = QStringLiteral("Reg");
inline const QString kNome = QStringLiteral("Nome");
// The product list's condition that lists every product.
inline const QString kEveryProduct = QStringLiteral("Where Reg > 0");

// A push button with its object name and caption (UTF-8).
QPushButton* pushButton(QWidget* parent, const char* name, const char* caption);
// A plain text box with its object name and width.
QLineEdit* lineEdit(QWidget* parent, const char* name, int width);

// The current order's items (tabs 1 to 3): "Cod", "Produto", "Fabricante",
// "Qtd", "Valor Unitario", "Sub Total". With the minimum-price warning on,
// the lines sold below their minimum are marked; when the items carry their
// products' stock, so are the lines beyond it (OrderItemMarks).
DBGrid* orderItemsGrid(FormBuilder& form, QAnyStringView name, DataSource* items,
                       bool markBelowMinimum);

// The open orders (tabs 1 and 3): "Cod", "Data", "Cliente", "Contato", "Total".
DBGrid* openOrdersGrid(FormBuilder& form, QAnyStringView name, DataSource* orders);

}  // namespace morven
