#include "installment_fields.h"

#include "dataset.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

double number(Dataset& d, const char* field) {
    Field f = d.field(QString::fromLatin1(field));
    return f.isNull() ? 0.0 : f.asFloat();
}

}  // namespace

void addInstallmentLookups(Dataset& d, TTab& tab, const QString& paymentField) {
    const QString cod = QStringLiteral("Cod");
    const QString nome = QStringLiteral("Nome");
    d.addLookupField(QStringLiteral("Ce_dente"), QStringLiteral("CdCedente"), tab.TbCedente, cod,
                     nome, 70);
    d.addLookupField(QStringLiteral("Con_ta1"), QStringLiteral("CdConta1"), tab.TbConta1, cod, nome,
                     50);
    d.addLookupField(QStringLiteral("Con_ta2"), QStringLiteral("CdConta2"), tab.TbConta2, cod, nome,
                     50);
    d.addLookupField(QStringLiteral("Con_ta3"), QStringLiteral("CdConta3"), tab.TbConta3, cod, nome,
                     50);
    d.addLookupField(paymentField, QStringLiteral("CdForPgto"), tab.TbFormaPagto, cod, nome, 50);
}

void addInstallmentTotal(Dataset& d, const QString& field, const QString& format) {
    d.addCalculatedField(field, FieldType::Real);
    d.setDisplayFormat(field, format);
    d.onCalcFields = [field](Dataset& row) {
        row.setCalcValue(field, Value::real(number(row, "Valor") + number(row, "Juros") -
                                            number(row, "Desconto")));
    };
}

}  // namespace morven
