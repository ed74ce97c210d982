// The kinds of the lookup dialog, as data: for each mode keyword the list it shows, its
// opening filter, how typing searches it, which columns may sort it, and the grid columns.
// Statements are assembled from these parts; every value that comes from the user or from
// the current records is a named parameter (:BUSCA, :CODIGOAMB, :UF ...).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct ColunaConsulta {
    QString campo;
    QString titulo;
    int largura = 0;
};

// The dataset the grid shows for a kind.
enum class ListaConsulta { Query1, Query2, Precos, TabSus };

// What activation does to a kind's list.
enum class AtivacaoConsulta {
    Mantem,       // reopens what the preparation (or the last search) left
    Filtro,       // puts the opening filter back, keeps the order
    Reconstroi,   // builds the whole statement again (order included)
};

struct TipoConsulta {
    QString palavra;             // the mode keyword, compared exactly
    QString titulo;              // caption of its Show method
    QStringList selecao;         // select list, FROM and joins
    QString abertura;            // opening condition (dropped while searching)
    QString fixo;                // conditions that hold while opening and searching
    QString ativo;               // added while the active-only box is ticked
    QStringList depois;          // lines between the filter and the order (GROUP BY ...)
    QString ordem;               // ORDER BY expression
    QString direcao;             // "ASC" or empty
    std::vector<ColunaConsulta> colunas;
    QStringList comparado;       // expressions set against the pattern (any may match); empty: no search
    bool maiusculas = true;      // the pattern is upper-cased
    bool ordenavel = false;      // a column title sorts the list
    AtivacaoConsulta ativacao = AtivacaoConsulta::Mantem;
    ListaConsulta lista = ListaConsulta::Query1;
    bool edicao = false;         // the grid edits in place (patients)
    bool caixaAlta = false;      // the search box types capitals (and stays so)

    // The generic entry (ShowModalParts) shows some kinds with a caption and columns of
    // its own; empty: the ones above.
    QString tituloGenerico;
    std::vector<ColunaConsulta> colunasGenericas;
    ListaConsulta listaGenerica = ListaConsulta::Query1;
    bool geral = false;          // served by ShowModalParts
};

// Every kind, in the order ShowModalParts compares them.
const std::vector<TipoConsulta>& TiposConsulta();
// The kind of a keyword (exact comparison); null when no kind has it.
const TipoConsulta* TipoConsultaDe(const QString& palavra);

// The one-kind entry methods: the keyword each serves, how it tests the keyword the caller
// wrote, and its caption where it differs from the kind's.
enum class TesteChave {
    ResetDentro,   // another keyword: the dialog keeps its columns and statement
    ResetAntes,    // another keyword: one empty column over the previous statement
    SemTeste,      // prepares its kind whatever the caller wrote
};

struct MembroConsulta {
    QString metodo;
    QString palavra;
    TesteChave teste = TesteChave::SemTeste;
};

const std::vector<MembroConsulta>& MembrosConsulta();
const MembroConsulta* MembroConsultaDe(const QString& metodo);
