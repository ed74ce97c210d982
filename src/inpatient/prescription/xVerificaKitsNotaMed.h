// The checks a whole prescription's kits meet when it is made from another one (a copy or
// a template): the stock stop, the infection committee's authorization of its antibiotics
// and the patient's allergies to their active substances.
#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class TDados;

// The stock products of a kit (PACOTE2.CODIGO), in the kit's order.
QList<int> ProdutosDoKit(TDados& dados, int kit);

// An active stock product: its name, antibiotic flag, its stock rows and their total
// balance; nothing for an inactive or unknown product, or without the stock database.
struct SaldoProduto {
    QString nome;
    bool antibiotico = false;
    int estoques = 0;
    double saldo = 0;
    // The stock stop: a product kept in some stock whose total is below one unit.
    bool semSaldo() const { return estoques > 0 && saldo < 1; }
};
std::optional<SaldoProduto> SaldoDoProduto(TDados& dados, int produto);

// The descriptions of the product's active substances that are among `alergias`, in the
// product's order.
QStringList SubstanciasAlergicas(TDados& dados, int produto, const QSet<int>& alergias);

// The kits of the prescription's medication lines not suspended (ORDEM, then SEQUENCIA),
// each once.
QList<int> KitsDaPrescricao(TDados& dados, int prescricao);

// The stock stop: the first product of the kits without balance is told ("Produto ... sem
// Saldo") and false returned; true when every active product has some.
bool SaldoDosKits(TDados& dados, const QList<int>& kits);

// The committee's authorization of an antibiotic for the attendance, dated against a
// prescription of `momento`: the warning it needs ("Preencher Ficha de Atibiótico
// Inicial", or the expired one), nothing when the authorization stands.
std::optional<QString> AvisoFichaCCIH(TDados& dados, int codigocps, int produto, const QDateTime& momento);

// One error box per allergic substance of the kits' products, for the patient.
void AvisaAlergiasDosKits(TDados& dados, const QList<int>& kits, int codigopac);
