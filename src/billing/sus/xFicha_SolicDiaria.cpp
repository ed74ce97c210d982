/*
 * Lays out and fills the requests for intensive-care and companion daily rates. Both forms share
 * TFichaDiariaSUS and differ only in the titles, the box caption and the acompanhante flag they
 * hand to its constructor. That flag changes the spacing and the closing signature line, and later
 * decides which date preenche prints as the entry. There are no inputs to set for a print: the
 * values come from the shared attendance, patient and company, so the right attendance must be
 * current before Prepara or Imprime runs.
 */
#include "billing/sus/xFicha_SolicDiaria.h"

#include <QDate>

#include "billing/sus/xLaudosAIH.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

// The flag is both used here for the layout and kept in acompanhante_, because preenche needs it
// again at each print.
TFichaDiariaSUS::TFichaDiariaSUS(const QString& rodape, const QString& titulo1, const QString& titulo2,
                                 const QString& caixa, bool acompanhante)
    : TFormularioLaudo(report::Paper::A4, rodape), acompanhante_(acompanhante)
{
    title = titulo2;
    // Here the logo comes first and the emblem second, so they are figuras_[0] and figuras_[1] in
    // preenche; swapping these two lines would swap the images.
    figura(0, 90, 40, "LOGO");
    figura(100, 60, 40, "EMBLEMA");
    rotulo(200, titulo1, 360);
    rotulo(600, QStringLiteral("Folha"), 40);
    pula(14);
    rotulo(200, titulo2, 360);
    valor(600, "CODIGOCPS");
    // Together with the 14 units above, this puts the cursor at 44, clear of the 40-unit pictures.
    pula(30);
    campo(0, QStringLiteral("1 - Nome do Estabelecimento Solicitante"), "RAZAOSOCIAL", 560);
    campo(570, QStringLiteral("2 - CNES"), "CNES");
    pula();
    // The executing establishment has captions only. No value label exists for it, so preenche has
    // nothing to write and the space prints blank; the IBGE code and the previous procedure are
    // handled the same way.
    rotulo(0, QStringLiteral("3 - Nome do Estabelecimento Executante"), 560);
    rotulo(570, QStringLiteral("4 - CNES"));
    pula();
    campo(0, QStringLiteral("5 - Nome Paciente"), "A_NOME", 540);
    campo(550, QStringLiteral("6 - N. Prontuário"), "CODIGOPAC");
    pula();
    campo(0, QStringLiteral("7 - Cartão Nacional de Saúde (CNS)"), "MATRICULA", 300);
    campo(310, QStringLiteral("8 - Data de Nasc"), "NASC", 180);
    campo(500, QStringLiteral("9 - Sexo"), "SEXO", 90);
    campo(600, QStringLiteral("10 - Raça/Cor"), "COR");
    pula();
    campo(0, QStringLiteral("11 - Nome da Mãe"), "MAE", 480);
    campo(490, QStringLiteral("12 - Telefone de Contato"), "TELEFONE1");
    pula();
    campo(0, QStringLiteral("13 - Nome do Responsável"), "SEGURADO", 480);
    campo(490, QStringLiteral("14 - Telefone de Contato"), "TELEFONE2");
    pula();
    campo(0, QStringLiteral("15 - Endereço Residencial (Rua, Nº, Bairro)"), "ENDERECO");
    pula();
    campo(0, QStringLiteral("16 - Municipio Residência"), "CIDADE", 300);
    rotulo(310, QStringLiteral("17 - Cód. IBGE do Município"), 180);
    campo(500, QStringLiteral("18 - UF"), "UF", 80);
    campo(590, QStringLiteral("19 - CEP"), "CEP");
    pula();
    rotulo(0, QStringLiteral("[  ]") + caixa);
    pula();
    rotulo(0, QStringLiteral("20 - DESCRIÇÃO DO PROCEDIMENTO ANTERIOR"), 480);
    rotulo(490, QStringLiteral("21 - CÓD. DO PROCEDIMENTO ANTERIOR"));
    pula();
    rotulo(0, QStringLiteral("22 - JUSTIICATIVA DA SOLICITAÇÃO"));
    // The companion form gives up 40 units of justification space for its signature line. That
    // line is set 30 units further down at the end, so it starts 10 units above the point where
    // the intensive-care layout stops.
    pula(acompanhante ? 60 : 100);
    campo(0, QStringLiteral("23 - DATA DA ENTRADA"), "ENTRADA", 240);
    campo(250, QStringLiteral("24 - DATA DA SAÍDA"), "SAIDA", 240);
    rotulo(500, QStringLiteral("25 - QUANTIDADE"));
    pula();
    secao(QStringLiteral("PROFISSIONAL SOLICITANTE"));
    rotulo(0, QStringLiteral("26 - Nome do Profissional Solicitante          27 - Documento  (  ) CNS      (  ) CPF"));
    pula();
    rotulo(0, QStringLiteral("28 - Nº Documento          29 - Data da Solicitação          30 - Assinatura e Carimbo"));
    pula();
    secao(QStringLiteral("PROFISSIONAL AUTORIZADOR"));
    rotulo(0, QStringLiteral("31 - Nome do Profissional Autorizador          32 - Cód. Órgão Emissor"));
    pula();
    rotulo(0, QStringLiteral("33 - Documento  (  ) CNS      (  ) CPF          34 - Nº Documento"));
    pula();
    rotulo(0, QStringLiteral("35 - Data da Autorização          36 - Assinatura e Carimbo"));
    pula();
    if (acompanhante) {
        pula(30);
        rotulo(0, QStringLiteral("Depto. de Internação "), 300);
        rotulo(360, QStringLiteral("Paciente / Responsável"));
    }
}

