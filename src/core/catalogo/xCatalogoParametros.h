// The parameter catalogue compiled into the program: for every system code of the family
// an ordered list of declarations (description, key, default, group), and the run that
// makes the parameter table hold every declared key of the running code.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <span>

namespace db {
class Database;
class Transaction;
}  // namespace db

enum class PadraoParametro { Fixo, EstadoDaEmpresa };

struct DeclaracaoParametro {
    const char* descricao;
    const char* parametro;
    const char* valor;    // the default: "" none (stored as NULL), "XXX" removes the key
    const char* grupo;
    PadraoParametro padrao = PadraoParametro::Fixo;   // the company's state (UF) when the run starts
};

// The lists, in the order the run takes them.
std::span<const DeclaracaoParametro> SecaoComum();            // every system code
std::span<const DeclaracaoParametro> SecaoQuarelsoft();       // "QUARELSOFT"
std::span<const DeclaracaoParametro> SecaoCompartilhada();    // "QUARELSOFT" and "VORSTAL"
std::span<const DeclaracaoParametro> SecaoVorstal();          // "VORSTAL"
std::span<const DeclaracaoParametro> SecaoContabil();         // "CONTABIL"
std::span<const DeclaracaoParametro> SecaoAlmoxarifado();     // "ESTOQUE"
std::span<const DeclaracaoParametro> SecaoFinanceiro();       // "FINANCEIRO"
std::span<const DeclaracaoParametro> SecaoLaudos();           // "LAUDOS"
std::span<const DeclaracaoParametro> SecaoFolha();            // "FOLHA"

// The lists a run under `sistema` (upper-cased code) processes, in order.
std::vector<std::span<const DeclaracaoParametro>> SecoesDoSistema(const QString& sistema);

// Brings the parameter table of one system code in line with declarations, one at a time.
// Each row written is committed by itself, so a run that stops keeps what it wrote.
class TCatalogoParametros {
public:
    struct Opcoes {
        db::Database* banco = nullptr;           // the main database when null
        db::Transaction* transacao = nullptr;    // the connections module's one when null
        QString sistema;                         // the running code when empty
        int usuario = -1;                        // the stamps' user; the logged user when negative
        QString ip;                              // the workstation's address when empty
        QString versao;                          // the program's version tag when empty
        QString ufEmpresa;                       // the current company's state
        // The parameter form's rights; both allowed when unset.
        std::function<bool()> podeAlterar;
        std::function<bool()> podeExcluir;
    };

    TCatalogoParametros();
    explicit TCatalogoParametros(Opcoes opcoes);

    const QString& sistema() const { return sistema_; }

    // Makes the table agree with one declaration: a missing key is inserted (key in capitals,
    // group cut to 20 characters, description to 150, an empty default as NULL); "XXX" deletes
    // it; an existing row gets the declared description and group and, when its value is
    // NULL, the default. True when a row was inserted or deleted.
    // Without the right to change or delete, the warning of the form and db::Abort.
    bool IncParametro(const QString& descricao, const QString& parametro, const QString& valor,
                      const QString& grupo);

    struct Resultado {
        int criados = 0;
        QDateTime inicio;
        QDateTime fim;
    };
    // The catalogue run: the common list, then the lists of the running code.
    Resultado Executa();

    // The text of the box the parameter tab shows after a run.
    static QString MensagemResultado(const Resultado& resultado);

private:
    void insere(const QString& descricao, const QString& parametro, const QString& valor, const QString& grupo);
    void altera(int indice, const QString& colunas, const QVariantMap& valores);
    void remove(int indice);
    QString padraoDe(const DeclaracaoParametro& d) const;

    Opcoes opcoes_;
    db::Database* banco_ = nullptr;
    db::Transaction* transacao_ = nullptr;
    QString sistema_;
};

// The editor frame's rule for a code it has loaded (a health plan's rows): the key is
// matched and stored as passed, a missing row is always inserted, group and description
// pass whole, and an existing row is written once, only when something differs.
void IncParametroDoSistema(const QString& sistema, const QString& descricao, const QString& parametro,
                           const QString& valor, const QString& grupo, db::Database* banco = nullptr,
                           db::Transaction* transacao = nullptr);
