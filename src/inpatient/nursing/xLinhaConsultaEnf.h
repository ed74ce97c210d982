// The current row of a select as columns by name, for the rules and prints of the chart
// that compute over whole rows.
#pragma once

#include <QVariantMap>

#include "platform/db/Statement.h"

inline QVariantMap LinhaConsultaEnf(db::Statement& consulta)
{
    QVariantMap linha;
    const auto& colunas = consulta.columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        linha.insert(colunas[size_t(i)].name, consulta.value(i));
    return linha;
}
