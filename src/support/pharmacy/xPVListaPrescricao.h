// The list of the prescription parts whose drug items can be requested: one row per
// prescription and part, newest prescription first, with the period, state and type filters.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace farmacia {

enum class TipoPartes { Todos, Internamento, Emergencia };

struct FiltroPartes {
    QDate de;
    QDate ate;
    bool soNaoDispensadas = true;   // "Não Dispensadas"
    TipoPartes tipo = TipoPartes::Todos;
    // Inpatients whose present ward is one of these; empty: every ward.
    std::vector<int> alas;
};

struct ConsultaPartes {
    QString sql;
    QVariantMap parametros;
};

ConsultaPartes SqlPartesPrescricao(const FiltroPartes& filtro);

// ":P0, :P1 ..." for `valores`, each bound in `parametros` under its name.
QString ParametrosEmLista(const QString& prefixo, const std::vector<int>& valores, QVariantMap& parametros);

// "Ambulatório", "Emergência", "Internamento" for plan types 1, 2, 3; otherwise "AIH".
QString TipoDoPlano(int codigopla);

}  // namespace farmacia
