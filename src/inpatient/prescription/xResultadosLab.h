// The texts of an exam result row of the prescription's results list.
#pragma once

#include <QString>

// "Concluido", "Para Laudar", "Pendente", "Repete nova amostra", "Em andamento" or empty:
// reports of kinds "R" and "Q" count as concluded once they exist; any signed report is
// concluded; otherwise the lab status says.
QString NomeStatusLaudo(const QString& tipo, bool temLaudo, const QString& assinatura, const QString& statusLab);
// "Local" of the attendance type: "Eletivo", "Emergência", "Internamento" or empty.
QString DependenciaLaudo(int codigopla);
