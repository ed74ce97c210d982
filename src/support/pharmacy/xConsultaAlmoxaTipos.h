// The kinds of the stock code-table lookup as data: for each keyword, the list it shows
// (select, first condition, fixed condition, order), its captions, its columns and the
// column its result property reads. The typed search replaces only the first condition.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct ColunaAlmoxa {
    QString campo;
    QString titulo;
    // The title under the kind's own entry method, when it differs.
    QString tituloProprio;
};

struct TipoAlmoxa {
    QString chave;          // the keyword of Label3
    QString selecao;        // "SUB_CODIX, SUB_DESC"
    QString tabela;         // "FROM SUBSTANCIAS"
    QString inicial;        // the where line of the first list
    QString busca;          // the where line of a typed search; the term is :BUSCA
    QString fixa;           // a condition that stays under every search (may be empty)
    QString ordem;          // the column of the order line
    QString titulo;         // caption under ShowModalParts
    QString tituloProprio;  // caption under the kind's own entry method
    std::vector<ColunaAlmoxa> colunas;
    QString resultado;      // the column the kind's result property reads
    bool ordenaPorTitulo;   // a title click orders by that column; else it only reopens
    bool deShowModalParts;  // ShowModalParts prepares it
};

// The kinds, by keyword (exact, as the callers write it); null for an unknown keyword.
const TipoAlmoxa* TipoAlmoxaPorChave(const QString& chave);
const std::vector<TipoAlmoxa>& TiposAlmoxa();
