#pragma once

#include <QString>
#include <QStringView>

namespace morven {

// The Brazilian tax numbers and their check digits: the CPF of a person (11
// digits) and the CNPJ of a company (14 characters). Both are given here
// without their punctuation ("12345678909", "11222333000181").
//
// A CNPJ's check digits are worked out from each character's value as its
// character code less 48, so that a digit is worth itself; the alphanumeric
// CNPJ (letters in the first 12 places, worth 17 and up) fits that same rule.
// Only the numeric CNPJ is accepted for now.

// The text without the dots, hyphens, slashes and spaces people type in a tax
// number ("123.456.789-09" gives "12345678909").
QString withoutTaxPunctuation(QStringView text);

// 11 digits whose two check digits are right, not all the same digit.
bool isValidCpf(QStringView digits);
// 14 digits whose two check digits are right, not all the same digit.
bool isValidCnpj(QStringView digits);

// The check digit that follows the given CPF digits (9 for the first, 10 for
// the second), or -1 when they are not all digits.
int cpfCheckDigit(QStringView digits);
// The check digit that follows the given CNPJ characters (12 for the first,
// 13 for the second), or -1 when one is out of the CNPJ's characters.
int cnpjCheckDigit(QStringView chars);

}  // namespace morven
