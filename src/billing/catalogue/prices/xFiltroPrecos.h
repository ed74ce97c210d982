// The procedure filter of the price lookup: which of the plan's two tables, the text of the
// search box and the order. The lookup opens its list with it and hands it to the price
// listing, which applies the same tables, text condition and non-zero total.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

enum class TabelasFiltro { Tudo, Honorarios, Taxas };

struct FiltroPrecos {
    int tabHon = 0, tabTaxa = 0;
    TabelasFiltro tabelas = TabelasFiltro::Tudo;
    QString texto;
    int coluna = 0;             // index into Colunas(); 0 is the name
    bool descendente = false;
    bool sensivelCaixa = false;   // the plan change compares the text as typed

    // The grid columns the list may be ordered by: (column, title).
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    static const std::vector<Coluna>& Colunas();
    static int IndiceColuna(const QString& campo);   // -1 when not orderable

    bool operator==(const FiltroPrecos&) const = default;
};

// The where-lines of the filter ("where ..." and "and ..." lines over SERVICOS S) with the
// values they bind; `somenteAtivos` adds ATIVO <> 'N'.
struct CondicaoPrecos {
    QStringList linhas;
    QVariantMap valores;
};
CondicaoPrecos CondicaoDoFiltro(const FiltroPrecos& filtro, bool somenteAtivos);
// "order by ..." of the filter.
QString OrdemDoFiltro(const FiltroPrecos& filtro);
