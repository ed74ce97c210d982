/*
 * Lays out a landscape dental form from rows of framed caption boxes and runs one query for the
 * attendance to be printed. The constructor prepares the SQL and the bands but leaves CPS closed,
 * so SelecionaAtendimento has to bind the code and open it before print or preview.
 * ImprimeContaOdonto keeps that order. The header takes the plan's name from CPS and the logos
 * from data sets shared through TDados, while the detail band adds a blank strip for each row of
 * CPS.
 */
#include "billing/tiss_guides/xFicha_TISSODONTO.h"

#include <QStringList>

#include "billing/tiss_guides/xGuiaImpressa.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataText.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"

namespace {
namespace WS_UNIDADE {

// Draws one box, with the caption and the frame in the same label. The default height of 7 suits
// boxes to be written in; section titles pass 3 and the remarks box 8.
void legenda(report::Band& b, qreal x, qreal y, qreal w, const QString& texto, qreal altura = 7)
{
    auto* l = b.addLabel({x, y, w, altura}, texto);
    l->font = report::font(QStringLiteral("Arial"), 5);
    l->frame.left = l->frame.top = l->frame.right = l->frame.bottom = true;
}

void linha(report::Band& b, qreal y, std::initializer_list<std::pair<qreal, const char*>> caixas)
{
    // Boxes run from the left edge, each starting where the widths before it add up to. Each is
    // drawn 1 narrower than its width, which leaves the gap: widths 30 and 40 give boxes from 0 to
    // 29 and from 30 to 69. The widths of each row on this form add up to 270, the width of the
    // section titles, so widening one box means narrowing another.
    qreal x = 0;
    for (const auto& [largura, texto] : caixas) {
        legenda(b, x, y, largura - 1, QString::fromUtf8(texto));
        x += largura;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_TISSODONTO::TFicha_TISSODONTO(TDados& d)
{
    using namespace WS_UNIDADE;
    PaginaGuiaTiss(*this, {15, 8, 12, 10});
    previewMinimizeButton = false;
    CPS = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    // The joins to CPS2 and SERVICOS are inner, so an attendance with no item matching its
    // PRINCIPAL code yields no row at all. The patient, doctor, plan and CID joins are outer, so a
    // missing one leaves its fields null and keeps the row. DISTINCT folds repeated items: three
    // matching items with the same service description give one row, and two different
    // descriptions give two.
    CPS->sql().setLines({
        QStringLiteral("SELECT DISTINCT P.A_NOME AS NOMEPAC, P.A_CPF AS CPFPAC, P.MAE, P.ENDERECO, P.NUMERO, P.COMPLEMENTO,"),
        QStringLiteral("P.BAIRRO, P.TELEFONE, P.CIDADE, P.UF, P.CEP, P.NASC, P.SEXO, C.A_NOME AS NOMECONVENIO, A.CODIGOCPS,"),
        QStringLiteral("A.A_CID, CID.DESCR AS CIDDESC, M.A_NOME AS NOMEPROF, M.A_CPF AS CPFMEDICO, A.PRINCIPAL,"),
        QStringLiteral("S.A_NOME AS DESCSERV"),
        QStringLiteral("FROM CPS1 A JOIN CPS2 I ON I.CODIGOCPS2 = A.CODIGOCPS AND I.CODIGOAMB = A.PRINCIPAL"),
        QStringLiteral("JOIN SERVICOS S ON S.CODIGOSERV = I.CODIGOSERV"),
        QStringLiteral("LEFT JOIN PACIENTE P ON P.CODIGOPAC = A.CODIGOPAC LEFT JOIN MEDICOS M ON M.A_MEDICOS = A.MEDRESP"),
        QStringLiteral("LEFT JOIN CONVENIO C ON C.CONVENIO = A.CONVENIO LEFT JOIN CID ON CID.CID10 = A.A_CID"),
        QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS")});
    // CPS is still closed here, and its parameter has no value until SelecionaAtendimento sets it.
    setDataSet(CPS.get());

    auto* cab = addBand(report::BandType::PageHeader, 76.7);
    // The logos are read from the current records of the shared Convenio and Empresas data sets,
    // not from the query below. The caller must have Convenio on the attendance's plan for the
    // logo to agree with the name printed beside it.
    cab->add<report::DataPicture>(QRectF(0, 0, 35, 12), d.Convenio, QStringLiteral("LOGOMARCA"))->stretch = true;
    cab->add<report::DataPicture>(QRectF(235, 0, 35, 12), d.Empresas, QStringLiteral("LOGO"))->stretch = true;
    auto* t = cab->addLabel({60, 1, 150, 6}, QStringLiteral("Guia de Tratamento Odontológico"));
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    t->alignment = Qt::AlignHCenter;
    auto* plano = cab->add<report::DataText>(QRectF(60, 7, 150, 4), CPS.get(), QStringLiteral("NOMECONVENIO"));
    plano->alignment = Qt::AlignHCenter;
    // Rows that follow each other directly are 7 apart, the full height of a box. A section title
    // 3 high needs more room: the row at 31 ends at 38, the title stands at 38.5 and the next row
    // at 42.
    linha(*cab, 13, {{30, "1- Registro ANS"}, {40, "2- Nº"}, {40, "3 -Data de Emissão da Guia"}, {35, "4 -Data Autorização"},
                     {40, "5 -Senha"}, {40, "6 -Data de Validade da Senha"}, {45, "7 - Número Guia Principal"}});
    legenda(*cab, 0, 20.5, 270, QStringLiteral("Dados do beneficiário"), 3);
    linha(*cab, 24, {{45, "8 -Número da Carteira"}, {45, "9 -Plano"}, {50, "10 -Empresa"}, {35, "11 -Validade da Carteira"},
                     {95, "12 -Nº do Cartão Nacional de Saúde"}});
    linha(*cab, 31, {{120, "13 - Nome"}, {50, "14 - Telefone"}, {100, "15 - Nome do titular do planoUF"}});
    legenda(*cab, 0, 38.5, 270, QStringLiteral("Dados do Contratado Responsável pelo Tratamento"), 3);
    linha(*cab, 42, {{120, "16 - Nome do Profissional Solicitante"}, {50, "17 - Número do CRO"}, {20, "18 - UF"},
                     {80, "19 - Código CBOS"}});
    linha(*cab, 49, {{45, "20 - Código na Operadora"}, {110, "21 - Nome do Contrato Executante"}, {40, "22 - Número do CRO"},
                     {20, "23 - UF"}, {55, "24 - Código CNES"}});
    linha(*cab, 56, {{120, "25 - Nome do Profissional Executante"}, {50, "26 - Número do CRO"}, {20, "27 - UF"},
                     {80, "28 - Código CBOS"}});
    legenda(*cab, 0, 63.5, 270,
            QStringLiteral("Plano de Tratamento / Procedimento Solicitados / Procedimentos Executados "), 3);
    linha(*cab, 67, {{15, "29 - Tabela"}, {25, "30 - Código do Procedimento"}, {60, "31 - Descrição"},
                     {18, "32 - Dente/ Região"}, {15, "33 - Face(s)"}, {12, "34 - Qtd."}, {12, "35 - Qtd. US"},
                     {20, "36 - Valor R$"}, {25, "37 - Franquia/ Co-participação"}, {15, "38 - "}, {20, "39 - Data de"},
                     {33, "40 - Assinatura"}});

    // Holds no labels; its height alone leaves the space to write in, once for each row of CPS.
    addBand(report::BandType::Detail, 4.8);

    auto* rod = addBand(report::BandType::PageFooter, 46.6);
    // Keeps the totals and signatures at the foot of the page, however few detail strips come
    // before them.
    rod->alignToBottom = true;
    linha(*rod, 0, {{45, "41 - Data Término do Tratamento"}, {90, "42 - Tipoe de Atendimento ( 0 0 )"},
                    {45, "43 - Tipo de Faturamento"}, {30, "44 - Total Quantidade US"}, {30, "45 - Valor Total R$"},
                    {30, "46-Total Franquia/Co-participação"}});
    rod->addLabel({46, 4, 88, 3}, QStringLiteral("1 -Tratamento Odontologico 2 -Exame Radiologico 3 -Ortodontia 4 -Urgencia "
                                                 "Emergencia 5 -Auditoria"))->font = report::font(QStringLiteral("Arial"), 4);
    rod->addLabel({136, 4, 43, 3}, QStringLiteral("(0 0) T - Total  P - Parcial"))->font = report::font(QStringLiteral("Arial"), 4);
    rod->addLabel({181, 4, 29, 3}, QStringLiteral("000000000000000000"))->font = report::font(QStringLiteral("Arial"), 5);
    // Adjacent literals join into one string, so these six pieces make three printed lines. The
    // comma marks the end of a line: dropping one would merge two lines and leave the loop below
    // reading past the array.
    const char* declaracao[] = {
        "Declaro, que após ter sido devidamente esclarecido sobre os propósitos, riscos, custos e alternativas de tratamento, "
        "conforme acima prestados, aceito e autorizo a execução do tratamento, comprometendo-me a cumprir as orientações do",
        "profissional assistente e arcar com os custos previstos em contrato. Declaro, ainda que o(s) procedimentos(s) "
        "descrito(s) acima, e por min assinado(s), foi/foram realizado(s) com consentimento e de forma satisfatória. Autorizo a Operadora",
        "a pagar em meu nome e por minha conta, ao profissional contratado que assina esse documento, os valores referentes ao "
        "tratamento realizado, comprometendo-me a arcar com os custos conforme em contrato."};
    // The lines start at 8, 11 and 14 and end at 17, just above the remarks box at 18.
    for (int i = 0; i < 3; ++i)
        rod->addLabel({0, 8.0 + i * 3, 270, 3}, QString::fromUtf8(declaracao[i]))->font = report::font(QStringLiteral("Arial"), 4);
    legenda(*rod, 0, 18, 270, QStringLiteral("47 - Observações"), 8);
    linha(*rod, 27, {{68, "48 - Data, Local e Assinatura do Profissional Solicitante"},
                     {68, "49 - Data e Assinatura do Contratante Executante"},
                     {68, "50 - Data e Assinatura do Beneficiário / Responsável"},
                     {66, "51 - Data, Local e Carimbo da Empresautante"}});
    // The date slashes stand under the first and third signature boxes, which begin at 0 and 136
    // (68 + 68).
    rod->addLabel({2, 38, 40, 4}, QStringLiteral("       /       /"));
    rod->addLabel({138, 38, 40, 4}, QStringLiteral("       /       /"));
}

// Defaulted here because db::DataSet is incomplete in the header, and unique_ptr needs the full
// type to delete it.
TFicha_TISSODONTO::~TFicha_TISSODONTO() = default;

void TFicha_TISSODONTO::SelecionaAtendimento(int codigocps)
{
    // Closed first so that the new code takes effect on the next open; this also lets the same
    // form be pointed at another attendance.
    CPS->close();
    CPS->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    CPS->open();
}

void ImprimeContaOdonto(TDados& d, int codigocps, bool direto)
{
    // The form and its query live on the stack and end with this call, so nothing may hold on to
    // them after print or preview returns.
    TFicha_TISSODONTO ficha(d);
    ficha.SelecionaAtendimento(codigocps);
    if (direto)
        ficha.print();
    else
        ficha.preview();
}