void TFichaDiariaSUS::preenche()
{
    // Fixing the patient comes first because the patient columns below are read from the shared
    // patient.
    Dados->FixaPaciente(cps("CODIGOPAC"));
    // With no open company record the logo is left as Prepara cleared it, and so is the emblem
    // when the state is not "GO"; neither carries over from an earlier print.
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        figuras_[0]->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).asBytes());
    // Only a company of Goiás shows the state emblem.
    if (empresa("UF") == QLatin1String("GO"))
        figuras_[1]->image = emblema(QStringLiteral("GO"));
    poe("CODIGOCPS", cps("CODIGOCPS"));
    poe("RAZAOSOCIAL", empresa("RAZAOSOCIAL"));
    poe("CNES", empresa("CNES"));
    // These labels bear the same names as their patient columns, so one loop fills them all.
    // Renaming a label in the constructor means taking it out of this list and filling it on its
    // own, as is done for the telephones.
    for (const char* c : {"A_NOME", "CODIGOPAC", "MATRICULA", "SEXO", "COR", "MAE", "SEGURADO", "ENDERECO", "CIDADE",
                          "UF", "CEP"})
        poe(c, paciente(c));
    // The birth date is kept out of the loop because it has to pass through data to be printed as
    // a date.
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    // Both contact boxes are filled from the single column TELEFONE and so show the same number;
    // they need two names because values are addressed by name.
    poe("TELEFONE1", paciente("TELEFONE"));
    poe("TELEFONE2", paciente("TELEFONE"));
    // The companion request prints the attendance's A_DATAFAT as the entry, while the
    // intensive-care request prints the day of printing.
    poe("ENTRADA", acompanhante_ ? data(valorCps("A_DATAFAT")) : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    poe("SAIDA", data(valorCps("DATASAIDA")));
}

TFicha_SolicDiaria::TFicha_SolicDiaria()
    : TFichaDiariaSUS(QStringLiteral("Ficha_SolicDiaria"), QStringLiteral("LAUDO SOLICITAÇÃO/AUTORIZAÇÃO"),
                      QStringLiteral("DE DIÁRIA DE U.T.I."), QStringLiteral("         DIÁRIA DE U.T.I."), false)
{
}

TFicha_SolicDiariaAcompanhante::TFicha_SolicDiariaAcompanhante()
    : TFichaDiariaSUS(QStringLiteral("Ficha_SolicDiariaAcompanhante"),
                      QStringLiteral("LAUDO PARA SOLICITAÇÃO / AUTORIZAÇÃO"), QStringLiteral("DE DIÁRIA DE ACOMPANHANTE"),
                      QStringLiteral("         DIÁRIA DE ACOMPANHANTE"), true)
{
}

TFicha_SolicDiaria& Ficha_SolicDiaria()
{
    return FormaUnica<TFicha_SolicDiaria>();
}

TFicha_SolicDiariaAcompanhante& Ficha_SolicDiariaAcompanhante()
{
    return FormaUnica<TFicha_SolicDiariaAcompanhante>();
}
