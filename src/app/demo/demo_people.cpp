// Customers, staff, contact activity types and contacts.

#include "data_error.h"
#include "demo_catalog.h"
#include "demo_context.h"
#include "demo_documents.h"
#include "demo_rows.h"

namespace morven::demo {

namespace {

QString personName(DemoRandom& random) {
    QString first = QString::fromUtf8(random.pick(kFirstNames));
    QString middle = QString::fromUtf8(random.pick(kSurnames));
    QString last = QString::fromUtf8(random.pick(kSurnames));
    while (last == middle) last = QString::fromUtf8(random.pick(kSurnames));
    return QStringLiteral("%1 %2 %3").arg(first, middle, last);
}

// The name of the n-th copy of a catalogue row when the shop is made larger.
QString copyName(const char* name, int round) {
    QString base = QString::fromUtf8(name);
    return round == 0 ? base : QStringLiteral("%1 %2").arg(base).arg(round + 1);
}

Value optional(bool present, const QString& value) {
    return present ? text(value) : Value();
}

}  // namespace

void fillActivities(DemoContext& ctx) {
    RowInserter rows(ctx.connection, QStringLiteral("ContatosAtiv"), {QStringLiteral("Nome")});
    auto add = [&](const char* name) {
        QString n = QString::fromUtf8(name);
        if (!ctx.activities.count(n)) ctx.activities[n] = rows.insert({text(n)});
    };
    for (const ActivityContact& c : kContacts) add(c.activity);
    for (const char* a : kExtraActivities) add(a);
}

void fillContacts(DemoContext& ctx) {
    RowInserter rows(
        ctx.connection, QStringLiteral("Contatos"),
        {QStringLiteral("Nome"), QStringLiteral("Contato"), QStringLiteral("Endereco"),
         QStringLiteral("CdBairro"), QStringLiteral("CdCidade"), QStringLiteral("Cep"),
         QStringLiteral("Fone1"), QStringLiteral("Fone2"), QStringLiteral("Celular"),
         QStringLiteral("Email"), QStringLiteral("HomePage"), QStringLiteral("CdAtividade"),
         QStringLiteral("Servicos"), QStringLiteral("Obs"), QStringLiteral("DataCadastro")});
    DemoRandom& r = ctx.random;
    for (int round = 0; round < ctx.sizeFactor; ++round) {
        for (const ActivityContact& c : kContacts) {
            QString site = QString::fromUtf8(c.site);
            QString email = site.isEmpty() ? emailOf(QString::fromUtf8(c.contact),
                                                     QString::fromUtf8(r.pick(kEmailDomains)))
                                           : QStringLiteral("contato@") + site.mid(4);
            std::int64_t city = ctx.someCity();
            rows.insert(
                {text(copyName(c.name, round)), text(c.contact), text(ctx.address()),
                 city == ctx.homeCity ? integer(ctx.someDistrict()) : Value(), integer(city),
                 text(ctx.cepOf(city)), text(landline(r)), optional(r.chance(30), landline(r)),
                 text(compactMobile(r)), text(email), optional(!site.isEmpty(), site),
                 integer(ctx.activities.at(QString::fromUtf8(c.activity))), text(c.services),
                 optional(r.chance(30), QStringLiteral("Atende também aos sábados pela manhã.")),
                 Value::dateTime(ctx.daysAgo(r.between(30, 1500)))});
        }
    }
}

void fillCustomers(DemoContext& ctx) {
    RowInserter rows(
        ctx.connection, QStringLiteral("Clientes"),
        {QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("CdBairro"),
         QStringLiteral("CdCidade"), QStringLiteral("CEP"), QStringLiteral("Cpf"),
         QStringLiteral("Identidade"), QStringLiteral("Fone"), QStringLiteral("Celular"),
         QStringLiteral("Email"), QStringLiteral("DataCadastro"), QStringLiteral("Ativo")});
    DemoRandom& r = ctx.random;
    const int perRound = 40;
    const int companies = static_cast<int>(kCompanyCustomers.size());
    for (int i = 0; i < perRound * ctx.sizeFactor; ++i) {
        int slot = i % perRound;
        bool company = slot < companies;
        QString name =
            company ? copyName(kCompanyCustomers[static_cast<std::size_t>(slot)], i / perRound)
                    : personName(r);
        QString domain = QString::fromUtf8(r.pick(kEmailDomains));
        QString email = company ? QStringLiteral("contato@%1.com.br")
                                      .arg(plainWord(name.section(QLatin1Char(' '), 0, 1)))
                                : emailOf(name, domain);
        std::int64_t city = ctx.someCity();
        rows.insert({text(name), text(ctx.address()),
                     city == ctx.homeCity ? integer(ctx.someDistrict()) : Value(), integer(city),
                     text(ctx.cepOf(city)), text(company ? cnpj(r) : cpf(r)),
                     optional(!company, rg(r)), optional(company || r.chance(50), landline(r)),
                     optional(r.chance(90), mobile(r)), optional(company || r.chance(70), email),
                     Value::dateTime(ctx.daysAgo(r.between(0, 1000))), flag(r.chance(95))});
    }
}

void fillStaff(DemoContext& ctx) {
    RowInserter rows(
        ctx.connection, QStringLiteral("Vendedor"),
        {QStringLiteral("Nome"), QStringLiteral("NomePedido"), QStringLiteral("Endereco"),
         QStringLiteral("CdBairro"), QStringLiteral("CdCidade"), QStringLiteral("CPF"),
         QStringLiteral("Identidade"), QStringLiteral("Fone"), QStringLiteral("Celular"),
         QStringLiteral("Conta1"), QStringLiteral("Conta2"), QStringLiteral("Conta3"),
         QStringLiteral("Ativo")});
    DemoRandom& r = ctx.random;
    for (int round = 0; round < ctx.sizeFactor; ++round) {
        for (const StaffRow& s : kStaff) {
            QString name = round == 0 ? QString::fromUtf8(s.name) : personName(r);
            QString shortName =
                round == 0 ? QString::fromUtf8(s.shortName) : name.section(QLatin1Char(' '), 0, 0);
            const StaffAccounts& a = kStaffAccounts[static_cast<std::size_t>(s.salesAccount)];
            auto account = [&](const QString& path) { return integer(ctx.accounts.at(path)); };
            QString level1 = QString::fromUtf8(a.level1);
            QString level2 = level1 + QLatin1Char('/') + QString::fromUtf8(a.level2);
            QString level3 = level2 + QLatin1Char('/') + QString::fromUtf8(a.level3);
            // District and city are kept as the text of their codes.
            std::int64_t city = ctx.someCity();
            rows.insert({text(name), text(shortName.left(12)), text(ctx.address()),
                         city == ctx.homeCity ? text(QString::number(ctx.someDistrict())) : Value(),
                         text(QString::number(city)), text(cpf(r)), text(rg(r)),
                         optional(r.chance(40), landline(r)), text(mobile(r)), account(level1),
                         account(level2), account(level3), flag(round > 0 || s.active)});
        }
    }
}

}  // namespace morven::demo
