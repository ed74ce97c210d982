/*
 * Lays out the large label once in the constructor and fills it from the open datasets in
 * preenche(). The two halves meet by name: the last item of each row in criaLinhas is the name
 * that poe() writes to, so a field must be added or renamed in both.
 */
#include "printing/labels/xFicha_CPSAg.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/labels/xFicha_CPSMD.h"
#include "printing/labels/xFormaEtiqueta.h"

TFicha_CPSAg::TFicha_CPSAg(TDados& dados) : EtiquetaGrande(dados, QStringLiteral("Etiqueta Grande"))
{
    etiqueta::margens(page, 12, 11, 15, 6);
    const QString arial = QStringLiteral("Arial");
    // The code and the name head the block in 11 points.
    poeCabeca(arial);
    // These rows start at 6, just below the head line, which starts at 0 and is 5.5 high.
    criaLinhas({{{"", 0, 0, 120, "CONVENIO"}},
                {{"Registro:", 0, 17, 25, "DATA1"}, {"Nasc:", 45, 10, 25, "NASC"}},
                {{"Telefone:", 0, 17, 35, "TELEFONE"}, {"Celular:", 55, 15, 35, "CELULAR"}},
                {{"Profissão:", 0, 18, 70, "TRABALHO"}, {"Sexo:", 95, 10, 15, "SEXO"}},
                {{"Endereço:", 0, 17, 165, "ENDERECO"}}},
               {arial, 9, false, false}, 4.5, 6);
}

void TFicha_CPSAg::poeCabeca(const QString& familia)
{
    criaLinhas({{{"", 0, 0, 25, "CODIGOPAC"}, {"", 25, 0, 150, "A_NOME"}}}, {familia, 11, true, true}, 5.5, 0);
}

void TFicha_CPSAg::preenche()
{
    using etiqueta::texto;
    // Must come before the reads, which take their values from the records it positions.
    impresso::PosicionaEtiquetaGrande(dados_);
    db::DataSet* p = dados_.Paciente;
    poe("CODIGOPAC", texto(p, "CODIGOPAC"));
    poe("A_NOME", texto(dados_.CPS1, "A_NOME"));
    poe("CONVENIO", texto(dados_.Convenio, "A_NOME"));
    poe("DATA1", etiqueta::data(p, "DATA1"));
    poe("NASC", etiqueta::data(p, "NASC"));
    for (const char* c : {"TELEFONE", "CELULAR", "TRABALHO", "SEXO"})
        poe(c, texto(p, c));
    // The false keeps the street as stored, without trimming it.
    poe("ENDERECO", TFicha_CPSMD::Endereco(texto(p, "ENDERECO"), texto(p, "NUMERO"), texto(p, "BAIRRO"),
                                           texto(p, "COMPLEMENTO"), texto(p, "CIDADE"), texto(p, "UF"), false));
}
