#pragma once

#include <QString>

namespace morven::demo {

class DemoRandom;

// Brazilian document numbers and contact data of the demonstration, well
// formed (CPF and CNPJ with their check digits) but invented.
QString cpf(DemoRandom& random);                                // 123.456.789-09
QString cnpj(DemoRandom& random);                               // 12.345.678/0001-95
QString rg(DemoRandom& random);                                 // 12.345.678-X (São Paulo)
QString cep(DemoRandom& random, int prefixFrom, int prefixTo);  // 13400-370
QString landline(DemoRandom& random);                           // (19) 3422-5187
QString mobile(DemoRandom& random);                             // (19) 99812-4410
QString compactMobile(DemoRandom& random);  // (19)99812-4410, for 14-character columns
// An e-mail address made of a name: "Maria José Silva" → maria.silva@...
QString emailOf(const QString& name, const QString& domain);
// A name without accents, spaces or punctuation, in lower case.
QString plainWord(const QString& word);

}  // namespace morven::demo
