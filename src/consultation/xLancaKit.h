// What the kit postings of the desk and of the package dialog read and write: the rows of
// a kit, the plan's extras and fee table, the code translation, and one account item at
// a time through the shared item datasets (whose rules price it).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/xTraducaoPacote.h"

class TDados;

namespace lancakit {

struct Linha {
    QString codigo;       // procedure code (PACOTE3/4 CODIGOAMB, PACOTE5 A_CODAMB)
    int codigomm = 0;     // product (PACOTE2 CODIGO)
    int quantidade = 0;
    QString cobrar;
    QString grupo, grau;  // PACOTE3: SERVICOS.GRUPOSUS, GRAUPARTICIPACAO
};
struct Kit {
    bool existe = false;
    QString nome, grupo, ativo;
    QList<Linha> pacote2, pacote3, pacote4, pacote5;   // pacote3 of the plan only
};
Kit LeKit(TDados& dados, int pacote, int convenio);

struct Extra {
    int codigomm = 0;
    int quantidade = 0;
    QString tipo;
};
QList<Extra> Extras(TDados& dados, int pacote, int convenio);

struct Tabela {
    bool existe = false;
    int numero = 0;
    QString padrao, nomePlano;
};
// The fee table of the plan (CONVENIO.TABHON) and its code set.
Tabela TabelaDoPlano(TDados& dados, int convenio);
// The TABHONREL row of a CBHPM 4th-edition code; none when it is not there.
std::optional<QVariantMap> Referencia(TDados& dados, const QString& cbhpm04);
// The item's code for the routine; empty when the code set gives none.
QString Traduz(const QVariantMap& referencia, RotinaPacote rotina, const QString& padrao, const QString& codigoKit);

// "S", empty and "O" leave the item's charging to the item rules; other letters are copied.
bool CobrarProprio(const QString& cobrar);

// A procedure item appended with these columns (code last, as the user would type),
// or a request; its professional only when the item rules left it empty. Throws what the
// rules throw; the caller reports and cancels.
void NovoProcedimento(TDados& dados, const QString& codigo, int quantidade, const QVariantMap& colunas, int medico);
// A material item appended and posted; throws what the rules throw.
void LancaMaterial(TDados& dados, int pacote, const QDateTime& data, int codigomm, int quantidade,
                   const QString& cobrar);
// A request of the attendance with that code, posted.
void LancaPedido(TDados& dados, const QString& codigo);
// Cancels what a failed posting left open.
void Descarta(TDados& dados);

}  // namespace lancakit
