/*
 * Lays out and prints the control sheet of therapy sessions for the attendance current in CPS1.
 * The constructor builds the bands and registers the labels by name in controles_, and Prepara
 * later fills them through those same names, so a name changed on one side must change on the
 * other. Prepara does not touch the session table or the signature picture: the opener sets them,
 * and x_medico, after construction and before calling Prepara, because that call ends by
 * rendering.
 */
#include "billing/extratos/xFicha_CPSFisio.h"

#include <QDate>

#include "billing/extratos/xCaixasPacienteInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The spacing matches the rows of sessaoEmBranco character by character: Entrada starts at column
// 19, Saída at 30 and Observação at 39, counting from 0. Change both texts together.
const QString kCabecalhoSessoes =
    QStringLiteral("Ord Data           Entrada    Saída    Observação                          Assinatura");

// The number is padded with zeros to three digits, so session 7 prints as 007. A time that is
// empty or only spaces becomes seven underscores, the width the header line expects.
QString sessaoEmBranco(int n, const QString& entrada, const QString& saida)
{
    return QStringLiteral("%1 ___/___/_____  %2    %3  ____________________________  ____________________")
        .arg(n, 3, 10, QLatin1Char('0'))
        .arg(entrada.trimmed().isEmpty() ? QStringLiteral("_______") : entrada.trimmed())
        .arg(saida.trimmed().isEmpty() ? QStringLiteral("_______") : saida.trimmed());
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList TFicha_CPSFisio::SessoesEmBranco(int quantidade, const QString& entrada, const QString& saida)
{
    // The result has 2 + 3 × quantidade lines, so 10 sessions give 32. A quantity of zero or less
    // leaves just the header and its empty line.
    QStringList linhas{WS_UNIDADE::kCabecalhoSessoes, QString()};
    for (int n = 1; n <= quantidade; ++n)
        linhas << WS_UNIDADE::sessaoEmBranco(n, entrada, saida) << QString() << QString();
    return linhas;
}

TFicha_CPSFisio::TFicha_CPSFisio()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Ficha controle de sessões de Terapias");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    previewMinimizeButton = false;
    // The report is given no rows of its own, so it has to be allowed to print when empty.
    printIfEmpty = true;
    // The width is already in page units, which is why it is passed as it stands beside measures
    // converted by px.
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;

    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(86));
    cabecalho_ = new CabecalhoEmpresaInternacao(*cabecalho, largura * 0.65);
    c.valor(cabecalho, 480, 0, 100, "CODIGOCPS");
    c.valor(cabecalho, 0, 66, 400, "TITULO")->caption = QStringLiteral("Ficha controle de sessões de Terapias");
    c.rotulo(cabecalho, 480, 20, 40, QStringLiteral("Data:"));
    c.valor(cabecalho, 522, 20, 80, "A_DATAFAT");
    c.rotulo(cabecalho, 480, 34, 40, QStringLiteral("Hora:"));
    c.valor(cabecalho, 522, 34, 60, "A_HORA");

    report::Band* corpo = addBand(report::BandType::Title, px(210));
    corpo->name = QStringLiteral("Corpo");
    // This call has to come before the lookups below, which change labels it creates in
    // controles_.
    CaixasPacienteInternacao(corpo, c, largura);
    // This sheet names the patient by code and leaves the sex and the CPF out.
    Valor(QStringLiteral("PRONTUARIO_ROTULO"))->caption = QStringLiteral(" Código:  ");
    for (const char* nome : {"SEXO_ROTULO", "SEXO", "CPF_ROTULO", "A_CPF"})
        Valor(QString::fromLatin1(nome))->enabled = false;
    MolduraFicha(corpo, c, 152, 30, largura, QStringLiteral(" Médico Responsável "));
    c.valor(corpo, 4, 164, 600, "MEDICO")->caption = QStringLiteral("Nome do Médico");
    c.valor(corpo, 4, 186, 60, "CODIGOPAC2");
    c.valor(corpo, 66, 186, 400, "A_NOME2");
    c.rotulo(corpo, 4, 198, 80, QStringLiteral("Diagnóstico:"));
    c.valor(corpo, 86, 198, 600, "DIAGNOSTICO");
    // The table and the signature are child bands of the body, added in the order they print. The
    // memo stretches with its text, so the signature follows the last session instead of sitting
    // at a fixed height.
    report::Band* sessoes = corpo->addChild(px(20));
    QRMemo1 = sessoes->add<report::Memo>(QRectF(0, 0, largura, px(18)));
    // A fixed-width font is required, since the columns of the table are aligned with spaces
    // alone.
    QRMemo1->font = report::font(QStringLiteral("Courier New"), 8);
    QRMemo1->autoStretch = true;

    report::Band* assinatura = corpo->addChild(px(90));
    assinatura->name = QStringLiteral("ChildBand2");
    Assinatura = assinatura->add<report::Picture>(QRectF(px(260), px(4), px(200), px(46)));
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    assinatura->add<report::Shape>(QRectF(px(230), px(52), px(260), 0.2), report::ShapeType::HorizontalLine);
    c.valor(assinatura, 230, 54, 260, "NOMEMEDICO")->alignment = Qt::AlignHCenter;
    c.valor(assinatura, 230, 68, 260, "CRM")->alignment = Qt::AlignHCenter;
    rodape_ = new RodapeInternacao(*this, QStringLiteral("xFicha_CPSFisio"), true);
}

TFicha_CPSFisio::~TFicha_CPSFisio()
{
    // Both helpers are held by raw pointers and belong to this class. They are freed here, while
    // the base report they were built on still exists.
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TFicha_CPSFisio::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    db::DataSet* c = Dados->CPS1;
    // The patient and the plan are positioned first, so that the boxes filled further down read
    // the records of this attendance.
    Dados->FixaPaciente(campo(c, "CODIGOPAC"));
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), valorDe(c, "CONVENIO"));
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& k = controles_;
    impint::poeAtendimento(k);
    k.poe("A_DATAFAT", impint::data(valorDe(c, "A_DATAFAT")));
    k.poe("A_HORA", impint::hora(valorDe(c, "A_HORA")));
    PreencheCaixasPacienteInternacao(k);
    k.poe("CODIGOPAC2", campo(c, "CODIGOPAC"));
    k.poe("A_NOME2", campo(c, "A_NOME"));
    k.poe("DIAGNOSTICO", impint::descricaoCid(campo(c, "A_CID")));
    // The professional: the layout texts stay when none is found (no code given either).
    k.poe("MEDICO", QStringLiteral("Nome do Médico"));
    // The default texts are written again on each call, so a professional from an earlier call
    // does not stay on a sheet that has none.
    k.poe("NOMEMEDICO", QStringLiteral("Nome do Médico"));
    k.poe("CRM", QStringLiteral("CRM:"));
    // A blank x_medico skips the query and gives an empty map, the same result as a code that is
    // not found.
    const QVariantMap medico =
        x_medico.trimmed().isEmpty()
            ? QVariantMap()
            : impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                            {{"M", x_medico.trimmed()}});
    if (!medico.isEmpty()) {
        const QString nome = medico.value(QStringLiteral("A_NOME")).toString().trimmed();
        const QString crm = medico.value(QStringLiteral("A_CREMEB")).toString().trimmed();
        k.poe("MEDICO", crm + u' ' + nome);
        k.poe("NOMEMEDICO", nome);
        k.poe("CRM", QStringLiteral("CRM: ") + crm + QStringLiteral(" / ") +
                         medico.value(QStringLiteral("UFCREMEB")).toString().trimmed());
    }
    return render();
}
