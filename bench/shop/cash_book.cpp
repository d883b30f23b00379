/*
 * Writes the cash book row by row while keeping the till's balance in memory. Every row goes
 * through write(), which moves the balance and, for days in a closed week, the period's sums;
 * payOut and endOfDay add bank transfers to hold the till within its limits, and close() stores
 * the sums and opens the next period. Days must come in ascending order, with endOfDay after the
 * last row of each, because balances and periods build on what was written before.
 */
#include "cash_book.h"

#include "connection.h"
#include "data_error.h"

namespace morven::bench {

namespace {

const QString kFinancial = QStringLiteral("Movimentação Financeira/Transferências/");

Value optionalText(const QString& text) {
    return text.isEmpty() ? Value() : Value::text(text);
}

Value optionalKey(std::int64_t key) {
    return key ? Value::integer(key) : Value();
}

}  // namespace

CashBook::CashBook(Shop& shop)
    : shop_(shop),
      row_(shop.connection, QStringLiteral("Caixa")),
      deposit_(shop.account(kFinancial + QStringLiteral("Depósito Bancário"))),
      withdrawal_(shop.account(kFinancial + QStringLiteral("Saque Bancário"))),
      cash_(shop.paymentMethod(QStringLiteral("Dinheiro"))) {
    const Calendar& calendar = shop.calendar;
    // The search starts the day before the last one, so if the last day is itself a Saturday, its
    // week still stays open.
    lastClosedDay_ = calendar.lastDay() - 1;
    while (lastClosedDay_ >= 0 && calendar.date(lastClosedDay_).dayOfWeek() != Qt::Saturday)
        --lastClosedDay_;
    balance_ = level(0, 2000);
    // The new database's current period becomes the first one of the book.
    period_ = shop.connection.scalar(QStringLiteral("SELECT Cod FROM CaixaFech WHERE Ativo = 1"))
                  .toInteger();
    // Exactly one row must change: without an active period there would be nothing for the first
    // close() to end.
    if (period_ == 0 ||
        shop.connection.executeNative(
            QStringLiteral("UPDATE CaixaFech SET DataInicial = :Inicio, SaldoInicial = :Saldo "
                           "WHERE Cod = :Cod"),
            {{QStringLiteral("Inicio"), calendar.midnight(0)},
             {QStringLiteral("Saldo"), Value::money(balance_)},
             {QStringLiteral("Cod"), Value::integer(period_)}}) != 1)
        throw DataError(QStringLiteral("O banco novo não tem o período de caixa atual."));
}

// Amounts are given at the last day's prices and lowered for earlier days: at a price level of
// 0.56, 2000 reais become 1120.00.
Money CashBook::level(int day, std::int64_t reais) const {
    return fromCents(
        std::llround(static_cast<double>(reais) * 100 * shop_.calendar.priceLevel(day)));
}

void CashBook::write(int day, const CashEntry& e) {
    // Rows after the last closing still move the balance, but they are left out of the period's
    // sums and get no Saldo, since no closing has confirmed them.
    const bool confirmed = day <= lastClosedDay_;
    if (e.credit) {
        balance_ += e.amount;
        if (confirmed) credits_ += e.amount;
    } else {
        balance_ -= e.amount;
        if (confirmed) debits_ += e.amount;
    }
    row_.set(QStringLiteral("Data"), shop_.calendar.midnight(day));
    row_.set(QStringLiteral("Doc"), optionalText(e.doc));
    row_.set(QStringLiteral("Historico"), Value::text(e.history.left(50)));
    row_.set(QStringLiteral("Obs"), optionalText(e.note.left(50)));
    row_.set(QStringLiteral("Conta1"), Value::integer(e.accounts.level1));
    row_.set(QStringLiteral("Conta2"), Value::integer(e.accounts.level2));
    row_.set(QStringLiteral("Conta3"), optionalKey(e.accounts.level3));
    row_.set(QStringLiteral("CdFormaPagto"), optionalKey(e.paymentMethod));
    row_.set(QStringLiteral("CdTipo"), Value::integer(e.credit ? 2 : 3));
    row_.set(e.credit ? QStringLiteral("Credito") : QStringLiteral("Debito"),
             Value::money(e.amount));
    if (confirmed) row_.set(QStringLiteral("Saldo"), Value::money(balance_));
    row_.set(QStringLiteral("Ok"), Value::boolean(confirmed));
    row_.write();
    ++rows_;
}

void CashBook::add(int day, const CashEntry& entry) {
    write(day, entry);
}

void CashBook::payOut(int day, const CashEntry& entry) {
    const Money floor = level(day, 300);
    // Example on the last day, where the level is 1: with 450 in the till and 1000 to pay, the
    // rest would fall below 300. Needed is 1000 + 2500 - 450 = 3050, rounded up to 3100, which
    // leaves 2550 after the payment.
    if (balance_ - entry.amount < floor) {
        // Whole hundreds, enough for the payment and a working float.
        const Money needed = entry.amount + level(day, 2500) - balance_;
        const std::int64_t hundreds =
            (needed.units() + 100 * Money::kScale - 1) / (100 * Money::kScale);
        // The withdrawal is written before the payment, so the running balance never shows the
        // shortage.
        transfer(day, false, Money::fromUnits(hundreds * 100 * Money::kScale));
    }
    write(day, entry);
}

void CashBook::transfer(int day, bool toBank, Money amount) {
    CashEntry e;
    e.history = toBank ? QStringLiteral("Depósito no banco") : QStringLiteral("Saque no banco");
    e.accounts = toBank ? deposit_ : withdrawal_;
    e.paymentMethod = cash_;
    e.credit = !toBank;
    e.amount = amount;
    write(day, e);
}

void CashBook::endOfDay(int day) {
    // Rounds down, so the till never drops below the amount to keep: on the last day 9130 less
    // 2500 is 6630, so 6600 goes to the bank and 2530 stays.
    if (shop_.calendar.isOpen(day) && balance_ > level(day, 8000)) {
        const Money keep = level(day, 2500);
        const std::int64_t hundreds = (balance_ - keep).units() / (100 * Money::kScale);
        if (hundreds > 0) transfer(day, true, Money::fromUnits(hundreds * 100 * Money::kScale));
    }
    // Runs after the deposit, which belongs to the week being closed.
    if (day <= lastClosedDay_ && shop_.calendar.date(day).dayOfWeek() == Qt::Saturday) close(day);
}

// Ends the current period on this Saturday and starts the next on Sunday with the same balance, so
// each opening balance equals the previous final one. The sums go back to zero, but the balance
// carries on.
void CashBook::close(int day) {
    Connection& c = shop_.connection;
    c.executeNative(
        QStringLiteral("UPDATE CaixaFech SET DataFinal = :Fim, VrCreditos = :Creditos, "
                       "VrDebitos = :Debitos, SaldoFinal = :Saldo, Ativo = 0 WHERE Cod = :Cod"),
        {{QStringLiteral("Fim"), shop_.calendar.midnight(day)},
         {QStringLiteral("Creditos"), Value::money(credits_)},
         {QStringLiteral("Debitos"), Value::money(debits_)},
         {QStringLiteral("Saldo"), Value::money(balance_)},
         {QStringLiteral("Cod"), Value::integer(period_)}});
    period_ = c.insert(QStringLiteral("CaixaFech"),
                       {{QStringLiteral("DataInicial"), shop_.calendar.midnight(day + 1)},
                        {QStringLiteral("SaldoInicial"), Value::money(balance_)},
                        {QStringLiteral("Ativo"), Value::boolean(true)}});
    credits_ = debits_ = Money();
}

}  // namespace morven::bench
