#pragma once

#include <memory>

namespace morven {

class Dataset;
class Report;

// The customer list: every row of the customer list in its order, with the
// name, phone and mobile under the column titles "Nome", "Telefone" and
// "Celular", below the shop's page header titled "Clientes". A4 portrait,
// 10 mm margins, Arial 10 pt; with no customer it prints the header alone.
// customers needs the fields Nome, Fone and Celular; company is the company
// record.
std::unique_ptr<Report> customerListReport(Dataset* customers, Dataset* company);

}  // namespace morven
