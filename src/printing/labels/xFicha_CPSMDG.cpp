/*
 * Places the attendance's values at fixed positions to fall on a printed form. The constructor
 * lays out two groups of rows, and preenche() positions the records and then writes each value by
 * its row's name. Many rows have an empty caption and show the value alone, so moving a row moves
 * it against the paper.
 */
#include "printing/labels/xFicha_CPSMDG.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "printing/labels/xFormaEtiqueta.h"

TFicha_CPSMDG::TFicha_CPSMDG(TDados& dados) : EtiquetaGrande(dados, QStringLiteral("Etiqueta Grande Modelo III"))
{
    etiqueta::margens(page, 25, 11, 10, 6);
    const EtiquetaGrande::Letra arial{QStringLiteral("Arial"), 10, false, false};
    // The record numbers at the top right, then the form's fields from its top left.
    criaLinhas({{{"Nº Registro:", 120, 26, 48, "CODIGOPAC"}},
                {{"Nº Prontuário Ambatório:", 120, 46, 28, "GAVETA"}},
                {{"Nº Prontuário Internamento:", 120, 50, 24, "GAVETA1"}}},
               arial, 4.5, 0);
    // The second group starts at 16, below the three rows of 4.5 above it. "BRASILEIRA" is fixed
    // text: it has no value width and a null name, so preenche() has nothing to write there.
    criaLinhas({{{"", 0, 0, 140, "A_NOME"}, {"Idade:", 150, 12, 30, "IDADE"}},
                {{"", 0, 0, 30, "SEXO"}},
                {{"", 0, 0, 190, "ENDERECO1"}},
                {{"", 0, 0, 190, "ENDERECO2"}},
                {{"", 0, 0, 60, "TELEFONE"}},
                {{"RESPOSÁVEL:", 0, 26, 160, "SEGURADO"}},
                {{"", 0, 0, 190, "PAI"}},
                {{"", 0, 0, 190, "MAE"}},
                {{"", 0, 0, 30, "NASC"}, {"BRASILEIRA", 40, 30, 0, nullptr}, {"", 80, 0, 110, "NATURALIDADE"}},
                {{"", 0, 0, 90, "TRABALHO"}, {"PLANO SAÚDE:", 100, 28, 62, "PLANO"}}},
               arial, 4.5, 16);
}

void TFicha_CPSMDG::preenche()
{
    using etiqueta::texto;
    impresso::PosicionaEtiquetaGrande(dados_);
    db::DataSet* c = dados_.CPS1;
    db::DataSet* p = dados_.Paciente;
    for (const char* k : {"CODIGOPAC", "GAVETA", "GAVETA1", "A_NOME", "SEXO", "TELEFONE", "SEGURADO", "PAI", "MAE",
                          "NATURALIDADE", "TRABALHO", "PLANO"})
        poe(k, texto(p, k));
    poe("NASC", etiqueta::data(p, "NASC"));
    poe("IDADE", QString::number(etiqueta::anos(etiqueta::dataDe(p, "NASC"), etiqueta::dataDe(c, "A_DATAFAT"))) +
                     QStringLiteral(" anos"));
    // The address is split over two labels, street to complement here and city, state and postal
    // code in the next. Commas and the "CEP:" caption stay when their parts are empty.
    poe("ENDERECO1", texto(p, "ENDERECO") + QStringLiteral(", ") + texto(p, "NUMERO") + QStringLiteral(", ") +
                         texto(p, "BAIRRO") + QStringLiteral(" ") + texto(p, "COMPLEMENTO"));
    poe("ENDERECO2", texto(p, "CIDADE") + QStringLiteral("/") + texto(p, "UF") + QStringLiteral(" CEP:") + texto(p, "CEP"));
}
