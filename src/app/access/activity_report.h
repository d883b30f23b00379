#pragma once

#include <QString>
#include <memory>

namespace morven {

class Dataset;
class Report;

// The printout of the activity log "Registro de Atividades": A4 landscape,
// 10 mm margins; on every page the shop's heading with the title, then the
// selection listed (period, account and action, as the screen words it) and
// the column titles; one line per row of lines from its first (moment,
// workstation, account, action, object, key and the text, wrapped when
// long), in 8 pt; "Linhas: N" at the end and the page number at the foot of
// every page. lines needs Momento, Estacao, Conta, Acao, Objeto, Chave and
// Texto; company is the company record.
std::unique_ptr<Report> activityReport(Dataset* lines, Dataset* company, const QString& selection);

}  // namespace morven
