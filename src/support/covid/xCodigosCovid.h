// The coded answers of the COVID-19 notification: each list pairs the stored code with
// the caption the sheet and its print show. The form, its list, its chart and the print
// read them from here, so that a code means the same everywhere.
#pragma once

#include <QString>
#include <vector>

namespace covid {

struct OpcaoCodigo {
    QString codigo;
    QString legenda;
};
using ListaCodigos = std::vector<OpcaoCodigo>;

const ListaCodigos& SimNao();              // PROFSAUDE, PROFSEGURANCA
const ListaCodigos& EstadosTeste();        // ESTADOTESTE
const ListaCodigos& TiposTeste();          // TIPOTESTE
const ListaCodigos& Resultados();          // RESULTADO
const ListaCodigos& Classificacoes();      // CLASSIFICACAO
const ListaCodigos& Evolucoes();           // EVOLUCAO
const ListaCodigos& Racas();               // PACIENTE.COR
const ListaCodigos& Sexos();               // PACIENTE.SEXO

// The caption of a stored code (compared trimmed), empty for any other value.
QString Legenda(const ListaCodigos& lista, const QString& codigo);

// A yes/no column of the sheet: column and caption.
struct ItemMarcado {
    const char* coluna;
    const char* legenda;
};
// The symptoms and the conditions in the sheet's order.
const std::vector<ItemMarcado>& Sintomas();
const std::vector<ItemMarcado>& Condicoes();

// The country drop-down's text of a NACIONALIDADE row: "010-BRASIL".
QString TextoPais(int codigo, const QString& nome);
// The three digits a patient's NACIONALIDADE stores for a country code.
QString CodigoPais(int codigo);

}  // namespace covid
