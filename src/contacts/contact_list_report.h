#pragma once

#include <memory>

namespace morven {

class Dataset;
class Report;

// The contact list "Contatos / Fornecedores": A4 portrait, 10 mm margins,
// every contact of the dataset from its first row (name, contact person and
// the three phones, 8 pt). Each page starts with the company's logo at the
// left, its name and address beside it, and at the right the page number,
// the number of contacts and the moment of printing. company is the company
// record; an empty or unreadable logo leaves its place empty.
std::unique_ptr<Report> contactListReport(Dataset* contacts, Dataset* company);

}  // namespace morven
