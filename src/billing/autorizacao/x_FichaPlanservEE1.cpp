/*
 * Lays out and fills the printed referral guide for exams and therapies. The constructor builds
 * the bands once and hands the item query to the base class; the captions stay empty until a print
 * begins. QuickRepBeforePrint then fills the header and footer from the request's row, and LeItem
 * adds the current item row to itens_, from which needData prints one detail line at a time. The
 * footer repeats the doctor's name and number from the header boxes, so those must be filled
 * before it prints.
 */
#include "billing/autorizacao/x_FichaPlanservEE1.h"

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

using guiasolicitacao::caixa;
using guiasolicitacao::rotulo;
using report::px;

TFicha_PlanservEEx1& TFicha_PlanservEEx1::Instancia(TDados& dados) { return GuiaMantida<TFicha_PlanservEEx1>(dados); }

// The LEFT JOIN keeps items without a service row on the guide. Items come out grouped by service
// type and, within a type, in the order of INDICE.
TFicha_PlanservEEx1::TFicha_PlanservEEx1(TDados& dados)
    : TGuiaSolicitacao(
          dados, QStringLiteral("CONVENIO.LOGOMARCA"),
          {QStringLiteral("SELECT I.INDICE, I.QUANTIDADE, I.CODIGOAMB, I.PROCEDIMENTO, SERVICOS.A_TIPO"),
           QStringLiteral("FROM SOLICITAGUIA2 I JOIN SOLICITAGUIA SolicitaGuia ON SolicitaGuia.NUMERO = I.CODIGOCPS2"),
           QStringLiteral("LEFT JOIN SERVICOS ON SERVICOS.CODIGOSERV = I.CODIGOSERV"), QString(), QString(),
           QStringLiteral("WHERE I.CODIGOCPS2 = :NUMERO"), QString(),
           QStringLiteral("ORDER BY SERVICOS.A_TIPO, I.INDICE")})
{
    title = QStringLiteral("GUIA DE ENCAMINHAMENTO E SOLICITAÇÃO DE EXAMES/TERAPIAS");
    // The printable width in layout units. Boxes on the right are placed back from w, so each row
    // fills the page whatever its width.
    const qreal w = page.contentWidth() / px(1);

    report::Band* topo = addBand(report::BandType::Title, px(170));
    topo->name = QStringLiteral("Titulo");
    Logo = topo->add<report::Picture>(QRectF(0, 0, px(110), px(60)));
    Logo->stretch = true;
    Logo->keepRatio = true;
    rotulo(topo, 120, 6, w - 120, QStringLiteral("GUIA DE ENCAMINHAMENTO E"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    rotulo(topo, 120, 26, w - 120, QStringLiteral("SOLICITAÇÃO DE EXAMES/TERAPIAS"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    w_Medicosol = caixa(topo, 0, 66, w - 160, QStringLiteral("Nome do Médico Solicitante"));
    w_Cremeb = caixa(topo, w - 160, 66, 160, QStringLiteral("CRM"));
    // Each row's widths must add up to w. With w at 700 the name takes 0 to 480, the birth date
    // 480 to 600 and the CID 600 to 700.
    w_Nome = caixa(topo, 0, 100, w - 220, QStringLiteral("Nome do Beneficiário"));
    w_Nasc = caixa(topo, w - 220, 100, 120, QStringLiteral("Data de Nascimento"));
    w_Cid = caixa(topo, w - 100, 100, 100, QStringLiteral("CID (10)"));
    w_Matricula = caixa(topo, 0, 134, w - 160, QStringLiteral("Código de Identificação do Beneficiário"));
    w_Fax = caixa(topo, w - 160, 134, 160, QStringLiteral("Nº do Fax para retorno"));
    report::Band* colunas = topo->addChild(px(18));
    // The headings use the same left edges and widths as the detail labels below; change both
    // together or the columns no longer line up. With w at 700 the description runs from 125 to
    // 600 and the quantity from 605 to 700.
    rotulo(colunas, 0, 2, 120, QStringLiteral("Código(s) dos(s) Procedimento(s)"), 8, report::Bold);
    rotulo(colunas, 125, 2, w - 225, QStringLiteral("Descrição do(s) Procedimentos(s)"), 8, report::Bold);
    rotulo(colunas, w - 95, 2, 95, QStringLiteral("Quantidade(s)"), 8, report::Bold);

    report::Band* det = addBand(report::BandType::Detail, px(16));
    det->name = QStringLiteral("QRSubDetail1");
    report::Label* codigo = rotulo(det, 0, 1, 120, QString());
    report::Label* nome = rotulo(det, 125, 1, w - 225, QString());
    report::Label* quantidade = rotulo(det, w - 95, 1, 95, QString());
    // The label pointers are captured by value because the lambda runs long after the
    // constructor's locals are gone; itens_ is reached through this.
    needData = [=, this](report::Report&) {
        // Returning false ends the detail lines. With two items, numbers 0 and 1 print and 2
        // stops; with an empty list the first call already stops.
        const int i = detailNumber();
        if (i >= int(itens_.size()))
            return false;
        codigo->caption = itens_.at(i).codigo;
        nome->caption = itens_.at(i).nome;
        quantidade->caption = itens_.at(i).quantidade;
        return true;
    };

    PageFooterBand1 = addBand(report::BandType::PageFooter, px(200));
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    w_Local = caixa(PageFooterBand1, 0, 0, w - 160, QStringLiteral("Local"));
    w_Data = caixa(PageFooterBand1, w - 160, 0, 160, QStringLiteral("Data"));
    rotulo(PageFooterBand1, 0, 36, w, QStringLiteral("Justificar Exames e/ou Terapias Solicitadas"), 8, report::Bold);
    w_ProvaDiag = rotulo(PageFooterBand1, 0, 52, w, QString(), 9);
    // The justification is free text and may take several lines; the space for it runs from 52
    // down to the next heading at 100.
    w_ProvaDiag->wordWrap = true;
    rotulo(PageFooterBand1, 0, 100, w, QStringLiteral("Especificar Membros e/ou Órgãos"), 8, report::Bold);
    rotulo(PageFooterBand1, 0, 124, 80, QStringLiteral("Assinatura"), 8, report::Bold);
    Assinatura = PageFooterBand1->add<report::Picture>(QRectF(px(90), px(120), px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    w_MedicosolRodape = rotulo(PageFooterBand1, 90, 172, w / 2, QString());
    w_CremebRodape = rotulo(PageFooterBand1, 90 + w / 2, 172, w / 2 - 90, QString());
    // Copied at print time because both header captions are still empty when the constructor runs.
    PageFooterBand1->beforePrint = [this](report::Band&, bool&) {
        w_MedicosolRodape->caption = w_Medicosol->caption;
        w_CremebRodape->caption = w_Cremeb->caption;
    };
}

// Fills everything outside the item lines from the current request's row, which must be open by
// then.
void TFicha_PlanservEEx1::QuickRepBeforePrint()
{
    db::DataSet& s = *Solicitacao;
    // Cleared first so that a plan without a logo does not print the one loaded for an earlier
    // request.
    Logo->clear();
    if (!s.field(QStringLiteral("LOGOMARCA")).isNull())
        Logo->loadFromData(s.field(QStringLiteral("LOGOMARCA")).value().toByteArray());
    w_Nome->caption = s.field(QStringLiteral("A_NOME")).asString().trimmed();
    w_Nasc->caption = guiasolicitacao::data(s.field(QStringLiteral("NASC")));
    w_Cid->caption = s.field(QStringLiteral("A_CID")).asString().trimmed();
    w_Matricula->caption = s.field(QStringLiteral("MATRICULA")).asString().trimmed();
    // The fax for the reply and the place come from the company's own data, not from the request.
    w_Fax->caption = DaEmpresa("FAX");
    w_Local->caption = DaEmpresa("CIDADE");
    // Starts empty, so if the parameter gives no value it counts as not "S". The date is printed
    // only with "S" and a filled A_DATA; otherwise the box stays blank.
    QString simples;
    BuscaParametro(QStringLiteral("FichaAtendimentoSimples"), simples);
    w_Data->caption = simples.trimmed() == QLatin1String("S") && !s.field(QStringLiteral("A_DATA")).isNull()
                          ? guiasolicitacao::data(s.field(QStringLiteral("A_DATA")))
                          : QString();
    w_ProvaDiag->caption = guiasolicitacao::textoPuro(s.field(QStringLiteral("PROVADIAG")));

    // Writes the doctor's name and number into the two header boxes, from which the footer takes
    // its copy.
    Solicitante(w_Medicosol, w_Cremeb);
    Assinatura->image = AssinaturaSolicitante();
}

void TFicha_PlanservEEx1::LeItem()
{
    // The values must follow the order in which Item declares its members: type, code, name,
    // quantity. The quantity is kept as text because it goes straight into a label.
    itens_ << Item{Solicitacao2->field(QStringLiteral("A_TIPO")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("CODIGOAMB")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("PROCEDIMENTO")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("QUANTIDADE")).asString()};
}
