// What the inpatient account dialog hands to the account and guide prints: the options of
// its controls and the selection made from its ticked periods, read at each print. The
// prints never read the dialog; they compose their item queries through the one builder
// below, every value bound.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// " Cobrança ": which items by their charge flag COBRAR, in the order of the dialog's list.
enum class CobrancaConta { Sim, Nao, Hon, Bloq, SH, Todos };
// "Procedimentos" under "Condensar?".
enum class CondensaConta { Sim, Nao, Tudo };

// The sixteen kind letters of "Quadros a Imprimir", in the list's order ("X" is the
// seventeenth entry, the material and drug section).
const QString& TiposQuadrosConta();

struct OpcoesContaInternamento {
    QString tipos = TiposQuadrosConta();   // the ticked letters of the first sixteen entries
    bool matMed = true;                    // "X - Material e Medicamento"
    bool imprimirTudo = true;              // "Imprimir Tudo": no window
    QDateTime de, ate;                     // the window with its hours; the end at its minute's 59th second
    bool simplificada = false;             // " Tipo de Conta " "Simplificada"
    CondensaConta condensa = CondensaConta::Sim;
    bool condensaMatMed = true;            // "Mat/Med" "Sim"
    bool pacote = false;
    bool sinteseTransferencia = false;
    CobrancaConta cobranca = CobrancaConta::Sim;
    bool imprimeData = true;
    bool nomeMedico = false;               // " Profissional ? "
    bool precoCusto = false;               // "a Preço de Custo"
    int unidadeNegocio = 0;                // 0: every business unit
    bool auditoria = false;
    bool contaPadraoGlosa = false;         // ckb_cpadrao: the plain account in the disallowance mode
    bool diretoGuias = false;              // CheckBox1
    bool diretoConta = false;              // CheckBox2
    QString arquivo;                       // SalvarArquivo: a PDF file, "prepare", or empty
    QString tipoAtend;                     // TipoAtendConta

    // The captions the account and guide headers print for these options.
    QString legendaTipoConta() const;        // w_TpConta: "* Simpl." or "* Normal"
    QString legendaCondensa() const;         // w_Condensa: "* Itens Condensados", "" or "* Tudo Condensado"
    QString legendaCondensaMatMed() const;   // "* Itens Condensados" or ""
    QString legendaPacote() const;           // w_TPPacote: "Pacote" or ""
    QString legendaCusto() const;            // w_Custo2: "Preço de Custo" or ""
};

struct JanelaConta {
    QDateTime de, ate;
};

struct SelecaoContaInternamento {
    int codigocps = 0;
    QList<int> periodos;      // INTER2NO of the ticked periods, in the list's order
    QList<int> tratamentos;   // their treatment codes, in the same order
    QString tiposExcluidos;   // the letters of the unticked kinds
    std::optional<JanelaConta> janela;   // none with "Imprimir Tudo"
    int unidadeNegocio = 0;
};

// A condition text with its named parameters and their values.
struct CondicaoConta {
    QString texto;
    QVariantMap valores;
};

// Which parts of the item condition a print takes.
struct FiltroItensConta {
    QString item = QStringLiteral("I");   // alias of INTER3 or INTER32
    QString servico;                      // alias of SERVICOS: the unticked kinds left out; empty: kinds not tested
    bool cobranca = true;
    bool shSomenteSH = false;             // "S/H" as 'S' or 'H' (the summary guide); otherwise no condition
    bool janela = true;
    bool unidade = true;
};

struct EscolhasContaInternacao {
    OpcoesContaInternamento opcoes;
    SelecaoContaInternamento selecao;

    // "<alias>.CODIGOINT = :CODIGOINT AND (<alias>.INTER2NO = :INTER2NO1 OR ...)".
    CondicaoConta condicaoPeriodos(const QString& alias) const;
    // "<alias>.CODIGOINT = :CODIGOINT AND <alias>.TRATAMENTO IN (:TRATAMENTO1, ..., 0)".
    CondicaoConta condicaoTratamentos(const QString& alias) const;
    // The item conditions joined with AND (empty when none applies), each starting with AND
    // when `comAnd`, so that it follows a WHERE that is already there.
    CondicaoConta condicaoItens(const FiltroItensConta& filtro, bool comAnd = true) const;
    // The charge condition alone on `alias`.COBRAR; empty for no condition.
    static QString condicaoCobranca(CobrancaConta cobranca, const QString& alias, bool shSomenteSH);
};

