// What the kit postings of the desk and of the package dialog read and write: the rows of
// a kit, the plan's extras and fee table, the code translation, and one account item at
// a time through the shared item datasets (whose rules price it).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "data/xTraducaoPacote.h"

class TDados;

namespace db {
class UnitOfWork;
}

namespace lancakit {

struct Linha {
    QString codigo;       // procedure code (PACOTE3/4 CODIGOAMB, PACOTE5 A_CODAMB)
    int codigomm = 0;     // product (PACOTE2 CODIGO)
    int quantidade = 0;
    QString cobrar;
    QString grupo, grau;  // PACOTE3: its SUS group (the catalogue's when unset), GRAUPARTICIPACAO
    int medico = 0;       // PACOTE2: the professional of the row, 0 when none
    int unidade = 0;      // PACOTE3: the business unit of the row, 0 when none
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
// The quantity a material row posts with the plan's adjustment of its product ("-"
// takes off); 0 or less posts nothing.
int QuantidadeComExtra(const Linha& linha, const QList<Extra>& extras);

// What the kit dialog asked: the kit, the posting date, the professional typed (0 when
// none), how many times the kit is posted and the business unit given.
struct PedidoKit {
    int pacote = 0;
    QDateTime data;
    int medico = 0;
    int vezes = 1;
    std::optional<int> unidadeNegocio;
};
// The kit chosen in the lookup dialog in its kit kind, opened with the posting date
// `data`, the professional edit and the number of kits; nothing when no kit was chosen.
// The posting panel is hidden again on every way out.
std::optional<PedidoKit> PedeKit(const QDate& data);

// An optional row ("O") is posted only when the user says so, each time it comes.
bool LancaOpcional(const QString& cobrar, const QString& codigo);
// Mat/med rows may be turned off for the whole installation (config.ini [pacote]
// somenteprocedimento); the warning only when the kit has some.
bool MateriaisPermitidos(const Kit& kit);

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

// The code a translated row (PACOTE5) of the kit numbered `pacote` posts under for `rotina`.
// Empty after the warning when the code has no reference in TABHONREL or the plan no fee
// table, and when the code set gives none.
QString CodigoTraduzido(TDados& dados, const Linha& linha, const Tabela& tabela, RotinaPacote rotina,
                        const QString& pacote);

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

// A kit posting (every row of a kit or of a choice of packages) is one unit of work on
// the items' transaction: a posting that stops on an error nobody handles (a kit row that
// cannot be read, a lost connection) leaves none of its rows, and a posting left without
// `conclui` is undone. Inside it each row stands on its own, as the kit postings want:
// `LinhaDoKit` runs one row as a step of its own.
class Lancamento {
public:
    explicit Lancamento(TDados& dados);
    ~Lancamento();
    Lancamento(const Lancamento&) = delete;
    Lancamento& operator=(const Lancamento&) = delete;
    void conclui();

private:
    std::unique_ptr<db::UnitOfWork> unidade_;
};

// One kit row, posted by `lanca`. A refused row is undone alone (also what its rules
// wrote before the refusal), what it left open is cancelled, and the error `prefixo`,
// `codigo`, " não incluido", line break, "Favor Verificar" is shown; the rows before and
// after it stay. True when the row was posted.
bool LinhaDoKit(TDados& dados, const QString& codigo, const QString& prefixo, const std::function<void()>& lanca);

}  // namespace lancakit
