#include "billing/extratos/xFicha_CPSFisio.h"

#include <QDate>

#include "core/globalpac.h"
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

const QString kCabecalhoSessoes =
    QStringLiteral("Ord Data           Entrada    Saída    Observação                          Assinatura");

QString sessaoEmBranco(int n, const QString& entrada, const QString& saida)
{
    return QStringLiteral("%1 ___/___/_____  %2    %3  ____________________________  ____________________")
        .arg(n, 3, 10, QLatin1Char('0'))
        .arg(entrada.trimmed().isEmpty() ? QStringLiteral("_______") : entrada.trimmed())
        .arg(saida.trimmed().isEmpty() ? QStringLiteral("_______") : saida.trimmed());
}

void moldura(report::Band* b, ControlesFicha& c, qreal y, qreal h, qreal largura, const QString& titulo)
{
    b->add<report::Shape>(QRectF(0, report::px(y + 6), largura, report::px(h - 6)));
    c.rotulo(b, 8, y, 150, titulo);
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList TFicha_CPSFisio::SessoesEmBranco(int quantidade, const QString& entrada, const QString& saida)
{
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
    printIfEmpty = true;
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
    d::moldura(corpo, c, 0, 66, largura, QStringLiteral(" Paciente "));
    c.rotulo(corpo, 4, 12, 48, QStringLiteral("Código:"));
    c.valor(corpo, 54, 12, 60, "CODIGOPAC");
    c.rotulo(corpo, 120, 12, 40, QStringLiteral("Nome:"));
    c.valor(corpo, 162, 12, 300, "A_NOME");
    c.rotulo(corpo, 470, 12, 34, QStringLiteral("Nasc:"));
    c.valor(corpo, 506, 12, 70, "NASC");
    c.rotulo(corpo, 580, 12, 36, QStringLiteral("Idade:"));
    c.valor(corpo, 618, 12, 40, "IDADE");
    c.rotulo(corpo, 4, 26, 60, QStringLiteral("Segurado:"));
    c.valor(corpo, 66, 26, 300, "SEGURADO");
    c.rotulo(corpo, 400, 26, 56, QStringLiteral("Telefone:"));
    c.valor(corpo, 458, 26, 200, "TELEFONE");
    c.rotulo(corpo, 4, 40, 56, QStringLiteral("Endereço:"));
    c.valor(corpo, 62, 40, 450, "ENDERECO");
    c.rotulo(corpo, 516, 40, 50, QStringLiteral("Natural:"));
    c.valor(corpo, 568, 40, 146, "NATURALIDADE");
    d::moldura(corpo, c, 66, 50, largura, QStringLiteral(" Documento "));
    c.rotulo(corpo, 4, 78, 62, QStringLiteral("Matrícula:"));
    c.valor(corpo, 68, 78, 150, "MATRICULA");
    c.rotulo(corpo, 222, 78, 96, QStringLiteral("Doc. Identidade:"));
    c.valor(corpo, 320, 78, 110, "IDENTIDADE");
    c.rotulo(corpo, 436, 78, 34, QStringLiteral("Guia:"));
    c.valor(corpo, 472, 78, 110, "A_GUIA");
    c.rotulo(corpo, 4, 92, 74, QStringLiteral("Autorização:"));
    c.valor(corpo, 80, 92, 140, "AUTORIZA");
    c.rotulo(corpo, 222, 92, 56, QStringLiteral("Trabalho:"));
    c.valor(corpo, 280, 92, 150, "TRABALHO");
    c.rotulo(corpo, 4, 104, 100, QStringLiteral("Val. da Carteira:"));
    c.valor(corpo, 106, 104, 80, "A_VALIDADE");
    c.rotulo(corpo, 222, 104, 80, QStringLiteral("Último Pagto:"));
    c.valor(corpo, 304, 104, 80, "A_ULTPAGTO");
    d::moldura(corpo, c, 116, 36, largura, QStringLiteral(" Convênio "));
    c.rotulo(corpo, 4, 128, 60, QStringLiteral("Convênio:"));
    c.valor(corpo, 66, 128, 200, "CONVENIO");
    c.rotulo(corpo, 270, 128, 140, QStringLiteral("Cód. de Credenciamento:"));
    c.valor(corpo, 412, 128, 90, "CODCRED");
    c.rotulo(corpo, 4, 140, 120, QStringLiteral("Tipo de Atendimento:"));
    c.valor(corpo, 126, 140, 40, "CODIGOPLA");
    d::moldura(corpo, c, 152, 30, largura, QStringLiteral(" Médico Responsável "));
    c.valor(corpo, 4, 164, 600, "MEDICO")->caption = QStringLiteral("Nome do Médico");
    c.valor(corpo, 4, 186, 60, "CODIGOPAC2");
    c.valor(corpo, 66, 186, 400, "A_NOME2");
    c.rotulo(corpo, 4, 198, 80, QStringLiteral("Diagnóstico:"));
    c.valor(corpo, 86, 198, 600, "DIAGNOSTICO");
    report::Band* sessoes = corpo->addChild(px(20));
    QRMemo1 = sessoes->add<report::Memo>(QRectF(0, 0, largura, px(18)));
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
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TFicha_CPSFisio::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    db::DataSet* c = Dados->CPS1;
    Dados->FixaPaciente(campo(c, "CODIGOPAC"));
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), valorDe(c, "CONVENIO"));
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& k = controles_;
    impint::poeAtendimento(k);
    k.poe("A_DATAFAT", impint::data(valorDe(c, "A_DATAFAT")));
    k.poe("A_HORA", impint::hora(valorDe(c, "A_HORA")));
    k.poe("ENDERECO", campo(p, "ENDERECO").trimmed() + QStringLiteral(", ") + campo(p, "NUMERO").trimmed() +
                          QStringLiteral(", ") + campo(p, "BAIRRO").trimmed() + QStringLiteral(" - ") +
                          campo(p, "CIDADE").trimmed() + QLatin1Char('/') + campo(p, "UF"));
    k.poe("IDADE", QString::number(globalpac::IdadeAnos(valorDe(c, "A_DATAFAT").toDateTime().date(),
                                                        valorDe(p, "NASC").toDateTime().date())));
    k.poe("A_VALIDADE", impint::data(valorDe(c, "A_VALIDADE")));
    k.poe("A_ULTPAGTO", impint::data(valorDe(c, "A_ULTPAGTO")));
    k.poe("CODIGOPLA", campo(c, "CODIGOPLA"));
    k.poe("CODIGOPAC2", campo(c, "CODIGOPAC"));
    k.poe("A_NOME2", campo(c, "A_NOME"));
    k.poe("DIAGNOSTICO", impint::descricaoCid(campo(c, "A_CID")));
    // The professional: the layout texts stay when none is found (no code given either).
    k.poe("MEDICO", QStringLiteral("Nome do Médico"));
    k.poe("NOMEMEDICO", QStringLiteral("Nome do Médico"));
    k.poe("CRM", QStringLiteral("CRM:"));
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
