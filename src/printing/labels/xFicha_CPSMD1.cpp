/*
 * Lays out a denser variant of the large label in Courier New and fills it from the attendance,
 * the patient and the attendant. The constructor names each value in its criaLinhas row, and
 * preenche() writes to those names, so the two lists must change together. Values are read through
 * the etiqueta helpers, which turn a missing record or a null into empty text.
 */
#include "printing/labels/xFicha_CPSMD1.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "printing/labels/xFicha_CPSMD.h"
#include "printing/labels/xFormaEtiqueta.h"

TFicha_CPSMD1::TFicha_CPSMD1(TDados& dados) : EtiquetaGrande(dados, QStringLiteral("Etiqueta Grande Modelo II"))
{
    etiqueta::margens(page, 25, 11, 15, 6);
    // In each row a field must end before the next begins: "Atendimento:" starts at 72 and takes
    // 30 + 25, ending at 127, and "Prontuário:" starts at 128.
    criaLinhas({{{"Data:", 0, 13, 28, "A_DATAFAT"},
                 {"Hora:", 42, 13, 15, "A_HORA"},
                 {"Atendimento:", 72, 30, 25, "CODIGOCPS"},
                 {"Prontuário:", 128, 28, 30, "CODIGOPAC"}},
                {{"Nome:", 0, 13, 110, "A_NOME"}, {"Pront. Antigo:", 125, 35, 30, "PRONTUARIO"}},
                {{"Nasc:", 0, 13, 28, "NASC"}, {"Idade:", 42, 15, 25, "IDADE"}, {"Sexo:", 85, 13, 10, "SEXO"},
                 {"Raça:", 110, 13, 50, "COR"}},
                {{"Mãe.:", 0, 13, 160, "MAE"}},
                {{"End.:", 0, 13, 170, "ENDERECO"}},
                {{"Tel.:", 0, 13, 60, "TELEFONE"}},
                {{"Responsável:", 0, 30, 140, "SEGURADO"}},
                {{"RG:", 0, 8, 50, "IDENTIDADE"}, {"CNS:", 70, 10, 60, "CARTAO"}},
                {{"Profissional:", 0, 33, 60, "MEDICO"}, {"Atendente:", 100, 25, 60, "ATENDENTE"}}},
               {QStringLiteral("Courier New"), 12, false, true}, 5.5);
}

void TFicha_CPSMD1::preenche()
{
    using etiqueta::texto;
    impresso::PosicionaEtiquetaGrande(dados_);
    db::DataSet* c = dados_.CPS1;
    db::DataSet* p = dados_.Paciente;
    poe("A_DATAFAT", etiqueta::data(c, "A_DATAFAT"));
    poe("A_HORA", etiqueta::hora(c, "A_HORA"));
    poe("CODIGOCPS", texto(c, "CODIGOCPS"));
    // For these the label name and the patient column are the same, so one loop serves them all.
    for (const char* k : {"CODIGOPAC", "A_NOME", "PRONTUARIO", "SEXO", "COR", "MAE", "TELEFONE", "SEGURADO", "IDENTIDADE",
                          "CARTAO"})
        poe(k, texto(p, k));
    poe("NASC", etiqueta::data(p, "NASC"));
    // anos() takes the birth date first, the reverse of IdadeAnos, and gives 0 if either date is
    // missing, which prints as "0 anos".
    poe("IDADE", QString::number(etiqueta::anos(etiqueta::dataDe(p, "NASC"), etiqueta::dataDe(c, "A_DATAFAT"))) +
                     QStringLiteral(" anos"));
    poe("ENDERECO", TFicha_CPSMD::Endereco(texto(p, "ENDERECO"), texto(p, "NUMERO"), texto(p, "BAIRRO"),
                                           texto(p, "COMPLEMENTO"), texto(p, "CIDADE"), texto(p, "UF"), true));
    poe("ATENDENTE", texto(dados_.Vendedor, "A_NOME"));
    // A null MEDRESP reads as empty text, which toInt() turns into 0, so the lookup is then made
    // with code 0.
    poe("MEDICO", impresso::NomeDoResponsavelEmMedicos(dados_, texto(c, "MEDRESP").toInt()));
}
