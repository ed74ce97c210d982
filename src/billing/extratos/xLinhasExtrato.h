// The printed lines of the inpatient account statements, composed from a period's items
// before any band prints: how a fee item is valued (package mode by PORTE, the items a
// package or an ordinary account leaves out) and which consecutive items merge into one
// line in each merging mode. The statement's bands only print these lines.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/util/Currency.h"

namespace extrato {

// The fee merging modes of the dialog ("Procedimentos" under "Condensar?").
enum class Condensacao { Itens, Nenhuma, Tudo };

// One fee or service item (INTER3 with its catalogue row and professional).
struct ItemHonorario {
    QString codigoamb, codigoamb1, dhe, porte, codesp;
    int medico = 0;
    QString especialidade;   // the item's specialty row, else the professional's; "0000" when none
    int quantidade = 0;
    util::Currency valor;
    QString tipo;            // SERVICOS.A_TIPO
    int ordem = 0;           // SERVICOS.ORDEM
    QString pacote1;         // SERVICOS.PACOTE1
    QString nome;            // the service name as printed
    QString nomeMedico;
    QString nomeEspecialidade;   // NOME of the specialty row; empty without one
    util::Currency glosa, representa;
    QString cobrar;          // COBRAR, empty read as "S"
    QDate data;
    QString justificativa;
};

// A printed fee line: the first item of the line and the sums of what merged into it.
struct LinhaHonorario {
    ItemHonorario item;
    int quantidade = 0;
    util::Currency valor, glosa, representa;
};

// The value an item counts at, or none when the account leaves it out: in package mode
// only items flagged "S" or "D" for packages, valued by their PORTE; outside it, items
// flagged "D" are left out.
std::optional<util::Currency> ValorHonorario(const ItemHonorario& item, bool pacote);

// The lines of one period's fee items, in their order. Package lines are never merged,
// and neither are the codes 33000000 to 34999999 of a plan of layout 3.
std::vector<LinhaHonorario> LinhasHonorarios(const std::vector<ItemHonorario>& itens, Condensacao modo, bool pacote,
                                             int fromConvenio);

// The unit value of a line: its value over its quantity, rounded to the cent; none for a
// quantity of 0 (the line prints a blank unit).
std::optional<util::Currency> Unitario(const util::Currency& valor, int quantidade);

// One material or medicine item (INTER32 with its product).
struct ItemMatMed {
    int codigomm = 0;
    QString nome, grupo;   // group: the product's A_CODAMB
    int quantidade = 0;
    util::Currency valor, total, glosa, representa;
    QString cobrar;
    QString justificativa;
    QDate data;
    QString laboratorio, brasindice, simpro, autorizacao;   // A_LABO, BRASINDICE, SIMPRO, INTER32.TISS
    QString apresenta;   // the product's APRESENTA (its measure)
    util::Currency custo;   // at cost price: the average unit cost, to the cent
    // The plan's row of the product with a TISS code (MATMEDCONV).
    bool comConvenio = false;
    QString codTiss, novoNome;
    QString tissBras, reapresentaTiss;   // the disallowance layout's price-table code
};

struct LinhaMatMed {
    ItemMatMed item;
    int quantidade = 0;
    util::Currency total, glosa, representa;
};

// A medicine (group "72140011"); every other group is material.
bool Medicamento(const QString& grupo);

// The mat/med lines of a period: package mode keeps only the groups beginning "7200";
// merged, consecutive items of the same product and unit value form one line.
std::vector<LinhaMatMed> LinhasMatMed(const std::vector<ItemMatMed>& itens, bool condensa, bool pacote);

// The summary label a fee type adds into ("C" into the fees, M, Q, R and U together);
// empty for a type not summed ("X").
QString GrupoDoTipo(const QString& tipo);

}  // namespace extrato
