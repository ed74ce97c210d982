/*
 * Holds the Glasgow items and builds the full scoring form from them on top of TEscala.
 * ItensGlasgow serves both this form and the compact TGLASGOW1. LegendaEscolhida turns a stored
 * number back into its caption, which the constructor uses to show words instead of numbers in the
 * list columns.
 */
#include "inpatient/scales/xGLASGOW.h"

#include "core/xRotinasGrade.h"
#include "platform/db/DataSet.h"

// Only the verbal captions depend on the form; columns and values are the same, so both forms
// score alike. Fully answered, the sum runs from 1 + 1 + 1 = 3 to 4 + 5 + 6 = 15.
QList<ItemEscala> ItensGlasgow(bool compacto)
{
    const QList<OpcaoEscala> verbal =
        compacto ? QList<OpcaoEscala>{{QStringLiteral("5 - Orientado"), 5}, {QStringLiteral("4 - Confuso"), 4},
                                      {QStringLiteral("3 - Palavras"), 3}, {QStringLiteral("2 - Sons"), 2},
                                      {QStringLiteral("1 - Sem resposta"), 1}}
                 : QList<OpcaoEscala>{{QStringLiteral("5 - Orientado"), 5},
                                      {QStringLiteral("4 - Confusa"), 4},
                                      {QStringLiteral("3 - Palavras inapropriadas"), 3},
                                      {QStringLiteral("2 - Sons incompreensiveis"), 2},
                                      {QStringLiteral("1 - Sem resposta"), 1}};
    return {
        {QStringLiteral("rgAberturaOcular"),
         QStringLiteral("Abertura ocular"),
         QStringLiteral("OPCAO01"),
         {{QStringLiteral("4 - Espontânea"), 4},
          {QStringLiteral("3 - Ordem verbal"), 3},
          {QStringLiteral("2 - Dor"), 2},
          {QStringLiteral("1 - Sem resposta"), 1}}},
        {QStringLiteral("rgMelhorRespostaVerbal"), QStringLiteral("Melhor resposta verbal"), QStringLiteral("OPCAO02"),
         verbal},
        {QStringLiteral("rgMelhorRespostaMotora"),
         QStringLiteral("Melhor resposta motora"),
         QStringLiteral("OPCAO03"),
         {{QStringLiteral("6 - Obedece"), 6},
          {QStringLiteral("5 - Localiza dor"), 5},
          {QStringLiteral("4 - Flexão normal"), 4},
          {QStringLiteral("3 - Flexão anormal"), 3},
          {QStringLiteral("2 - Extensão a dor"), 2},
          {QStringLiteral("1 - Sem resposta"), 1}}},
    };
}

// Looks the value up among the item's options: 5 in the motor item gives "5 - Localiza dor". A
// number that matches no option gives an empty text, as an unanswered item does.
QString LegendaEscolhida(const ItemEscala& item, const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    for (const OpcaoEscala& o : item.opcoes)
        if (o.valor == valor.toInt())
            return o.legenda;
    return {};
}

TGLASGOW::TGLASGOW(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(3, QStringLiteral("GLASGOW"), QStringLiteral("Escala de GLASGOW"), parent, banco, transacao)
{
    const QList<ItemEscala> itens = ItensGlasgow(false);
    DefineItens(itens, Pontuacao::Soma);
    // Both arrays follow the order of ItensGlasgow by position, so reordering the items there
    // would put captions under the wrong heading.
    const char* textos[] = {"XOPCAO1", "XOPCAO2", "XOPCAO3"};
    const char* rotulos[] = {"Abertura Ocular", "Melhor resposta verbal", "Melhor resposta motora"};
    for (int i = 0; i < 3; ++i) {
        // The lambda captures its own copy of the item, because it runs after the constructor's
        // local list is gone.
        const ItemEscala item = itens.at(i);
        DefineClasse(QString::fromLatin1(textos[i]), 30, QString::fromUtf8(rotulos[i]), [item](db::DataSet& ds) {
            return LegendaEscolhida(item, ds.field(item.coluna).value());
        });
    }
    DefineColunas({QStringLiteral("XOPCAO1"), QStringLiteral("XOPCAO2"), QStringLiteral("XOPCAO3"),
                   QStringLiteral("RESULTADO")});
    DefineGrafico(QStringLiteral("Evolução do GLASGOW"), QStringLiteral("Evolução do GLASGOW"));
    PintaLinhaGrid(*DBGrid1);
}
