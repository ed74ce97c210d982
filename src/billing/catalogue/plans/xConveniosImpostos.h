// The invoice tax recalculation's list of invoices and the catalogue of the per-plan
// parameters (rows of EMPRESACONFIG under "CONVENIO" followed by the plan's key).
#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The invoice numbers joined with ", " in the order given; after the 11th number, and after
// every 10 further ones, a carriage return comes before the separator.
QString ListaFaturas(const QStringList& numeros);

struct ParametroConvenio {
    const char* descricao;
    const char* parametro;
    const char* valor;   // empty: none
    const char* grupo;
};
// The parameters the frame's generate button makes, in creation order.
std::span<const ParametroConvenio> ParametrosDoConvenio();
