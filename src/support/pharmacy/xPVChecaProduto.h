// The checks a product line of a request passes wherever it comes from: typed on the form's
// grid or generated from a prescription or the administration schedule. Each check shows
// its message through ui::Dialogs; a refusal stops the line with db::Abort after its box.
#pragma once

#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace farmacia {

// What the checks need to know of the request a line goes into.
struct DestinoDaLinha {
    db::Database* estoque = nullptr;
    db::Transaction* transEstoque = nullptr;
    db::Database* principal = nullptr;
    db::Transaction* transPrincipal = nullptr;
    int numeroEstoque = 1;          // PV1.ESTOQUE
    bool transferencia = false;     // TIPOSOLPROD "4"
    bool comAtendimento = false;    // CODIGOINT not 0
    QString tipoAtendimento;        // "Ambulatório", "Emergência", "Internamento"
    int convenio = 0;               // the plan whose restrictions apply
    // The catalogue, room and patient checks only (the exam desk's ward stock request).
    bool soCadastro = false;
};

struct ProdutoAceito {
    QString nome;
    QString unidade;
};

// The catalogue, stock room, patient and plan checks of a product, in the order the form
// has always run them.
ProdutoAceito ChecaProdutoDaLinha(const DestinoDaLinha& destino, int produto);

// The plan's restriction of a product for the kind of attendance.
void ChecaRestricaoConvenio(const DestinoDaLinha& destino, int produto);

// The stock room's maximum quantity a line may ask for.
void ChecaQuantidadeMaxima(const DestinoDaLinha& destino, int produto, double quantidade);

// `modo` is the parameter SaldoNegPedido: "S" refuses a line that would leave the balance
// below zero (true is returned after the error box), "A" only warns. `saldo` is the room's.
bool RecusaSaldoNegativo(const QString& modo, int produto, const QString& nome, double saldo, double quantidade);

// Under BloqueiaMedicacaoTecEnfermagem "S": a nursing technician may not ask for medicines.
void ChecaMedicacaoTecEnfermagem(const DestinoDaLinha& destino, int usuario, int produto);

// A kit line's kit must exist and be active; returns its name.
QString ChecaKitDaLinha(const DestinoDaLinha& destino, int kit);

}  // namespace farmacia
