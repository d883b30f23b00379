// The company record, cities and districts, and the context's helpers.

#include "data_error.h"
#include "dates.h"
#include "demo_catalog.h"
#include "demo_context.h"
#include "demo_documents.h"
#include "demo_rows.h"

namespace morven::demo {

QString DemoContext::address() {
    return QStringLiteral("%1, %2")
        .arg(QString::fromUtf8(random.pick(kStreets)))
        .arg(random.between(10, 2400));
}

QDateTime DemoContext::daysAgo(int days) {
    return Dates::make(today.addDays(-days), QTime(random.between(8, 17), random.between(0, 59)));
}

std::int64_t DemoContext::someCity() {
    return random.chance(80) ? homeCity : random.pick(cities);
}

QString DemoContext::cepOf(std::int64_t city) {
    for (std::size_t i = 0; i < cities.size(); ++i)
        if (cities[i] == city) return cep(random, kCities[i].cepFrom, kCities[i].cepTo);
    return {};
}

void fillCompany(DemoContext& ctx) {
    const char* fields[][2] = {
        {"Nome", "Bom Jardim Ferragens e Utilidades Ltda"},
        {"Endereco", "Rua Quinze de Novembro, 842"},
        {"Bairro", "Centro"},
        {"Cidade", "Piracicaba"},
        {"Estado", "SP"},
        {"Cep", "13400-370"},
        {"Cnpj", "27.418.503/0001-38"},
        {"Inscricao", "535.128.447.112"},
        {"Fone", "(19) 3422-5187"},
        {"Celular", "(19) 99812-4410"},
        {"Email", "contato@bomjardimferragens.com.br"},
        {"Site", "www.bomjardimferragens.com.br"},
        {"Rodape",
         "Rua Quinze de Novembro, 842 - Centro - Piracicaba/SP - CEP 13400-370 - "
         "Fone (19) 3422-5187"},
    };
    QStringList sets;
    Params params;
    for (const auto& f : fields) {
        QString name = QString::fromLatin1(f[0]);
        sets << name + QStringLiteral(" = :") + name;
        params.push_back({name, text(f[1])});
    }
    int changed = ctx.connection.execute(
        QStringLiteral("UPDATE Morven SET %1 WHERE Cod = (SELECT Min(Cod) FROM Morven)")
            .arg(sets.join(QStringLiteral(", "))),
        params);
    if (changed != 1) throw DataError(QStringLiteral("O banco não tem o registro da empresa."));
}

void fillPlaces(DemoContext& ctx) {
    Value state =
        ctx.connection.scalar(QStringLiteral("SELECT Cod FROM Estado WHERE Sigla = :Sigla"),
                              {{QStringLiteral("Sigla"), text("SP")}});
    if (state.isNull()) throw DataError(QStringLiteral("O banco não tem o estado de São Paulo."));
    RowInserter cities(ctx.connection, QStringLiteral("Cidade"),
                       {QStringLiteral("Nome"), QStringLiteral("UF"), QStringLiteral("CdEstado")});
    for (const CityRow& c : kCities)
        ctx.cities.push_back(cities.insert({text(c.name), text("SP"), state}));
    ctx.homeCity = ctx.cities.front();

    RowInserter districts(ctx.connection, QStringLiteral("Bairro"), {QStringLiteral("Nome")});
    for (const char* d : kDistricts) ctx.districts.push_back(districts.insert({text(d)}));
}

}  // namespace morven::demo
