// The name search of the patient search list as a condition of the list's select: what
// the typed text, the two check boxes, the installation kind and the membership bound
// ask for, with every value as a bound parameter and the number of rows it may bring.
#pragma once

#include <QString>
#include <QVariantMap>

struct CondicaoListaPac {
    QString condicao;        // the WHERE text, without "WHERE"
    QVariantMap parametros;  // its values
    int limite = 100;        // rows at most; 0: no limit
    // The text may stand anywhere in the compared column ("%" + text + "%"): no index
    // can say where the matches are, so the list reads the table once and sorts them.
    bool contem = false;
    // The LIKE pattern on the name of a contains search: its words (PACIENTEPALAVRAS) or
    // its pieces (PACIENTETRECHO) name the patients worth reading. Empty for every other
    // search.
    QString padraoNome;
    // The same for the phonetic key's pattern of a phonetic search (PACIENTEFONETRECHO).
    QString padraoFonetico;
};

struct PedidoBuscaPac {
    QString texto;             // the name box as typed
    bool parcial = false;      // "Busca Parcial"
    bool fonetica = false;     // "Busca Fonetica"
    bool militar = false;      // company type "4"
    QString xMatricula;        // the membership bound of military installations
};

// The condition of a search from the name box:
//  - a text beginning with "%" asks for the name LIKE the user's own wildcards, with no
//    row limit (100 in military installations);
//  - "Busca Fonetica" looks for the phonetic key of the text inside the stored keys;
//  - a text of digits only is a CPF;
//  - otherwise the names from the text on, or with "Busca Parcial" the names containing
//    the words in that order (100 rows, 200 for partial searches).
// Military installations search the name only, bounded by the membership number of the
// row the user stood on when there is one. The text loses its trailing blanks; names
// are compared in capitals without accents.
CondicaoListaPac CondicaoBuscaNome(const PedidoBuscaPac& pedido);

// The first names from "A" on: the list every showing starts with.
CondicaoListaPac CondicaoInicialListaPac();

// The pattern of a partial name search: the first three blanks become "%%" and the whole
// is wrapped in "%" ("ANA DE SOUZA LIMA XAVIER" -> "%ANA%%DE%%SOUZA%%LIMA XAVIER%").
QString PadraoParcialNome(const QString& texto);
